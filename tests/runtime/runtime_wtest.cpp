// Library start-up, memory kinds and guarded sections on the real platform.
#include <windows.h>

#include <gtest/gtest.h>

#include "lib/runtime/guard.h"
#include "lib/runtime/memory.h"
#include "lib/runtime/os_version.h"
#include "lib/runtime/startup.h"

namespace {

// An address that was mapped once and is not any more.
const uint32_t* unmappedAddress() {
  // Reserving and releasing a real page gives an address that faults when read, as long as nothing
  // else is mapped there in the meantime. It is therefore fetched shortly before use.
  void* page = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  VirtualFree(page, 0, MEM_RELEASE);
  return static_cast<const uint32_t*>(page);
}

// The context points to the variable holding the address, not to the address itself, so callers
// pass &address. The added 1 shows that the result went through this body.
uint32_t readThrough(void* context) {
  const uint32_t* address = *static_cast<const uint32_t**>(context);
  return *address + 1;
}

uint32_t writeThenFault(void* context) {
  uint32_t* marker = static_cast<uint32_t*>(context);
  *marker = 1;
  return *unmappedAddress();
}

struct NestedCall {
  uint32_t innerResult;
  uint32_t afterInner;
};

// The inner section must answer the first fault and return here, which afterInner proves. The
// second fault happens outside the inner call, so only the outer section can answer it.
uint32_t nestedBody(void* context) {
  NestedCall* call = static_cast<NestedCall*>(context);
  const uint32_t* bad = unmappedAddress();
  call->innerResult = guardedCall(readThrough, &bad);
  call->afterInner = 7;
  return *unmappedAddress(); // the outer handler answers this one
}

uint32_t divideByZero(void* context) {
  // The volatile read keeps the compiler from working out the division in advance, so it really
  // happens at run time.
  volatile uint32_t zero = *static_cast<uint32_t*>(context);
  return 10 / zero;
}

TEST(GuardedSection, ReturnsTheBodysResultWhenNothingFaults) {
  uint32_t value = 41;
  const uint32_t* address = &value;
  EXPECT_EQ(guardedCall(readThrough, &address), 42u);
}

TEST(GuardedSection, AnAccessViolationBecomesTheResultAndTheProcessGoesOn) {
  const uint32_t* bad = unmappedAddress();
  // The exception code comes back in place of the body's result, through the same return value.
  EXPECT_EQ(guardedCall(readThrough, &bad), EXCEPTION_ACCESS_VIOLATION);
  EXPECT_EQ(guardedCall(readThrough, &bad), EXCEPTION_ACCESS_VIOLATION); // twice in a row
  uint32_t value = 1;
  const uint32_t* good = &value;
  EXPECT_EQ(guardedCall(readThrough, &good), 2u); // and the handler chain is intact
}

TEST(GuardedSection, ChangesBeforeTheFaultStay) {
  uint32_t marker = 0;
  EXPECT_EQ(guardedCall(writeThenFault, &marker), EXCEPTION_ACCESS_VIOLATION);
  EXPECT_EQ(marker, 1u);
}

TEST(GuardedSection, NestedSectionsEachAnswerTheirOwnFault) {
  // Zeros at the start mean that the values checked below can only come from the body's run.
  NestedCall call = {0, 0};
  EXPECT_EQ(guardedCall(nestedBody, &call), EXCEPTION_ACCESS_VIOLATION);
  EXPECT_EQ(call.innerResult, EXCEPTION_ACCESS_VIOLATION);
  EXPECT_EQ(call.afterInner, 7u);
}

TEST(GuardedSection, OtherProcessorExceptionsGiveTheirCode) {
  uint32_t zero = 0;
  EXPECT_EQ(guardedCall(divideByZero, &zero), EXCEPTION_INT_DIVIDE_BY_ZERO);
}

TEST(GuardedSection, CalleeSavedRegistersSurviveAFault) {
  // Values kept in callee-saved registers across the call must be intact afterwards.
  volatile uint32_t a = 11, b = 22, c = 33;
  // Read from volatiles, the values are unknown to the compiler, which has to carry them across
  // the calls.
  uint32_t x = a, y = b, z = c;
  const uint32_t* bad = unmappedAddress();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(guardedCall(readThrough, &bad), EXCEPTION_ACCESS_VIOLATION);
    // Changing the values after each fault makes every pass depend on the one before: 11 + 3 x 1 =
    // 14, 22 + 3 x 2 = 28 and 33 + 3 x 3 = 42.
    x += 1, y += 2, z += 3;
  }
  EXPECT_EQ(x, 14u);
  EXPECT_EQ(y, 28u);
  EXPECT_EQ(z, 42u);
}

TEST(Startup, ReportsTheRunningVersionOnceAndKeepsIt) {
  OSVERSIONINFOEXA info = {};
  // The size must be set before the call, as it tells GetVersionExA that the longer structure with
  // the product type is wanted.
  info.dwOSVersionInfoSize = sizeof(info);
  ASSERT_TRUE(GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info)));
  OsVersionFields fields = {info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion,
                            info.szCSDVersion, info.wProductType};
  uint32_t first = libraryStartup(GetModuleHandleA(nullptr));
  // The expected flags are worked out from the live version, so the test is not tied to one
  // Windows release.
  EXPECT_EQ(first, osVersionFlagsOf(fields));
  EXPECT_NE(first & OsNtFamily, 0u); // Wine's default prefix reports an NT version
  EXPECT_EQ(libraryStartup(GetModuleHandleA(nullptr)), first);
  EXPECT_EQ(osVersionFlags(), first);
}

TEST(Startup, ControlsStartupMakesTheRichEditClassAvailable) {
  controlsStartup(GetModuleHandleA(nullptr));
  WNDCLASSEXW cls = {};
  cls.cbSize = sizeof(cls);
  // The lookup succeeds only for a registered class, so no window has to be created to test it.
  EXPECT_TRUE(GetClassInfoExW(nullptr, L"RichEdit20W", &cls));
  WNDCLASSEXA list = {};
  list.cbSize = sizeof(list);
  EXPECT_TRUE(GetClassInfoExA(nullptr, "SysListView32", &list));
  libraryShutdown();
}

TEST(Memory, ZeroedHeapBlockForTheBlockCounts) {
  // 756 bytes are the 189 counters of 4 bytes read below.
  uint32_t* counts = static_cast<uint32_t*>(memAlloc(AllocProcessHeap, HeapZeroMemory, 756));
  ASSERT_NE(counts, nullptr);
  // Asking the process heap for the size also shows that the block came from that heap.
  EXPECT_GE(HeapSize(GetProcessHeap(), 0, counts), 756u);
  for (int i = 0; i < 189; ++i) EXPECT_EQ(counts[i], 0u) << i;
  EXPECT_EQ(memFree(AllocProcessHeap, counts), 0u);
}

TEST(Memory, EveryKindAllocatesAndFreesWithItsOwnAllocator) {
  void* global = memAlloc(AllocGlobal, GMEM_FIXED, 64);
  ASSERT_NE(global, nullptr);
  // A fixed block's handle is its pointer, so the size functions can take it directly.
  EXPECT_EQ(GlobalSize(global), 64u);
  EXPECT_EQ(memFree(AllocGlobal, global), 0u);
  void* local = memAlloc(AllocLocal, LMEM_FIXED, 32);
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(LocalSize(local), 32u);
  EXPECT_EQ(memFree(5, local), 0u); // any other kind is local memory
}

TEST(Memory, FreeingNullDoesNothingForEveryKind) {
  // 9 stands for the kinds without a name, which take the local memory path.
  for (uint32_t kind : {0u, 1u, 2u, 9u}) EXPECT_EQ(memFree(kind, nullptr), 0u) << kind;
}

TEST(Memory, AFailedFreeReportsTheLastError) {
  uint32_t notABlock[4] = {};
  // An address inside a stack array was never handed out by the allocator, so the free must fail
  // and give a nonzero error.
  EXPECT_NE(memFree(AllocGlobal, notABlock + 1), 0u);
}

} // namespace

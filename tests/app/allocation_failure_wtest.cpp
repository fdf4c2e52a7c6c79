// Allocation failures swept over the program's life: for every N, the N-th allocation of the
// library (memory kinds, the controls' private heap, pixel bitmaps) fails during start-up
// and shutdown, or during a session of the main dialog (its initialisation with the first
// font, a font chosen, each analysis, entering and leaving the map, closing). Nothing may
// crash, the dialog must still answer, and the library's object counts, its memory blocks
// and its private heap must be back where they were once a session without failures has
// filled again what the process keeps between sessions (the caches of the text layout).
//
// The suite sweeps every N of start-up and shutdown and every 8th N of the session;
// VELMORA_SWEEP_STRIDE=1 sweeps them all (by hand).
#include "tests/app/main_dialog_driver.h"

#include <cstdio>
#include <cstdlib>

#include "lib/odc/odc_core.h"
#include "lib/runtime/allocation_failure.h"
#include "lib/runtime/memory.h"
#include "lib/runtime/object_counts.h"

using namespace dialogdriver;

namespace {

struct Footprint {
  int32_t objects[ObjectKindCount];
  MemoryUse memory;
  OdcHeapUse heap;
};

Footprint footprint() {
  Footprint f = {};
  for (uint32_t k = 0; k < ObjectKindCount; ++k) f.objects[k] = liveObjectCount(k);
  f.memory = memoryUse();
  f.heap = odcHeapUse();
  return f;
}

void expectSame(const Footprint& before, const Footprint& after, bool heapToo) {
  for (uint32_t k = 0; k < ObjectKindCount; ++k)
    EXPECT_EQ(before.objects[k], after.objects[k]) << "objects of kind " << k;
  EXPECT_EQ(before.memory.blocks, after.memory.blocks);
  EXPECT_EQ(before.memory.bytes, after.memory.bytes);
  if (!heapToo) return;
  EXPECT_EQ(before.heap.blocks, after.heap.blocks);
  EXPECT_EQ(before.heap.bytes, after.heap.bytes);
}

uint32_t stride() {
  const char* s = std::getenv("VELMORA_SWEEP_STRIDE");
  return s && std::atoi(s) > 0 ? uint32_t(std::atoi(s)) : 8u;
}

// One session with everything the user can do to a font.
void session() {
  openDialog("Velmora Fixture Formats");
  if (!app.dialog || !IsWindow(app.dialog)) return closeDialog();
  chooserLog().face = "Velmora Fixture Format0";
  doubleClickFontName();
  typeText(u"A\u05D0\U0001D11Ez");
  for (uint16_t id : {IdRangeCount, IdTextRanges, IdScan, IdLookup}) press(id);
  press(IdCharMap);
  SendMessageA(app.dialog, WM_VSCROLL, SB_PAGEDOWN, 0);
  press(IdExit); // in the map: leaves it
  // The dialog still answers.
  EXPECT_TRUE(SendMessageTimeoutA(app.dialog, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, nullptr));
  closeDialog();
}

TEST(AllocationFailures, DialogSession) {
  startOnce();
  BoxAnswerer boxes(IDOK);
  session(); // the first session makes what the process keeps (the font cache, the classes)
  Footprint before = footprint();
  failAllocation(0);
  session();
  uint32_t total = allocationsCounted();
  expectSame(before, footprint(), true);
  uint32_t runs = 0;
  for (uint32_t n = 1; n <= total; n += stride()) {
    SCOPED_TRACE(testing::Message() << "allocation " << n << " of " << total << " fails");
    failAllocation(n);
    session();
    failAllocation(0);
    session();
    expectSame(before, footprint(), true);
    ++runs;
  }
  std::printf("dialog session: %u allocations, %u failures swept, %d boxes\n", total, runs,
              boxLog().boxes);
}

TEST(AllocationFailures, StartUpAndShutdown) {
  if (app.memoryDc) shutdownApplication(); // the session's start-up ends first
  Footprint before = footprint();
  failAllocation(0);
  startApplication();
  shutdownApplication();
  uint32_t total = allocationsCounted();
  ASSERT_GT(total, 0u);
  expectSame(before, footprint(), false);
  uint32_t runs = 0;
  BoxAnswerer boxes(IDOK);
  for (uint32_t n = 1; n <= total; ++n) {
    SCOPED_TRACE(testing::Message() << "allocation " << n << " of " << total << " fails");
    failAllocation(n);
    startApplication();
    shutdownApplication();
    failAllocation(0);
    expectSame(before, footprint(), false);
    ++runs;
  }
  std::printf("start-up and shutdown: %u allocations, %u failures swept\n", total, runs);
}

} // namespace

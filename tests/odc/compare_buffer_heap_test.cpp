// The conversion buffers of compareItems follow the heap that the owner-drawn controls'
// start-up installs, and go back to the process heap when it is taken away.
#include <gtest/gtest.h>

#include <cstdlib>

#include "lib/format/compare_buffer.h"

namespace {

int allocations = 0;
int releases = 0;

void* countingAlloc(uint32_t size) {
  ++allocations;
  return calloc(1, size);
}

void countingFree(void* block) {
  ++releases;
  free(block);
}

TEST(CompareBufferHeap, InstalledHeapServesTheBuffersUntilRemoved) {
  allocations = releases = 0;
  setCompareBufferHeap(countingAlloc, countingFree);
  void* a = compareBufferAlloc(16);
  ASSERT_NE(a, nullptr);
  compareBufferFree(a);
  compareBufferFree(nullptr); // nothing to free: the heap is not asked
  EXPECT_EQ(allocations, 1);
  EXPECT_EQ(releases, 1);
  setCompareBufferHeap(nullptr, nullptr);
  void* b = compareBufferAlloc(16);
  ASSERT_NE(b, nullptr);
  compareBufferFree(b);
  EXPECT_EQ(allocations, 1);
  EXPECT_EQ(releases, 1);
}

TEST(CompareBufferHeap, HalfAPairPutsTheProcessHeapBack) {
  allocations = releases = 0;
  setCompareBufferHeap(countingAlloc, nullptr); // never allocate here and free elsewhere
  compareBufferFree(compareBufferAlloc(8));
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(releases, 0);
}

} // namespace

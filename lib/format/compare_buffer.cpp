// The heap is a pair of function pointers so that this folder needs nothing of the
// owner-drawn controls at link time; their start-up installs their private heap.
#include "lib/format/compare_buffer.h"

#include "lib/runtime/memory.h"

static void* processHeapAlloc(uint32_t size) { return memAlloc(AllocProcessHeap, 0, size); }

static void processHeapFree(void* block) { memFree(AllocProcessHeap, block); }

static CompareBufferAllocator bufferAlloc = processHeapAlloc;
static CompareBufferReleaser bufferFree = processHeapFree;

void* compareBufferAlloc(uint32_t size) { return bufferAlloc(size); }

void compareBufferFree(void* block) {
  if (block) bufferFree(block);
}

void setCompareBufferHeap(CompareBufferAllocator allocate, CompareBufferReleaser release) {
  bool both = allocate && release;
  bufferAlloc = both ? allocate : processHeapAlloc;
  bufferFree = both ? release : processHeapFree;
}

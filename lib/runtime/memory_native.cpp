// The native build's allocator for the portable code: the C heap stands for every kind,
// so that the sanitizers see each block.
#include "lib/runtime/memory.h"

#include <cstdlib>

#include "lib/runtime/allocation_failure.h"

void* memAlloc(uint32_t, uint32_t flags, uint32_t size) {
  if (allocationFails()) return nullptr;
  size_t bytes = size ? size : 1;
  return (flags & HeapZeroMemory) ? std::calloc(1, bytes) : std::malloc(bytes);
}

Status memFree(uint32_t, void* block) {
  std::free(block);
  return StatusOk;
}

MemoryUse memoryUse() { return MemoryUse{0, 0}; }

// The C heap, like the process heap, leaves no error code when it fails.
Status lastErrorStatus() { return StatusOk; }

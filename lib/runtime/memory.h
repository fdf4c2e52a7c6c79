// Memory allocation through one pair of operations that name the allocator.
#pragma once
#include <cstdint>
#include "lib/runtime/status.h"

enum AllocKind : uint32_t {
  AllocProcessHeap = 0, // the process heap
  AllocGlobal = 1,      // global memory
  AllocLocal = 2,       // local memory (any other value too)
};

enum : uint32_t {
  HeapZeroMemory = 8, // heap flag: a zeroed block
};

// Allocates size bytes of the kind; flags go to the platform allocator unchanged.
// Returns the block or null.
void* memAlloc(uint32_t kind, uint32_t flags, uint32_t size);

// Frees a block of the kind it was allocated with. 0, or the platform's last error.
// A null block does nothing and returns 0.
Status memFree(uint32_t kind, void* block);

// Blocks of every kind allocated and not yet freed, and their bytes (target only: the
// native stand-in leaves them to the sanitizers).
struct MemoryUse {
  int32_t blocks;
  int32_t bytes;
};
MemoryUse memoryUse();

// The platform's last-error code, for callers that report it after a failed allocation.
Status lastErrorStatus();

// The status of an allocation that just failed: the platform's last error, or 8 when the
// allocator left none (the process heap sets no error code). Never 0.
Status allocationFailureStatus();

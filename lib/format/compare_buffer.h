// The conversion buffers of compareItems, from one place so that their heap can change:
// the process heap until the owner-drawn controls start, their private heap from then on.
#pragma once
#include <cstdint>

// A block of size bytes, or null.
void* compareBufferAlloc(uint32_t size);

// Frees a block from compareBufferAlloc; null does nothing.
void compareBufferFree(void* block);

// The allocator of the buffers from now on; null for either puts the process heap back.
// Set between calls of compareItems only. No result.
typedef void* (*CompareBufferAllocator)(uint32_t size);
typedef void (*CompareBufferReleaser)(void* block);
void setCompareBufferHeap(CompareBufferAllocator allocate, CompareBufferReleaser release);

// The conversion buffers of compareItems, from one place so that their heap can change.
#pragma once
#include <cstdint>

// A block of size bytes, or null.
void* compareBufferAlloc(uint32_t size);

// Frees a block from compareBufferAlloc; null does nothing.
void compareBufferFree(void* block);

// For now the buffers come from the process heap.
#include "lib/format/compare_buffer.h"

#include "lib/runtime/memory.h"

void* compareBufferAlloc(uint32_t size) { return memAlloc(AllocProcessHeap, 0, size); }

void compareBufferFree(void* block) { memFree(AllocProcessHeap, block); }

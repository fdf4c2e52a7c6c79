// A switch for tests: the N-th allocation of the library from the moment it is set fails, so
// that a test can sweep N over a whole scenario and see every caller meet a null block. The
// allocators that ask it: the memory kinds, the owner-drawn controls' private heap, and
// pixel bitmaps. Off unless a test sets it.
#pragma once
#include <cstdint>

// From now on, the n-th allocation fails (1: the next one); 0 turns the switch off. Either
// way the count of allocations starts again at 0.
void failAllocation(uint32_t n);

// Called by an allocator before it allocates: true when this allocation is to fail.
bool allocationFails();

// Allocations asked for since the switch was last set.
uint32_t allocationsCounted();

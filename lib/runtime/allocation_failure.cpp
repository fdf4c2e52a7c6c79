/*
 * Counts allocation requests and fails one of them: after failAllocation(3), two pass, the third
 * fails and later ones pass again.
 */
#include "lib/runtime/allocation_failure.h"

// One user-interface thread allocates; no locking.
static uint32_t failingAllocation;
static uint32_t allocations;

void failAllocation(uint32_t n) {
  failingAllocation = n;
  allocations = 0;
}

bool allocationFails() {
  ++allocations;
  return failingAllocation != 0 && allocations == failingAllocation;
}

uint32_t allocationsCounted() { return allocations; }

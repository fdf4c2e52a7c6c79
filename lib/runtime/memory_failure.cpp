/*
 * Turns the last error into a non-zero status; ask before another platform call overwrites it.
 */
#include "lib/runtime/memory.h"

Status allocationFailureStatus() {
  Status error = lastErrorStatus();
  return error != StatusOk ? error : StatusNotEnoughMemory;
}

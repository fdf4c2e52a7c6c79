/*
 * Sends each request to the platform allocator its kind names and keeps running totals of live
 * blocks and bytes, adding and subtracting the size the platform reports.
 */
#include "lib/runtime/memory.h"

#include <windows.h>

#include "lib/runtime/allocation_failure.h"

namespace {

MemoryUse use;

SIZE_T blockSize(uint32_t kind, void* block) {
  if (kind == AllocProcessHeap) return HeapSize(GetProcessHeap(), 0, block);
  if (kind == AllocGlobal) return GlobalSize(block);
  return LocalSize(block);
}

} // namespace

void* memAlloc(uint32_t kind, uint32_t flags, uint32_t size) {
  if (allocationFails()) {
    // A simulated failure leaves an error code, so lastErrorStatus does not report a stale one.
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  void* block;
  if (kind == AllocProcessHeap) block = HeapAlloc(GetProcessHeap(), flags, size);
  else if (kind == AllocGlobal) block = GlobalAlloc(flags, size);
  else block = LocalAlloc(flags, size);
  if (block) {
    ++use.blocks;
    use.bytes += int32_t(blockSize(kind, block));
  }
  return block;
}

Status memFree(uint32_t kind, void* block) {
  if (block == nullptr) return StatusOk;
  // The size has to be read before the free, while the block still exists.
  int32_t bytes = int32_t(blockSize(kind, block));
  bool ok;
  if (kind == AllocProcessHeap) ok = HeapFree(GetProcessHeap(), 0, block) != 0;
  else if (kind == AllocGlobal) ok = GlobalFree(block) == nullptr;
  else ok = LocalFree(block) == nullptr;
  // A failed free returns before the totals change, so the block stays counted.
  if (!ok) return GetLastError();
  --use.blocks;
  use.bytes -= bytes;
  return StatusOk;
}

MemoryUse memoryUse() { return use; }

Status lastErrorStatus() { return GetLastError(); }

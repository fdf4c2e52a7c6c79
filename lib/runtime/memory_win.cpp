#include "lib/runtime/memory.h"

#include <windows.h>

void* memAlloc(uint32_t kind, uint32_t flags, uint32_t size) {
  if (kind == AllocProcessHeap) return HeapAlloc(GetProcessHeap(), flags, size);
  if (kind == AllocGlobal) return GlobalAlloc(flags, size);
  return LocalAlloc(flags, size);
}

Status memFree(uint32_t kind, void* block) {
  if (block == nullptr) return StatusOk;
  bool ok;
  if (kind == AllocProcessHeap) ok = HeapFree(GetProcessHeap(), 0, block) != 0;
  else if (kind == AllocGlobal) ok = GlobalFree(block) == nullptr;
  else ok = LocalFree(block) == nullptr;
  return ok ? StatusOk : GetLastError();
}

Status lastErrorStatus() { return GetLastError(); }

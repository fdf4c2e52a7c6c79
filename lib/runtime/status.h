// Status codes shared by the whole library: 0 for success, otherwise a Windows error
// number, the platform's last error, or a processor exception code from a guarded section.
#pragma once
#include <cstdint>

typedef uint32_t Status;

constexpr Status StatusOk = 0;
constexpr Status StatusInvalidHandle = 6;
constexpr Status StatusNotEnoughMemory = 8;
constexpr Status StatusInvalidData = 13;
constexpr Status StatusInvalidParameter = 87;
constexpr Status StatusNotFound = 0xFFFFFFFFu;        // look-ups: 'not found'
constexpr Status StatusAccessViolation = 0xC0000005u; // EXCEPTION_ACCESS_VIOLATION

// An address below 0x10000 counts as absent: it may be a resource identifier.
inline bool isAbsent(const void* address) {
  return reinterpret_cast<uintptr_t>(address) < 0x10000;
}

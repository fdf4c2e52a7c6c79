// The benchmarks' clock on the platform: milliseconds from the performance counter.
#pragma once
#include <windows.h>

inline double now() {
  LARGE_INTEGER counter, frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  return double(counter.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

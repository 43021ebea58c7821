#pragma once
// Wall-clock milliseconds for the Windows benchmarks: the performance counter, whose origin
// means nothing, so only differences count.
#include <windows.h>

namespace kdbench {

inline double NowMs() {
  static const LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

}  // namespace kdbench

#pragma once
// The median of a set of samples; runs that failed are left out before.
#include <algorithm>
#include <vector>

namespace kdbench {

inline double Median(std::vector<double> samples) {
  if (samples.empty()) return -1;
  std::sort(samples.begin(), samples.end());
  const std::size_t mid = samples.size() / 2;
  return samples.size() % 2 ? samples[mid] : (samples[mid - 1] + samples[mid]) / 2;
}

}  // namespace kdbench

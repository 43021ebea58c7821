#pragma once
// The median (and the lower quartile) of a set of samples; runs that failed are left out before.
#include <algorithm>
#include <vector>

namespace kdbench {

inline double Median(std::vector<double> samples) {
  if (samples.empty()) return -1;
  std::sort(samples.begin(), samples.end());
  const std::size_t mid = samples.size() / 2;
  return samples.size() % 2 ? samples[mid] : (samples[mid - 1] + samples[mid]) / 2;
}

// The value a quarter of the samples lie below: on a shared machine whose other work only ever
// adds delay, nearer to what the program itself costs than the median.
inline double LowerQuartile(std::vector<double> samples) {
  if (samples.empty()) return -1;
  std::sort(samples.begin(), samples.end());
  return samples[(samples.size() - 1) / 4];
}

}  // namespace kdbench

/*
 * Collects one work time and one draw-call count per frame and boils them down, on request, to a
 * single line of medians, a 99th percentile and peak memory.
 */
#include "app/run_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#if !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#endif

namespace curbside {

namespace {

// The value below which `share` of the samples lie (nearest rank).
template <class T>
T Rank(std::vector<T> v, double share) {
  if (v.empty()) return T{};
  // Nearest rank as a zero-based index: 10 samples at 0.99 give ceil(9.9) = 10, so index 9. The
  // floor of 1 keeps a share of 0 from wrapping around.
  const auto k = static_cast<std::size_t>(std::max(1.0, std::ceil(share * static_cast<double>(v.size())))) - 1;
  // This reorders the samples, so the vector is taken by value.
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

}  // namespace

void RunStats::AddFrame(double workSeconds, int drawCalls) {
  frameMicros_.push_back(static_cast<float>(std::max(0.0, workSeconds) * 1e6));
  drawCalls_.push_back(drawCalls);
}

std::string RunStats::Line() const {
  char line[200];
  std::snprintf(line, sizeof line,
                "stats: frames %d, frame median %.1f us, p99 %.1f us, draw calls median %d, peak RSS %.0f MB", frames(),
                static_cast<double>(Rank(frameMicros_, 0.5)), static_cast<double>(Rank(frameMicros_, 0.99)),
                Rank(drawCalls_, 0.5), PeakRssMb());
  return line;
}

double RunStats::PeakRssMb() {
#if defined(__EMSCRIPTEN__)
  return 0;
#else
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
#endif
}

}  // namespace curbside

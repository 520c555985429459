#pragma once
// The cost of a run, for `--stats`: each frame's own work (the engine's frame
// without the time the swap waits for the display) and its draw calls, and the
// process's peak memory, summed up in one line at exit:
//   stats: frames 600, frame median 8.1 us, p99 14.2 us, draw calls median 0, peak RSS 24 MB
#include <string>
#include <vector>

namespace curbside {

class RunStats {
 public:
  void AddFrame(double workSeconds, int drawCalls);
  int frames() const { return static_cast<int>(frameMicros_.size()); }
  /// The line above; a run of no frames reports zeros.
  std::string Line() const;
  /// The process's peak resident memory so far, in MB (0 where the system does not say).
  static double PeakRssMb();

 private:
  std::vector<float> frameMicros_;
  std::vector<int> drawCalls_;
};

}  // namespace curbside

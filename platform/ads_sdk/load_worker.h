#pragma once
// LoadWorker: the simulated network's server, on a thread of its own. It
// takes load jobs from the main thread and decides, for each, whether the
// request fills and with what. Outcomes go back through a locked inbox that
// the main thread empties at the start of a frame.
//
// Runs stay repeatable: an outcome depends only on the seed, the job and the
// order of submission, never on thread timing, and TakeDue waits for every
// job whose delivery time has come, so what a frame receives depends only on
// the virtual clock.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads_sdk/ad_types.h"

namespace cb::ads {

struct LoadJob {
  std::uint64_t seq = 0;  // grows with each submission
  double due = 0;         // when the outcome may be delivered (request time + delay)
  AdFormat format = AdFormat::Interstitial;
  std::string adUnitId;
  double failShare = 0;  // share of requests that get no fill, 0 to 1
};

struct LoadOutcome {
  std::uint64_t seq = 0;
  double due = 0;
  bool filled = false;
  AdError error;         // when not filled
  NativeContent native;  // native ads
};

class LoadWorker {
 public:
  /// Starts the thread (where threads cannot start, jobs are served as they are submitted); `seed` fixes which requests
  /// fail.
  explicit LoadWorker(std::uint64_t seed);
  /// Stops and joins the thread; jobs not taken are dropped.
  ~LoadWorker();
  LoadWorker(const LoadWorker&) = delete;
  LoadWorker& operator=(const LoadWorker&) = delete;

  /// Hands a job to the thread. Main thread; `seq` must grow from call to call.
  void Submit(LoadJob job);
  /// The outcomes of every job due at or before `now`, in (due, seq) order, waiting for
  /// the thread to finish them; later ones stay. Main thread.
  std::vector<LoadOutcome> TakeDue(double now);
  /// Jobs submitted and not yet taken. Main thread.
  std::size_t Outstanding() const { return outstanding_.size(); }

  /// The outcome of one job: the same on any thread. `nativeNumber` counts the native ads served.
  static LoadOutcome Serve(const LoadJob& job, std::uint64_t seed, int nativeNumber);

 private:
  void Run();

  const std::uint64_t seed_;
  std::mutex mutex_;
  std::condition_variable workReady_;
  std::condition_variable outcomeReady_;
  std::deque<LoadJob> jobs_;                     // guarded by mutex_
  std::map<std::uint64_t, LoadOutcome> done_;    // guarded by mutex_
  bool stop_ = false;                            // guarded by mutex_
  std::map<std::uint64_t, double> outstanding_;  // main thread: seq -> due
  int nativeServed_ = 0;                         // the serving thread only
  std::thread thread_;                           // not joinable: jobs are served on submission
};

}  // namespace cb::ads

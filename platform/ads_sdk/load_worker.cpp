/*
 * Decides each simulated load and hands the outcome back by request number. Submit notes the due
 * time and queues the job; Run takes jobs in submission order, calls Serve and files the result in
 * done_; TakeDue picks the numbers whose time has come and blocks until each has its result. What
 * crosses threads is guarded by mutex_, while the due times stay with the main thread and need no
 * lock.
 */
#include "platform/ads_sdk/load_worker.h"

#include <algorithm>
#include <system_error>

#include "platform/core/engine.h"

namespace cb::ads {

namespace {

std::uint64_t SplitMix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

LoadWorker::LoadWorker(std::uint64_t seed) : seed_(seed) {
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    // No threads here (a browser build without them): serve each job as it is submitted.
  }
}

LoadWorker::~LoadWorker() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock, so Run cannot miss it between testing its condition and going to sleep.
    stop_ = true;
  }
  workReady_.notify_all();
  thread_.join();
}

void LoadWorker::Submit(LoadJob job) {
  outstanding_[job.seq] = job.due;
  if (!thread_.joinable()) {
    // An unfilled native job uses up a number too: if the first fails, the next to fill reads
    // "Test ad 2".
    const int number = job.format == AdFormat::Native ? ++nativeServed_ : nativeServed_;
    LoadOutcome o = Serve(job, seed_, number);
    done_.emplace(o.seq, std::move(o));
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  workReady_.notify_one();
}

std::vector<LoadOutcome> LoadWorker::TakeDue(double now) {
  std::vector<std::uint64_t> due;
  for (const auto& [seq, when] : outstanding_)
    if (when <= now + kTimeEpsilon) due.push_back(seq);
  std::vector<LoadOutcome> out;
  if (due.empty()) return out;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    outcomeReady_.wait(lock, [&] {
      return std::all_of(due.begin(), due.end(), [&](std::uint64_t s) { return done_.count(s) != 0; });
    });
    for (std::uint64_t s : due) {
      auto it = done_.find(s);
      out.push_back(std::move(it->second));
      done_.erase(it);
    }
  }
  for (std::uint64_t s : due) outstanding_.erase(s);
  // The numbers were gathered in seq order, but the delay may differ between jobs: with seq 1 due
  // at 5.0 and seq 2 at 1.5, 2 must come first.
  std::sort(out.begin(), out.end(),
            [](const LoadOutcome& a, const LoadOutcome& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
  return out;
}

LoadOutcome LoadWorker::Serve(const LoadJob& job, std::uint64_t seed, int nativeNumber) {
  LoadOutcome o;
  o.seq = job.seq;
  o.due = job.due;
  // A uniform draw in [0, 1) from the seed and the request number alone.
  const double draw = static_cast<double>(SplitMix(seed ^ SplitMix(job.seq)) >> 11) * 0x1.0p-53;
  // A share of 0 fills every request, since the draw is never below 0; a share of 1 fills none,
  // since it stays below 1.
  o.filled = draw >= job.failShare;
  if (!o.filled) {
    o.error.code = 3;
    o.error.message = "No fill.";
    o.error.domain = "cb.ads.simulated";
    return o;
  }
  if (job.format == AdFormat::Native) {
    o.native.iconTexture = "TestAdIcon";
    o.native.headline = "Test ad " + std::to_string(nativeNumber);
    o.native.body = "A native test ad from the simulated network.";
  }
  return o;
}

void LoadWorker::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    workReady_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
    if (stop_) return;
    LoadJob job = std::move(jobs_.front());
    jobs_.pop_front();
    // Serving runs unlocked, so the main thread can submit or collect meanwhile.
    lock.unlock();
    const int number = job.format == AdFormat::Native ? ++nativeServed_ : nativeServed_;
    LoadOutcome o = Serve(job, seed_, number);
    lock.lock();
    done_.emplace(o.seq, std::move(o));
    outcomeReady_.notify_all();
  }
}

}  // namespace cb::ads

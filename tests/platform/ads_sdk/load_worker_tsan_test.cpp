// The simulated network's worker thread under ThreadSanitizer: the job queue,
// the outcome inbox, waiting for due outcomes, and shutdown while busy.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/ads_sdk/interstitial_ad.h"
#include "platform/ads_sdk/load_worker.h"
#include "platform/ads_sdk/simulated_network.h"
#include "platform/core/log.h"

namespace cb::ads {
namespace {

// An outcome depends on the job, the seed and the job's native number, so the test can work it out
// again on its own thread and compare, whatever the timing of the worker.
TEST(LoadWorkerTsan, EveryJobComesBackOnceInDueOrderWithTheOutcomeOfItsSeed) {
  constexpr std::uint64_t kSeed = 42;
  LoadWorker worker(kSeed);
  std::vector<LoadJob> jobs;
  std::uint64_t seq = 0;
  std::set<std::uint64_t> seen;
  int natives = 0;
  // Slot 0 is a filler, because seq starts at 1. A native job finds its ordinal here: seq 3 holds
  // 1 and seq 6 holds 2.
  std::vector<int> nativeNumber(1);  // by seq
  for (int step = 0; step < 400; ++step) {
    const double now = step * 0.01;
    for (int k = 0; k < 5; ++k) {
      LoadJob job;
      job.seq = ++seq;
      // Seq 1 is due 0.07 s after its step, seq 2 just 0.01 s after it.
      job.due = now + 0.01 * ((seq * 7) % 13);  // later jobs can be due earlier
      job.format = seq % 3 == 0 ? AdFormat::Native : AdFormat::Rewarded;
      job.adUnitId = "unit";
      job.failShare = 0.3;
      nativeNumber.push_back(job.format == AdFormat::Native ? ++natives : natives);
      jobs.push_back(job);
      worker.Submit(job);
    }
    std::vector<LoadOutcome> got = worker.TakeDue(now);
    EXPECT_TRUE(std::is_sorted(got.begin(), got.end(), [](const LoadOutcome& x, const LoadOutcome& y) {
      return x.due != y.due ? x.due < y.due : x.seq < y.seq;
    }));
    for (const LoadOutcome& o : got) {
      EXPECT_LE(o.due, now + 1e-6);
      EXPECT_TRUE(seen.insert(o.seq).second) << "seq " << o.seq << " twice";
      const LoadOutcome want = LoadWorker::Serve(jobs[o.seq - 1], kSeed, nativeNumber[o.seq]);
      EXPECT_EQ(o.filled, want.filled);
      EXPECT_EQ(o.native.headline, want.native.headline);
    }
  }
  // The last due time is at most 3.99 + 0.12 = 4.11 s, so this far-off time collects whatever is
  // left of the 2000 jobs.
  for (const LoadOutcome& o : worker.TakeDue(1e9)) seen.insert(o.seq);
  EXPECT_EQ(seen.size(), jobs.size());
  EXPECT_EQ(worker.Outstanding(), 0u);
}

// Nothing is asserted: the test passes if the destructor returns and the sanitizer reports no
// race. Even rounds destroy the worker right after queueing, odd ones after taking the outcomes
// due at 1.0.
TEST(LoadWorkerTsan, StopsCleanlyWithJobsStillQueued) {
  for (int round = 0; round < 20; ++round) {
    LoadWorker worker(static_cast<std::uint64_t>(round));
    for (std::uint64_t s = 1; s <= 200; ++s) worker.Submit(LoadJob{s, 1.0, AdFormat::Banner, "unit", 0.5});
    if (round % 2) worker.TakeDue(1.0);
  }
}

TEST(LoadWorkerTsan, NetworkAnswersEveryLoadThroughTheFrameQueue) {
  log::SetEcho(false);
  Engine engine;
  SimulatedConfig config;
  config.failShare = 0.25;
  config.delay = 0.05;
  SimulatedNetwork net(engine, config);
  int answered = 0;
  std::vector<std::shared_ptr<InterstitialAd>> ads;
  for (int frame = 0; frame < 300; ++frame) {
    for (int k = 0; k < 3; ++k) {
      auto ad = InterstitialAd::Create("unit");
      ad->onAdLoaded += [&answered] { ++answered; };
      ad->onAdFailedToLoad += [&answered](const AdError&) { ++answered; };
      ad->LoadAd({});
      ads.push_back(ad);
    }
    engine.RunFrames(1);
  }
  // Loads from the last frames are still waiting out their 0.05 s delay here; this second lets the
  // count reach 300 * 3 = 900.
  engine.RunFor(1);
  EXPECT_EQ(answered, 900);
  EXPECT_EQ(net.PendingEvents(), 0u);
  log::SetEcho(true);
}

}  // namespace
}  // namespace cb::ads

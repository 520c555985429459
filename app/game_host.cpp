#include "app/game_host.h"

#include <chrono>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "scenes/scenes.h"

namespace curbside {

GameHost::GameHost(const LaunchOptions& options)
    : options_(options), dataDir_(options.dataDir.empty() ? DefaultDataDir() : options.dataDir) {
  cb::log::SetVerbose(options_.verbose);
  if (options_.seed) cb::random::Seed(*options_.seed);
  engine_ = std::make_unique<cb::Engine>();
  RegisterScenes(*engine_);
}

GameHost::~GameHost() { engine_.reset(); }

void GameHost::Boot() { engine_->LoadSceneNow(kStartupScene); }

void GameHost::StoreLaunchChoice() {}

void GameHost::RunVirtual(std::optional<double> seconds) {
  cb::Engine& e = *engine_;
  const double end = e.time().unscaledTime + seconds.value_or(0);
  while (!e.quitRequested() && (!seconds || e.time().unscaledTime + cb::kTimeEpsilon < end)) e.RunFrame(cb::kFixedStep);
}

void GameHost::RunRealtime(std::optional<double> seconds) {
  using Clock = std::chrono::steady_clock;
  cb::Engine& e = *engine_;
  const double end = e.time().unscaledTime + seconds.value_or(0);
  auto last = Clock::now();
  while (!e.quitRequested() && (!seconds || e.time().unscaledTime + cb::kTimeEpsilon < end)) {
    const auto frameTime = std::chrono::duration<double>(1.0 / std::max(1, e.targetFrameRate));
    std::this_thread::sleep_until(last + frameTime);
    const auto now = Clock::now();
    // A long stall (a debugger, a suspended laptop) counts as a tenth of a second.
    const double dt = std::min(0.1, std::chrono::duration<double>(now - last).count());
    last = now;
    e.RunFrame(dt);
  }
}

}  // namespace curbside

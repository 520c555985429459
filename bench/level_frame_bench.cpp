// The full in-level frame against the bare physics step of the same world,
// measured in one run: course 1 of the game with every level component and
// the in-level interface, the car driving down the course on a third of the
// gas. Run a Release build; read the medians and their ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "level/mobile_drive_buttons.h"
#include "platform/core/log.h"
#include "platform/physics/physics_world.h"
#include "platform/store/store.h"
#include "platform/vehicle/press_widget.h"
#include "scenes/game_cars.h"

namespace curbside {
namespace {

using Clock = std::chrono::steady_clock;

double MedianMicros(std::vector<double>& v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_LevelFrameAgainstPhysicsStep(benchmark::State& state) {
  cb::log::SetEcho(false);
  std::string error;
  if (!LoadGameCars(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const auto dir = std::filesystem::temp_directory_path() / "curbside-level-frame-bench";
  std::filesystem::remove_all(dir);
  LaunchOptions options;
  options.headless = true;
  options.dataDir = dir.string();
  options.level = 1;
  options.carMode = 1;
  options.carNumber = 1;
  double frameMedian = 0, stepMedian = 0;
  for (auto _ : state) {
    GameHost host(options);
    cb::store::Current().SetString("IscarControlstutorialShow", "true");
    host.StartInLevel();
    cb::Engine& engine = host.engine();
    engine.RunFrames(60);
    if (MobileDriveButtons* drive = MobileDriveButtons::agent.get())
      if (cb::PressWidget* gas = drive->gasButton.get()) gas->Hold(0.35f);
    constexpr int kFrames = 600;
    std::vector<double> frames, steps;
    frames.reserve(kFrames);
    steps.reserve(kFrames);
    cb::PhysicsWorld& physics = cb::PhysicsWorld::Get();
    for (int i = 0; i < kFrames; ++i) {
      auto t0 = Clock::now();
      engine.RunFrame(cb::kFixedStep);
      auto t1 = Clock::now();
      // The same world stepped once more on its own: the bare physics step.
      physics.FixedStep(static_cast<float>(cb::kFixedStep));
      auto t2 = Clock::now();
      frames.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
      steps.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    frameMedian = MedianMicros(frames);
    stepMedian = MedianMicros(steps);
  }
  state.counters["frame_median_us"] = frameMedian;
  state.counters["physics_step_median_us"] = stepMedian;
  state.counters["ratio"] = stepMedian > 0 ? frameMedian / stepMedian : 0;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LevelFrameAgainstPhysicsStep)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace curbside

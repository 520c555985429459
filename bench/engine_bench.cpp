// The cost of one engine frame: objects with an (empty) Update, routines waiting
// on game time, and running tweens. Reports the median frame as median_us.
//
//   build/bench/engine_bench --benchmark_filter=Frame
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"

namespace cb {

// One class carries both loads: its empty Update gives the cost of calling a component, and Pulse
// gives the routines, which Frame starts on some of the objects.
class BenchIdle : public Component {
  CB_COMPONENT(BenchIdle)
 public:
  void Update() override {}
  Routine Pulse(float period) {
    // Never finishes, so the number of waiting routines stays the same for the whole run.
    for (;;) co_await Wait(period);
  }
};

CB_DEFINE_CLASS(BenchIdle, Component)
void BenchIdle::Describe(ClassBuilder<BenchIdle>&) {}

namespace {

void Frame(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  const int routines = static_cast<int>(state.range(1));
  const int tweens = static_cast<int>(state.range(2));

  Engine engine;
  TweenSystem tweenSystem(engine);
  std::vector<BenchIdle*> comps;
  comps.reserve(static_cast<std::size_t>(objects));
  for (int i = 0; i < objects; ++i) comps.push_back(engine.CreateObject("obj")->AddComponent<BenchIdle>());
  // Periods run from 0.50 to 0.99 s and then repeat (routine 49 waits 0.99 s, routine 50 again
  // 0.50 s), which spreads the wake-ups over many frames.
  for (int i = 0; i < routines; ++i)
    comps[static_cast<std::size_t>(i % objects)]->StartRoutine(
        comps[static_cast<std::size_t>(i % objects)]->Pulse(0.5f + 0.01f * static_cast<float>(i % 50)));
  // Tweens fill the objects from the last one backwards while routines fill from the first: with
  // 1000 objects and 200 of each, routines sit on 0 to 199 and tweens on 999 to 800.
  for (int i = 0; i < tweens; ++i) {
    GameObject& g = comps[static_cast<std::size_t>(objects - 1 - i % objects)]->gameObject();
    // Long enough never to end inside the run; half of them on unscaled time.
    TweenArgs args{.target = {100.f, 50.f, 0.f},
                   .time = 1e7f,
                   .ease = Ease::OutBounce,
                   .isLocal = (i % 2) == 0,
                   .ignoreTimeScale = (i % 2) == 1,
                   .onCompleteTarget = {},
                   .onComplete = {}};
    if (i % 3 == 0)
      Tween::ScaleTo(g, args);
    else
      Tween::MoveTo(g, args);
  }
  engine.RunFrames(2);  // every Start has run

  std::vector<double> frameUs;
  // Room for 65,536 samples, so storing one rarely has to reallocate between two measured frames.
  frameUs.reserve(1 << 16);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    engine.RunFrame(kFixedStep);
    const auto t1 = std::chrono::steady_clock::now();
    frameUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  // Only the middle element has to be in place, so a full sort is not needed. With an even count
  // it is the upper of the two middle samples: index 2 of 4.
  std::nth_element(frameUs.begin(), frameUs.begin() + static_cast<std::ptrdiff_t>(frameUs.size() / 2), frameUs.end());
  state.counters["median_us"] = frameUs[frameUs.size() / 2];
  state.counters["routines"] = static_cast<double>(engine.RoutineCount());
  state.counters["tweens"] = static_cast<double>(tweenSystem.Count());
}

// Arguments are objects, routines and tweens. The last two cases each raise one load from {10000,
// 200, 200}, so the difference is the cost of that load alone.
BENCHMARK(Frame)
    ->Args({1000, 200, 200})
    ->Args({10000, 200, 200})
    ->Args({10000, 2000, 2000})
    ->Args({10000, 2000, 200})
    ->Args({10000, 200, 2000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cb

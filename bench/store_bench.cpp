// The progress store: what one write costs the frame that makes it (median
// and worst case over many), what a read costs, and what opening the file and
// a scene-load checkpoint cost.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/store/store.h"

namespace {

using Clock = std::chrono::steady_clock;

class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cb-store-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string File() const { return path_ + "/progress.db"; }

 private:
  std::string path_;
};

// Keys shaped like the game's own.
std::vector<std::string> IntKeys() {
  std::vector<std::string> keys;
  for (int level = 1; level <= 32; ++level) keys.push_back("LevelBest" + std::to_string(level) + "OffMode1");
  return keys;
}
std::vector<std::string> StringKeys() {
  std::vector<std::string> keys;
  for (int level = 1; level <= 32; ++level) keys.push_back("IsLevelUnlock" + std::to_string(level) + "OfMode1");
  return keys;
}

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// 10,000 writes, each timed on its own, alternating integers and strings.
// Arg 0: no checkpoint at all (one very long scene, the WAL only grows);
// Arg N: a checkpoint every N writes, as scene loads would make, timed apart.
void BM_StoreWrite(benchmark::State& state) {
  constexpr int kWrites = 10000;
  const int checkpointEvery = static_cast<int>(state.range(0));
  const auto ints = IntKeys();
  const auto strings = StringKeys();
  std::vector<double> writes, checkpoints;
  writes.reserve(kWrites);
  for (auto _ : state) {
    state.PauseTiming();
    BenchDir dir;
    auto st = cb::Store::Open(dir.File());
    writes.clear();
    checkpoints.clear();
    state.ResumeTiming();
    for (int i = 0; i < kWrites; ++i) {
      const auto t0 = Clock::now();
      const bool ok = i % 2 == 0 ? st->SetInt(ints[(i / 2) % ints.size()], i)
                                 : st->SetString(strings[(i / 2) % strings.size()], "true");
      const auto t1 = Clock::now();
      if (!ok) state.SkipWithError("write failed");
      writes.push_back(Micros(t1 - t0));
      if (checkpointEvery > 0 && (i + 1) % checkpointEvery == 0) {
        const auto c0 = Clock::now();
        st->Checkpoint();
        checkpoints.push_back(Micros(Clock::now() - c0));
      }
    }
    state.PauseTiming();
    st.reset();
    state.ResumeTiming();
  }
  std::sort(writes.begin(), writes.end());
  state.counters["write_median_us"] = writes[writes.size() / 2];
  state.counters["write_p99_us"] = writes[writes.size() * 99 / 100];
  state.counters["write_max_us"] = writes.back();
  if (!checkpoints.empty()) {
    std::sort(checkpoints.begin(), checkpoints.end());
    state.counters["ckpt_median_us"] = checkpoints[checkpoints.size() / 2];
    state.counters["ckpt_max_us"] = checkpoints.back();
  }
}
BENCHMARK(BM_StoreWrite)->Arg(0)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

// A read of a stored integer, and of a stored string, in a store of 64 keys.
void BM_StoreGetInt(benchmark::State& state) {
  BenchDir dir;
  auto st = cb::Store::Open(dir.File());
  const auto ints = IntKeys();
  for (std::size_t i = 0; i < ints.size(); ++i) st->SetInt(ints[i], static_cast<int>(i));
  for (const auto& k : StringKeys()) st->SetString(k, "true");
  st->Checkpoint();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(st->GetInt(ints[i++ % ints.size()]));
}
BENCHMARK(BM_StoreGetInt);

void BM_StoreGetString(benchmark::State& state) {
  BenchDir dir;
  auto st = cb::Store::Open(dir.File());
  const auto strings = StringKeys();
  for (const auto& k : strings) st->SetString(k, "true");
  st->Checkpoint();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(st->GetString(strings[i++ % strings.size()]));
}
BENCHMARK(BM_StoreGetString);

// Opening an existing file at start-up (integrity check, set-up, first checkpoint) and closing it.
void BM_StoreOpen(benchmark::State& state) {
  BenchDir dir;
  {
    auto st = cb::Store::Open(dir.File());
    for (const auto& k : IntKeys()) st->SetInt(k, 1);
    for (const auto& k : StringKeys()) st->SetString(k, "true");
  }
  for (auto _ : state) benchmark::DoNotOptimize(cb::Store::Open(dir.File()));
}
BENCHMARK(BM_StoreOpen)->Unit(benchmark::kMicrosecond);

}  // namespace

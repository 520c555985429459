// The full in-level frame against the bare Bullet step of the same world,
// measured in one run: a course of the game with every level component and the
// in-level interface, the car driving down the course on a third of the gas.
// "bullet" is btDiscreteDynamicsWorld::stepSimulation alone on that world (the
// car's raycast vehicle included), without the engine around it, with the
// course's movers moved as far as the engine's step moved them: a mover standing
// still costs Bullet less (no new bounds, no new pairs) than one on its way.
//
//   build/bench/level_frame_bench                        every case
//   build/bench/level_frame_bench --benchmark_filter='LevelFrame/(1|20)/0/'  courses 1 and 20
//   build/bench/level_frame_bench --benchmark_filter=Cones   the cost of each extra static cone
//   build/bench/level_frame_bench --benchmark_filter=Startup start-up headless and drawn
//   build/bench/level_frame_bench --benchmark_filter=Launch  the program launched from outside
//
// Run a Release build; read the medians and their ratio.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/game_host.h"
#include "level/mobile_drive_buttons.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/store/store.h"
#include "platform/vehicle/press_widget.h"
#include "scenes/course_builder.h"
#include "scenes/game_cars.h"
#include "scenes/game_courses.h"
#include "scenes/shape.h"

extern char** environ;

namespace curbside {
namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::filesystem::path BenchDir() { return std::filesystem::temp_directory_path() / "curbside-level-frame-bench"; }

struct Figures {
  double frameUs = 0;
  double bulletUs = 0;
};

// Cones as the course builder makes them (a static box collider tagged Obstacle with its two
// drawn shapes), on a grid beside the ground where the car never goes.
void AddCones(cb::Engine& engine, int level, int count) {
  cb::GameObject* root = engine.Find(CourseRootName(level), true);
  const Course* course = GameCourses().Find(level);
  const float x0 = (course ? course->groundSize.x : 60.f) * 0.5f + 10.f;
  for (int i = 0; i < count; ++i) {
    cb::GameObject* g = engine.CreateObject("ExtraCone", root);
    g->tag = "Obstacle";
    g->transform().SetLocalPosition(
        {x0 + static_cast<float>(i % 40) * 2.f, 0.f, -40.f + static_cast<float>(i / 40) * 2.f});
    auto* box = g->AddComponent<cb::BoxCollider>();
    box->size = {0.4f, 0.7f, 0.4f};
    box->center = {0.f, 0.35f, 0.f};
    MakeShape(engine, "ConeBase", g, "Box", {0.f, 0.03f, 0.f}, {0.48f, 0.06f, 0.48f}, {1.f, 0.5f, 0.1f, 1.f});
    MakeShape(engine, "ConeBody", g, "Cone", {0.f, 0.35f, 0.f}, {0.4f, 0.7f, 0.4f}, {1.f, 0.5f, 0.1f, 1.f});
  }
}

// The kinematic bodies of the world (the course's movers) and where they are; kept from frame to
// frame, so measuring allocates nothing.
using MoverPoses = std::vector<std::pair<btRigidBody*, btTransform>>;

void ReadMovers(btDiscreteDynamicsWorld& bullet, MoverPoses& out) {
  out.clear();
  btCollisionObjectArray& objects = bullet.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i)
    if (btRigidBody* body = btRigidBody::upcast(objects[i]); body && body->isKinematicObject())
      out.emplace_back(body, body->getWorldTransform());
}

// Puts each mover that is still in the world where `poses` says.
void PlaceMovers(btDiscreteDynamicsWorld& bullet, const MoverPoses& poses, bool asTeleport) {
  btCollisionObjectArray& objects = bullet.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    btRigidBody* body = btRigidBody::upcast(objects[i]);
    if (!body || !body->isKinematicObject()) continue;
    const auto it = std::find_if(poses.begin(), poses.end(), [body](const auto& p) { return p.first == body; });
    if (it == poses.end()) continue;
    body->setWorldTransform(it->second);
    if (asTeleport) {
      body->setInterpolationWorldTransform(it->second);
      bullet.updateSingleAabb(body);
    }
  }
}

// One measured frame: the engine's, then the same world stepped once more by Bullet alone. For
// that step each mover is put back where it was before the engine's frame, so Bullet moves it
// as far as the engine's step did (back again); afterwards, untimed, it is returned to where the
// engine left it, so the game's next frame finds the world as its own step left it. Kept out of
// line so a profiler can be told to count only these:
//   valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*' build/bench/level_frame_bench ...
[[gnu::noinline]] void MeasuredFrame(cb::Engine& engine, btDiscreteDynamicsWorld& bullet, MoverPoses& before,
                                     MoverPoses& after, double& frameUs, double& bulletUs) {
  const auto dt = static_cast<float>(cb::kFixedStep);
  ReadMovers(bullet, before);
  const auto t0 = Clock::now();
  engine.RunFrame(cb::kFixedStep);
  const auto t1 = Clock::now();
  ReadMovers(bullet, after);
  PlaceMovers(bullet, before, false);
  const auto t2 = Clock::now();
  bullet.stepSimulation(dt, 0, dt);
  const auto t3 = Clock::now();
  PlaceMovers(bullet, after, true);
  frameUs = std::chrono::duration<double, std::micro>(t1 - t0).count();
  bulletUs = std::chrono::duration<double, std::micro>(t3 - t2).count();
}

// Plays `level` headless with `cones` extra static cones; the medians of `frames` frames.
Figures MeasureLevel(int level, int cones, int frames) {
  std::filesystem::remove_all(BenchDir());
  LaunchOptions options;
  options.headless = true;
  options.dataDir = BenchDir().string();
  options.level = level;
  options.carMode = 1;
  options.carNumber = 1;
  options.seed = 1;  // the same run every time
  GameHost host(options);
  cb::store::Current().SetString("IscarControlstutorialShow", "true");
  host.StartInLevel();
  cb::Engine& engine = host.engine();
  AddCones(engine, level, cones);
  engine.RunFrames(60);
  if (MobileDriveButtons* drive = MobileDriveButtons::agent.get())
    if (cb::PressWidget* gas = drive->gasButton.get()) gas->Hold(0.35f);
  std::vector<double> frameUs, bulletUs;
  frameUs.reserve(static_cast<std::size_t>(frames));
  bulletUs.reserve(static_cast<std::size_t>(frames));
  btDiscreteDynamicsWorld& bullet = cb::PhysicsWorld::Get().bullet();
  MoverPoses before, after;
  for (int i = 0; i < frames; ++i) {
    double f = 0, b = 0;
    MeasuredFrame(engine, bullet, before, after, f, b);
    frameUs.push_back(f);
    bulletUs.push_back(b);
  }
  return {Median(frameUs), Median(bulletUs)};
}

bool LoadData(benchmark::State& state) {
  cb::log::SetEcho(false);
  std::string error;
  if (LoadGameCars(error) && LoadGameCourses(error)) return true;
  state.SkipWithError(error.c_str());
  return false;
}

// The level frame of a course with some extra cones: args {level, cones}.
void BM_LevelFrame(benchmark::State& state) {
  if (!LoadData(state)) return;
  const int level = static_cast<int>(state.range(0));
  const int cones = static_cast<int>(state.range(1));
  Figures f;
  for (auto _ : state) f = MeasureLevel(level, cones, 600);
  state.counters["frame_median_us"] = f.frameUs;
  state.counters["bullet_median_us"] = f.bulletUs;
  state.counters["ratio"] = f.bulletUs > 0 ? f.frameUs / f.bulletUs : 0;
  std::filesystem::remove_all(BenchDir());
}
BENCHMARK(BM_LevelFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 20, 1), {0}})  // every shipped course
    ->Args({1, 100})
    ->Args({1, 400})
    ->Args({1, 1600})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// What each extra static cone adds to the frame and to Bullet's own step, from course 1 with
// none and with 1,600, measured in alternating rounds so a busy machine hits both alike.
void BM_ConesSlope(benchmark::State& state) {
  if (!LoadData(state)) return;
  constexpr int kCones = 1600;
  std::vector<double> frame0, bullet0, frameN, bulletN;
  for (auto _ : state)
    for (int round = 0; round < 3; ++round) {
      const Figures none = MeasureLevel(1, 0, 300);
      const Figures many = MeasureLevel(1, kCones, 300);
      frame0.push_back(none.frameUs);
      bullet0.push_back(none.bulletUs);
      frameN.push_back(many.frameUs);
      bulletN.push_back(many.bulletUs);
    }
  const double gameNs = (Median(frameN) - Median(frame0)) * 1000.0 / kCones;
  const double bulletNs = (Median(bulletN) - Median(bullet0)) * 1000.0 / kCones;
  // "frame": what a cone adds to the whole frame, Bullet's step in it included; "engine": what it
  // adds beside Bullet's own work (the frame's less Bullet's).
  state.counters["frame_ns_per_cone"] = gameNs;
  state.counters["bullet_ns_per_cone"] = bulletNs;
  state.counters["engine_ns_per_cone"] = gameNs - bulletNs;
  state.counters["ratio"] = bulletNs > 0 ? gameNs / bulletNs : 0;
  state.counters["engine_ratio"] = bulletNs > 0 ? (gameNs - bulletNs) / bulletNs : 0;
  std::filesystem::remove_all(BenchDir());
}
BENCHMARK(BM_ConesSlope)->Iterations(1)->Unit(benchmark::kMillisecond);

// What a launch does before its first frame: the cars and courses read, the host made on the
// bench's data directory. Null (the benchmark skipped) when the data does not read.
std::unique_ptr<GameHost> Launch(benchmark::State& state, bool headless) {
  std::string error;
  if (!LoadGameCars(error) || !LoadGameCourses(error)) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  LaunchOptions options;
  options.headless = headless;
  options.dataDir = BenchDir().string();
  return std::make_unique<GameHost>(options);
}

// Start-up headless, as a launch does it: the cars and courses read, the host made, the boot
// scene held on the virtual clock until the menu scene's first frame has run.
void BM_StartupToMenuFrame(benchmark::State& state) {
  cb::log::SetEcho(false);
  std::filesystem::remove_all(BenchDir());
  std::vector<double> ms, teardown;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    auto host = Launch(state, true);
    if (!host) return;
    host->Boot();
    cb::Engine& engine = host->engine();
    while (engine.SceneName() != "Menu" && engine.time().unscaledTime < 10) engine.RunFrame(cb::kFixedStep);
    engine.RunFrame(cb::kFixedStep);  // the menu's first frame
    const auto t1 = Clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    host.reset();
    teardown.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t1).count());
  }
  state.counters["first_ms"] = ms.front();  // the cold one: what a launch pays
  state.counters["median_ms"] = Median(ms);
  state.counters["teardown_ms"] = Median(teardown);  // the host closed: the store's last sync and all
  std::filesystem::remove_all(BenchDir());
}
BENCHMARK(BM_StartupToMenuFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

// The program itself launched from outside, as a player's shell does it, in alternating rounds:
// "floor_ms" is `curbside --version` (exec, the dynamic loader, start and exit: what any launch
// pays before main), "menu_run_ms" a headless run that exits just after the menu's first frame
// (the start-up hold is virtual time), so launch to that frame is menu_run_ms less the teardown
// that BM_StartupToMenuFrame measures. The data directory is kept between rounds, as a player's
// is between launches.
double RunProgramMs(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string program = CURBSIDE_BINARY;
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  const auto t0 = Clock::now();
  pid_t pid = 0;
  int status = -1;
  if (posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
  const auto t1 = Clock::now();
  posix_spawn_file_actions_destroy(&quiet);
  return status == 0 ? std::chrono::duration<double, std::milli>(t1 - t0).count() : -1;
}

void BM_LaunchFromOutside(benchmark::State& state) {
  const std::string dir = BenchDir().string();
  std::filesystem::remove_all(dir);
  const std::vector<std::string> menuRun = {"--headless", "--seconds", "2.05", "--data-dir", dir};
  RunProgramMs(menuRun);  // the first launch makes the data directory
  std::vector<double> floor, menu;
  for (auto _ : state)
    for (int round = 0; round < 21; ++round) {
      floor.push_back(RunProgramMs({"--version"}));
      menu.push_back(RunProgramMs(menuRun));
    }
  if (std::min(Median(floor), Median(menu)) < 0) state.SkipWithError("the program did not run to its end");
  state.counters["floor_ms"] = Median(floor);
  state.counters["menu_run_ms"] = Median(menu);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LaunchFromOutside)->Iterations(1)->Unit(benchmark::kMillisecond);

// Start-up with a window (SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise), as a
// launch does it: "window_gl_ms" is opening the window and its GL context, "first_drawn_ms" the
// rest up to the start-up scene's first frame on screen, "menu_drawn_ms" up to the menu's first
// frame drawn (the start-up hold run on the virtual clock, its frames not drawn). The data and
// the textures drawn in code are cold only in the first round: "first_*" is what a launch pays.
void BM_StartupToFirstDrawnFrame(benchmark::State& state) {
  cb::log::SetEcho(false);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::filesystem::remove_all(BenchDir());
  std::vector<double> window, drawn, menu;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    auto host = Launch(state, false);
    if (!host) return;
    const auto w0 = Clock::now();
    cb::WindowError windowError;
    if (!host->OpenWindow(windowError, false)) {
      state.SkipWithError(("no OpenGL window: " + windowError.message).c_str());
      return;
    }
    const auto w1 = Clock::now();
    host->Boot();
    host->RunVirtualFrames(1);
    const auto t1 = Clock::now();
    cb::Engine& engine = host->engine();
    int frames = 0;
    while (engine.SceneName() != "Menu" && frames < 600) {
      engine.RunFrame(cb::kFixedStep);
      ++frames;
    }
    host->RunVirtualFrames(1);  // the menu's first frame, drawn
    const auto t2 = Clock::now();
    const double windowMs = std::chrono::duration<double, std::milli>(w1 - w0).count();
    window.push_back(windowMs);
    drawn.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count() - windowMs);
    menu.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count() - windowMs);
    host.reset();
  }
  state.counters["window_gl_ms"] = Median(window);
  state.counters["first_drawn_ms"] = drawn.front();
  state.counters["first_menu_drawn_ms"] = menu.front();
  state.counters["median_menu_drawn_ms"] = Median(menu);
  std::filesystem::remove_all(BenchDir());
}
BENCHMARK(BM_StartupToFirstDrawnFrame)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace curbside

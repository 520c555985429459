// Rendering a course of 150 objects: draw calls and CPU time per frame.
// Uses SDL's offscreen driver (EGL) unless SDL_VIDEODRIVER names another (x11 under xvfb-run).
// CURBSIDE_BENCH_SCREENSHOT=FILE.png writes the course as drawn.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <epoxy/gl.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"

namespace {

using namespace cb;

struct Course {
  std::unique_ptr<Window> window;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<RenderSystem> render;
  int objects = 0;
  std::string error;

  GameObject* Add(const char* mesh, const Vec3& at, const Vec3& scale, const Color& color, float yaw = 0.f,
                  GameObject* parent = nullptr) {
    GameObject* g = engine->CreateObject(mesh, parent);
    g->transform().localPosition = at;
    g->transform().localScale = scale;
    g->transform().SetLocalEulerAngles(Vec3{0.f, yaw, 0.f});
    g->AddComponent<MeshRenderer>(MeshLibrary::Get(mesh), color);
    ++objects;
    return g;
  }

  Course() {
    WindowOptions o;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || !*driver) o.videoDriver = "offscreen";
    WindowError we;
    window = Window::Open(o, we);
    if (!window) {
      error = we.message;
      return;
    }
    engine = std::make_unique<Engine>();
    auto gl = GlRenderer::Create(*window, error);
    if (!gl) return;
    render = std::make_unique<RenderSystem>(std::move(gl));
    engine->AddSystem(render.get());
    RenderSettings::SetSkybox("skybox1");

    const Color asphalt{0.36f, 0.37f, 0.4f, 1.f}, white{0.95f, 0.95f, 0.92f, 1.f}, yellow{1.f, 0.82f, 0.2f, 1.f},
        red{0.92f, 0.2f, 0.16f, 1.f}, orange{1.f, 0.5f, 0.1f, 1.f}, blue{0.2f, 0.45f, 0.95f, 1.f}, grey{0.7f, 0.72f, 0.75f, 1.f};
    Add("Plane", Vec3{0.f}, Vec3{80.f, 1.f, 160.f}, asphalt);
    for (int i = 0; i < 29; ++i)  // lane dashes and the bay lines
      Add("Plane", Vec3{i < 20 ? 0.f : -6.f + static_cast<float>(i - 20) * 1.5f, 0.01f, i < 20 ? static_cast<float>(i) * 4.f - 30.f : 52.f},
          i < 20 ? Vec3{0.2f, 1.f, 2.f} : Vec3{0.15f, 1.f, 5.f}, i < 20 ? white : yellow);
    for (int i = 0; i < 40; ++i)  // barriers along both sides
      Add("Box", Vec3{i % 2 ? 7.f : -7.f, 0.5f, static_cast<float>(i / 2) * 4.f - 30.f}, Vec3{0.6f, 1.f, 3.f}, i % 4 < 2 ? red : white);
    for (int i = 0; i < 30; ++i)  // cones marking a slalom
      Add("Cone", Vec3{(i % 3 - 1) * 2.5f, 0.35f, static_cast<float>(i / 3) * 5.f - 20.f}, Vec3{0.5f, 0.7f, 0.5f}, orange);
    for (int i = 0; i < 6; ++i)
      Add("Ramp", Vec3{i % 2 ? 3.5f : -3.5f, 0.4f, static_cast<float>(i) * 9.f - 10.f}, Vec3{2.5f, 0.8f, 4.f}, yellow);
    for (int i = 0; i < 20; ++i)  // lamp posts
      Add("Cylinder", Vec3{i % 2 ? 9.f : -9.f, 2.f, static_cast<float>(i / 2) * 8.f - 30.f}, Vec3{0.25f, 4.f, 0.25f}, grey);
    for (int c = 0; c < 4; ++c) {  // parked cars: body, cabin, four wheels
      GameObject* car = Add("Box", Vec3{-4.5f + static_cast<float>(c) * 3.f, 0.65f, 56.f}, Vec3{1.8f, 0.7f, 4.f}, c % 2 ? blue : red);
      Add("Box", Vec3{0.f, 0.85f, -0.1f}, Vec3{0.85f, 0.9f, 0.5f}, white, 0.f, car);
      for (int w = 0; w < 4; ++w)
        Add("Wheel", Vec3{w % 2 ? 0.5f : -0.5f, -0.45f, w < 2 ? 0.32f : -0.32f}, Vec3{0.4f / 1.8f, 0.7f / 0.7f, 0.7f / 4.f}, Color{1.f}, 0.f, car);
    }
    GameObject* cam = engine->CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().localPosition = Vec3{0.f, 9.f, -38.f};
    cam->transform().SetLocalEulerAngles(Vec3{14.f, 0.f, 0.f});
    cam->AddComponent<Camera>();
    engine->RunFrames(2);
    if (const char* shot = std::getenv("CURBSIDE_BENCH_SCREENSHOT")) {
      Bitmap image;
      std::string why;
      if (render->CaptureFrame(image) && WritePng(image, shot, why)) std::printf("course drawn to %s\n", shot);
    }
  }
};

Course& TheCourse() {
  static Course course;
  return course;
}

void Counters(benchmark::State& state, const Course& c) {
  const FrameStats& s = c.render->lastFrameStats();
  state.counters["objects"] = c.objects;
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["triangles"] = s.triangles;
}

// One whole engine frame with rendering and buffer swap, as the game runs it.
void BM_RenderFrame(benchmark::State& state) {
  Course& c = TheCourse();
  if (!c.render) return state.SkipWithError(("no GL window: " + c.error).c_str());
  for (auto _ : state) c.engine->RunFrame();
  Counters(state, c);
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same, waiting for the GPU (here: Mesa's software rasteriser threads) to finish each frame.
void BM_RenderFrameFinished(benchmark::State& state) {
  Course& c = TheCourse();
  if (!c.render) return state.SkipWithError(("no GL window: " + c.error).c_str());
  for (auto _ : state) {
    c.engine->RunFrame();
    glFinish();
  }
  Counters(state, c);
}
BENCHMARK(BM_RenderFrameFinished)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Only the CPU side: gathering, culling and batching the 150 renderers.
void BM_BuildDrawList(benchmark::State& state) {
  Course& c = TheCourse();
  if (!c.render) return state.SkipWithError(("no GL window: " + c.error).c_str());
  Camera* cam = Camera::main();
  DrawList list;
  for (auto _ : state) {
    list.Build(cam->projectionMatrix() * cam->viewMatrix(), cam->transform().position());
    benchmark::DoNotOptimize(list.instances().data());
  }
  state.counters["batches"] = static_cast<double>(list.opaque().size() + list.blended().size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

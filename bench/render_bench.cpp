// Rendering a course of 150 objects: draw calls and CPU time per frame, without
// and with the in-level user interface over it (about 60 elements and their text).
// Uses SDL's offscreen driver (EGL) unless SDL_VIDEODRIVER names another (x11 under xvfb-run).
// CURBSIDE_BENCH_SCREENSHOT=FILE.png writes the course as drawn, and FILE.png with "-ui"
// before the extension the course under its interface.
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
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui_render/font.h"
#include "platform/ui_render/glyph_cache.h"
#include "platform/ui_render/ui_batcher.h"
#include "platform/ui_render/ui_render_pass.h"

namespace {

using namespace cb;

// The scene that the benchmarks share. When the window or the renderer cannot be made, the
// constructor returns early with `render` null and the reason in `error`, so each benchmark tests
// `render` first. Members are destroyed in reverse order, so the interface pass, renderer and
// engine go before the window they draw to: keep the order of these declarations.
struct Course {
  std::unique_ptr<Window> window;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<RenderSystem> render;
  std::unique_ptr<UiRenderPass> ui;
  Canvas* hud = nullptr;
  int objects = 0;
  int uiElements = 0;
  std::string error;

  // Makes one drawn object, named after its mesh, and counts it for the "objects" counter.
  // Position and scale are local, so under a parent they are in units of the parent's scale.
  GameObject* Add(const char* mesh, const Vec3& at, const Vec3& scale, const Color& color, float yaw = 0.f,
                  GameObject* parent = nullptr) {
    GameObject* g = engine->CreateObject(mesh, parent);
    g->transform().SetLocalPosition(at);
    g->transform().SetLocalScale(scale);
    g->transform().SetLocalEulerAngles(Vec3{0.f, yaw, 0.f});
    g->AddComponent<MeshRenderer>(MeshLibrary::Get(mesh), color);
    ++objects;
    return g;
  }

  Course() {
    WindowOptions o;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // Set only when the variable is missing or empty; otherwise the options are left alone and the
    // driver named there is used.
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
    // The system takes over the renderer, but the engine and the pass list below get plain
    // pointers; ownership stays with this struct.
    render = std::make_unique<RenderSystem>(std::move(gl));
    engine->AddSystem(render.get());
    RenderSettings::SetSkybox("skybox1");

    const Color asphalt{0.36f, 0.37f, 0.4f, 1.f}, white{0.95f, 0.95f, 0.92f, 1.f}, yellow{1.f, 0.82f, 0.2f, 1.f},
        red{0.92f, 0.2f, 0.16f, 1.f}, orange{1.f, 0.5f, 0.1f, 1.f}, blue{0.2f, 0.45f, 0.95f, 1.f},
        grey{0.7f, 0.72f, 0.75f, 1.f};
    Add("Plane", Vec3{0.f}, Vec3{80.f, 1.f, 160.f}, asphalt);
    // Indices 0 to 19 are dashes up the middle, z from -30 to 46; 20 to 28 are nine bay lines at z
    // 52, x from -6 to 6. The height of 0.01 keeps them from flickering against the ground at 0.
    for (int i = 0; i < 29; ++i)  // lane dashes and the bay lines
      Add("Plane",
          Vec3{i < 20 ? 0.f : -6.f + static_cast<float>(i - 20) * 1.5f, 0.01f,
               i < 20 ? static_cast<float>(i) * 4.f - 30.f : 52.f},
          i < 20 ? Vec3{0.2f, 1.f, 2.f} : Vec3{0.15f, 1.f, 5.f}, i < 20 ? white : yellow);
    // The lowest bit picks the side, and each pair shares a z and a colour: i = 5 stands at x 7, z
    // 2 * 4 - 30 = -22, and is red because 5 % 4 is 1.
    for (int i = 0; i < 40; ++i)  // barriers along both sides
      Add("Box", Vec3{i % 2 ? 7.f : -7.f, 0.5f, static_cast<float>(i / 2) * 4.f - 30.f}, Vec3{0.6f, 1.f, 3.f},
          i % 4 < 2 ? red : white);
    // Ten rows of three, 5 apart: i = 7 is the middle cone of the third row, at x 0 and z -10.
    for (int i = 0; i < 30; ++i)  // cones marking a slalom
      Add("Cone", Vec3{(i % 3 - 1) * 2.5f, 0.35f, static_cast<float>(i / 3) * 5.f - 20.f}, Vec3{0.5f, 0.7f, 0.5f},
          orange);
    for (int i = 0; i < 6; ++i)
      Add("Ramp", Vec3{i % 2 ? 3.5f : -3.5f, 0.4f, static_cast<float>(i) * 9.f - 10.f}, Vec3{2.5f, 0.8f, 4.f}, yellow);
    for (int i = 0; i < 20; ++i)  // lamp posts
      Add("Cylinder", Vec3{i % 2 ? 9.f : -9.f, 2.f, static_cast<float>(i / 2) * 8.f - 30.f}, Vec3{0.25f, 4.f, 0.25f},
          grey);
    // Six objects a car, 24 in all. With the ground and the 29, 40, 30, 6 and 20 objects above,
    // that makes the 150 of the course; a change to any loop changes what the figures stand for.
    for (int c = 0; c < 4; ++c) {  // parked cars: body, cabin, four wheels
      GameObject* car =
          Add("Box", Vec3{-4.5f + static_cast<float>(c) * 3.f, 0.65f, 56.f}, Vec3{1.8f, 0.7f, 4.f}, c % 2 ? blue : red);
      Add("Box", Vec3{0.f, 0.85f, -0.1f}, Vec3{0.85f, 0.9f, 0.5f}, white, 0.f, car);
      // A wheel inherits the body's scale of (1.8, 0.7, 4), so its own is divided by it to come
      // out 0.4 wide and 0.7 across. Its offsets are fractions of the body too: 0.5 is 0.9 to the
      // side, 0.32 is 1.28 along.
      for (int w = 0; w < 4; ++w)
        Add("Wheel", Vec3{w % 2 ? 0.5f : -0.5f, -0.45f, w < 2 ? 0.32f : -0.32f},
            Vec3{0.4f / 1.8f, 0.7f / 0.7f, 0.7f / 4.f}, Color{1.f}, 0.f, car);
    }
    // Needs the engine, and leaves the interface hidden, so the frames run below draw the world
    // alone.
    BuildHud();
    GameObject* cam = engine->CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetLocalPosition(Vec3{0.f, 9.f, -38.f});
    cam->transform().SetLocalEulerAngles(Vec3{14.f, 0.f, 0.f});
    cam->AddComponent<Camera>();
    ui = UiRenderPass::Create(window->isGles(), error);
    if (!ui) return;
    render->AddPass(ui.get(), UiRenderPass::kOrder);
    // Run here so that the work of the first frames falls outside the timed loops.
    engine->RunFrames(2);
    if (const char* shot = std::getenv("CURBSIDE_BENCH_SCREENSHOT")) {
      Bitmap image;
      std::string why;
      if (render->CaptureFrame(image) && WritePng(image, shot, why)) std::printf("course drawn to %s\n", shot);
      // The interface is shown for the second picture only and hidden again afterwards, so asking
      // for screenshots does not change what the world-only benchmarks measure.
      hud->SetEnabled(true);
      engine->RunFrames(2);
      std::string withUi = shot;
      // Puts the suffix before the extension: "shot.png" becomes "shot-ui.png", and a name without
      // a dot gets it at the end.
      const auto dot = withUi.rfind('.');
      withUi.insert(dot == std::string::npos ? withUi.size() : dot, "-ui");
      if (render->CaptureFrame(image) && WritePng(image, withUi, why))
        std::printf("course and interface drawn to %s\n", withUi.c_str());
      hud->SetEnabled(false);
    }
  }
  ~Course() {
    // Runs before any member is destroyed, so the renderer drops its pointer while the pass still
    // exists. Either may be null after a failed start.
    if (render && ui) render->RemovePass(ui.get());
  }

  // Both anchors are the same point of the parent, so the size is fixed and does not stretch with
  // the parent; `at` is the offset from that point.
  RectTransform* Rect(GameObject* parent, const char* name, Vec2 anchor, Vec2 size, Vec2 at) {
    auto* rt = engine->CreateObject(name, parent)->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return rt;
  }
  Image* Img(GameObject* parent, const char* name, Vec2 anchor, Vec2 size, Vec2 at, const Color& c,
             const char* sprite = "") {
    Image* i = Rect(parent, name, anchor, size, at)->gameObject().AddComponent<Image>();
    i->color = c;
    i->sprite = sprite;
    ++uiElements;
    return i;
  }
  Text* Label(GameObject* parent, const char* text, Vec2 anchor, Vec2 size, Vec2 at, int fontSize, const Color& c) {
    Text* t = Rect(parent, "Label", anchor, size, at)->gameObject().AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = c;
    ++uiElements;
    return t;
  }

  // The in-level interface: pedals, steering, gear lever, timer, coins, stars, gauge, buttons.
  void BuildHud() {
    // Everything below hangs under this one canvas, so enabling or disabling `hud` shows or hides
    // the whole interface: 57 images and labels.
    GameObject* canvas = engine->CreateObject("HUD");
    hud = canvas->AddComponent<Canvas>();
    hud->sortingOrder = 1;
    const Color white{1.f}, dark{0.08f, 0.1f, 0.14f, 0.7f}, green{0.2f, 0.8f, 0.3f, 1.f}, red{0.9f, 0.2f, 0.2f, 1.f},
        gold{1.f, 0.8f, 0.15f, 1.f}, grey{0.75f, 0.78f, 0.82f, 1.f}, blue{0.2f, 0.5f, 1.f, 1.f};
    // Anchors are fractions of the parent, x from left to right and y from bottom to top, so an
    // element at the right or top edge needs a negative offset to lie inside.
    const Vec2 bl{0.f, 0.f}, br{1.f, 0.f}, tl{0.f, 1.f}, tr{1.f, 1.f}, top{0.5f, 1.f}, right{1.f, 0.5f};
    // Pedals and their labels.
    for (int k = 0; k < 2; ++k) {
      // The brake is centred 290 from the right edge and the gas 110; at 150 wide that leaves a
      // gap of 30 between them.
      Image* pedal = Img(canvas, k ? "Gas" : "Brake", br, {150.f, 220.f}, {k ? -110.f : -290.f, 140.f}, k ? green : red,
                         "RoundedRect");
      pedal->gameObject().AddComponent<Button>();
      Img(&pedal->gameObject(), "Icon", {0.5f, 0.5f}, {80.f, 80.f}, {0.f, 20.f}, white, "ArrowUp");
      Label(&pedal->gameObject(), k ? "GAS" : "BRAKE", {0.5f, 0.f}, {150.f, 50.f}, {0.f, 30.f}, 28, white);
    }
    // Steering buttons.
    for (int k = 0; k < 2; ++k) {
      Image* b = Img(canvas, k ? "Right" : "Left", bl, {150.f, 150.f}, {k ? 280.f : 110.f, 110.f}, dark, "Circle");
      b->gameObject().AddComponent<Button>();
      Img(&b->gameObject(), "Arrow", {0.5f, 0.5f}, {90.f, 90.f}, {0.f, 0.f}, white, k ? "ArrowRight" : "ArrowLeft");
    }
    // Gear lever: a slot and four gears.
    Image* lever = Img(canvas, "Gear", right, {100.f, 285.f}, {-70.f, 35.f}, dark, "RoundedRect");
    const char* gears[] = {"P", "R", "N", "D"};
    for (int g = 0; g < 4; ++g) {
      // Gears hang from the top of the slot, 66 apart and 56 high, so 10 lies between them. The
      // last one, centred at -238, ends at -266, inside the slot's 285.
      Image* b = Img(&lever->gameObject(), gears[g], {0.5f, 1.f}, {76.f, 56.f},
                     {0.f, -40.f - 66.f * static_cast<float>(g)}, g == 0 ? gold : grey, "RoundedRect");
      // N alone cannot be pressed, so the interface also holds a button in its disabled state.
      b->gameObject().AddComponent<Button>()->interactable = g != 2;
      Label(&b->gameObject(), gears[g], {0.5f, 0.5f}, {76.f, 56.f}, {0.f, 0.f}, 34, Color{0.1f, 0.1f, 0.1f, 1.f});
    }
    // Top bar: timer, level, coins, stars, pause and camera buttons.
    Img(canvas, "TopBar", top, {700.f, 90.f}, {0.f, -55.f}, dark, "RoundedRect");
    Label(canvas, "00:42", top, {200.f, 80.f}, {0.f, -55.f}, 52, white);
    Label(canvas, "<b>Level 12</b>", tl, {300.f, 60.f}, {200.f, -45.f}, 34, white);
    Img(canvas, "CoinIcon", tr, {56.f, 56.f}, {-300.f, -50.f}, gold, "Circle");
    Label(canvas, "12 480", tr, {200.f, 60.f}, {-165.f, -50.f}, 34, white)->alignment = TextAnchor::MiddleLeft;
    for (int k = 0; k < 3; ++k)
      Img(canvas, "Star", top, {54.f, 54.f}, {-260.f + 50.f * static_cast<float>(k), -55.f}, k < 2 ? gold : grey,
          "Star");
    for (int k = 0; k < 2; ++k) {
      Image* b = Img(canvas, k ? "Camera" : "Pause", tr, {80.f, 80.f}, {-60.f - 95.f * static_cast<float>(k), -140.f},
                     dark, "Circle");
      b->gameObject().AddComponent<Button>();
      Img(&b->gameObject(), "Glyph", {0.5f, 0.5f}, {44.f, 44.f}, {0.f, 0.f}, white, k ? "Ring" : "RoundedRect");
    }
    // Parking gauge: a ring and its radial fill, the percentage in the middle.
    Img(canvas, "GaugeBack", {0.5f, 0.5f}, {160.f, 160.f}, {0.f, 120.f}, Color{0.f, 0.f, 0.f, 0.4f}, "Circle");
    Image* gauge = Img(canvas, "Gauge", {0.5f, 0.5f}, {150.f, 150.f}, {0.f, 120.f}, green, "Ring");
    gauge->fillMethod = FillMethod::Radial;
    // Nothing links the fill to the "62%" label below; change both together.
    gauge->fillAmount = 0.62f;
    Label(canvas, "62%", {0.5f, 0.5f}, {150.f, 60.f}, {0.f, 120.f}, 40, white);
    // Progress bar along the bottom and a hint panel.
    Img(canvas, "BarBack", {0.5f, 0.f}, {500.f, 24.f}, {0.f, 30.f}, dark, "RoundedRect");
    // Smaller than its back by 10 and 8, which leaves a border of 5 at the ends and 4 above and
    // below.
    Image* bar = Img(canvas, "Bar", {0.5f, 0.f}, {490.f, 16.f}, {0.f, 30.f}, blue);
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0.4f;
    GameObject* hint =
        &Img(canvas, "Hint", {0.5f, 0.5f}, {560.f, 120.f}, {0.f, -120.f}, dark, "RoundedRect")->gameObject();
    hint->AddComponent<CanvasGroup>()->alpha = 0.85f;
    // This text takes in colour and bold tags and an apostrophe outside ASCII, in a panel faded as
    // a group, none of which the plain labels do.
    Label(hint,
          "Park inside the <color=#ffcc33>yellow</color> bay and move the lever to <b>P</b>. Don’t touch the cones!",
          {0.5f, 0.5f}, {520.f, 110.f}, {0.f, 0.f}, 26, white);
    // A row of small pickups counters and a minimap with markers.
    for (int k = 0; k < 6; ++k) {
      Img(canvas, "Slot", tl, {48.f, 48.f}, {50.f + 56.f * static_cast<float>(k), -120.f}, dark, "RoundedRect");
      Img(canvas, "Pick", tl, {30.f, 30.f}, {50.f + 56.f * static_cast<float>(k), -120.f}, k % 2 ? gold : blue,
          "Circle");
    }
    Image* map = Img(canvas, "Map", tl, {180.f, 180.f}, {110.f, -260.f}, dark, "RoundedRect");
    // Markers run diagonally from (-60, 40) to (60, -40), within the map's 180 by 180.
    for (int k = 0; k < 6; ++k)
      Img(&map->gameObject(), "Marker", {0.5f, 0.5f}, {18.f, 18.f},
          {-60.f + 24.f * static_cast<float>(k), 40.f - 16.f * static_cast<float>(k)}, k == 0 ? red : white, "Circle");
    hud->SetEnabled(false);  // the world-only benchmarks draw without it
  }
};

// Built on the first call, so the window opens only once a benchmark asks for it. Later benchmarks
// and repetitions get the same course in the state the last one left it.
Course& TheCourse() {
  static Course course;
  return course;
}

void Counters(benchmark::State& state, const Course& c) {
  const FrameStats& s = c.render->lastFrameStats();
  state.counters["objects"] = c.objects;
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["triangles"] = s.triangles;
  // Read while the interface is still on: callers that use HudOn call this before it goes out of
  // scope.
  if (c.hud->enabled()) {
    state.counters["ui_elements"] = c.ui->batcher().elementCount();
    state.counters["ui_glyphs"] = c.ui->batcher().glyphCount();
    state.counters["ui_draw_calls"] = c.ui->drawCalls();
  }
}

// Shows the interface for the length of one benchmark.
struct HudOn {
  Course& c;
  explicit HudOn(Course& course) : c(course) { c.hud->SetEnabled(true); }
  ~HudOn() { c.hud->SetEnabled(false); }
};

// One whole engine frame with rendering and buffer swap, as the game runs it.
void BM_RenderFrame(benchmark::State& state) {
  Course& c = TheCourse();
  // `hud` and the pass are null as well after this failure, so the test has to come before
  // anything else touches the course.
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
    // Blocks until the GL commands issued so far are complete. Without it a frame can count as
    // done with drawing still queued; the gap to BM_RenderFrame shows that share.
    glFinish();
  }
  Counters(state, c);
}
BENCHMARK(BM_RenderFrameFinished)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The course with the in-level interface over it, as the game draws a level.
void BM_RenderFrameWithUi(benchmark::State& state) {
  Course& c = TheCourse();
  if (!c.render) return state.SkipWithError(("no GL window: " + c.error).c_str());
  // Declared after the test above because it uses `hud` at once; it hides the interface again on
  // return, after the counters are read.
  HudOn on(c);
  for (auto _ : state) c.engine->RunFrame();
  Counters(state, c);
}
BENCHMARK(BM_RenderFrameWithUi)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Only the CPU side of the interface: laying the canvases out and batching their triangles.
void BM_UiLayoutAndBatch(benchmark::State& state) {
  Course& c = TheCourse();
  if (!c.render) return state.SkipWithError(("no GL window: " + c.error).c_str());
  HudOn on(c);
  // Atlas, glyphs and batcher are the benchmark's own, separate from those of the course's pass.
  // Each is declared after what it is built on, so it is also destroyed before it.
  UiAtlas atlas;
  std::string why;
  auto font = Font::Open(Font::FindDefaultPath(), why);
  if (!font) return state.SkipWithError(("no font: " + why).c_str());
  GlyphCache glyphs(*font, atlas);
  UiBatcher batcher(atlas, &glyphs);
  UiLayout layout;
  for (auto _ : state) {
    // Build is given a size but no canvas, so it finds the course's own; that is why the interface
    // must be enabled though no engine frame runs here.
    layout.Build(Vec2{1280.f, 720.f});
    batcher.Build(layout);
    // Keeps the compiler from dropping work whose result is otherwise unused inside the loop.
    benchmark::DoNotOptimize(batcher.vertices().data());
  }
  state.counters["ui_nodes"] = static_cast<double>(layout.nodes().size());
  state.counters["ui_elements"] = batcher.elementCount();
  state.counters["ui_vertices"] = static_cast<double>(batcher.vertices().size());
  state.counters["ui_batches"] = static_cast<double>(batcher.batches().size());
}
BENCHMARK(BM_UiLayoutAndBatch)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Only the CPU side: gathering, culling and batching the 150 renderers.
void BM_BuildDrawList(benchmark::State& state) {
  Course& c = TheCourse();
  if (!c.render) return state.SkipWithError(("no GL window: " + c.error).c_str());
  Camera* cam = Camera::main();
  DrawList list;
  for (auto _ : state) {
    // No engine frame runs in this loop, so camera and objects stand still and each pass gathers
    // the same scene.
    list.Build(cam->projectionMatrix() * cam->viewMatrix(), cam->transform().position());
    benchmark::DoNotOptimize(list.instances().data());
  }
  state.counters["batches"] = static_cast<double>(list.opaque().size() + list.blended().size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

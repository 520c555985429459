/*
 * Draws user interface through the whole render path into an offscreen window and checks single
 * pixels of the captured frame. The fixture opens the window, builds a renderer, a render system
 * and the UI pass on top of it, and takes them down in the opposite order. Tests create canvases
 * and widgets, run frames, call CaptureFrame and compare colours at points worked out from the
 * layout. Every test runs once for desktop OpenGL and once for OpenGL ES, and skips where the
 * machine lacks that context.
 */
#include "platform/ui_render/ui_render_pass.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace cb {
namespace {

// A screen of user interface drawn offscreen at half the reference size (one UI unit is
// half a pixel), on desktop OpenGL and on OpenGL ES 3.0.
class UiRenderPassTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    log::SetEcho(false);
    WindowOptions options;
    options.width = 640;
    options.height = 360;
    options.preferGles = GetParam();
    // A driver named in the environment wins, so the tests can also be run on a visible display.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || !*driver) options.videoDriver = "offscreen";
    WindowError error;
    window = Window::Open(options, error);
    if (!window) {
      std::printf("no OpenGL context on this machine: %s\n", error.message.c_str());
      // Skipping returns from SetUp and leaves render and ui null; TearDown still runs, so it has
      // to cope with that.
      GTEST_SKIP() << "no OpenGL context on this machine: " << error.message;
    }
    // The preference is no guarantee: the window may open with the other kind of context, and
    // testing that would repeat the other run under the wrong name.
    if (window->isGles() != GetParam())
      GTEST_SKIP() << "this machine has no " << (GetParam() ? "OpenGL ES 3.0" : "OpenGL 3.3");
    std::string why;
    auto gl = GlRenderer::Create(*window, why);
    ASSERT_TRUE(gl) << why;
    render = std::make_unique<RenderSystem>(std::move(gl));
    engine.AddSystem(render.get());
    ui = UiRenderPass::Create(window->isGles(), why);
    ASSERT_TRUE(ui) << why;
    // The render system gets a raw pointer; the fixture keeps ownership of the pass.
    render->AddPass(ui.get(), UiRenderPass::kOrder);
  }
  void TearDown() override {
    // The pass is taken out of the render system before it is destroyed, so no pointer to it is
    // left behind. Both go while the window, and with it the GL context, is still open.
    if (render && ui) render->RemovePass(ui.get());
    ui.reset();
    render.reset();
    log::SetEcho(true);
  }

  GameObject* NewCanvas(const char* name, int order) {
    GameObject* g = engine.CreateObject(name);
    g->AddComponent<Canvas>()->sortingOrder = order;
    return g;
  }
  // Both anchor corners get the same point, so the rect does not stretch; `at` runs from that
  // point to the pivot. Equal anchor and pivot therefore make `at` a margin: the red corner image,
  // at (-20, -20) from the top right, covers units 1060..1260 by 600..700.
  RectTransform* Rect(GameObject* parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 at) {
    auto* rt = engine.CreateObject(name, parent)->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return rt;
  }
  Image* Picture(GameObject* parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 at, Color c) {
    auto* img = Rect(parent, name, anchor, pivot, size, at)->gameObject().AddComponent<Image>();
    img->color = c;
    return img;
  }

  std::unique_ptr<Window> window;  // outlives the renderer and the pass
  Engine engine;
  std::unique_ptr<RenderSystem> render;
  std::unique_ptr<UiRenderPass> ui;
};

// Compares red, green and blue and leaves alpha out; the tolerance absorbs rounding to the 8-bit
// steps of a picture.
void ExpectColor(const Color& actual, const Color& expected, const char* what) {
  for (int k = 0; k < 3; ++k)
    EXPECT_NEAR(actual[k], expected[k], 0.03f)
        << what << ", channel " << k << ": got (" << actual.r << ", " << actual.g << ", " << actual.b << ")";
}

TEST_P(UiRenderPassTest, CanvasesImagesFillsGroupsAndTextLandWhereTheLayoutPutsThem) {
  const Color red{0.9f, 0.1f, 0.1f, 1.f}, green{0.1f, 0.8f, 0.2f, 1.f}, yellow{1.f, 0.85f, 0.1f, 1.f};
  const Color blue{0.1f, 0.3f, 0.95f, 1.f}, magenta{0.9f, 0.1f, 0.9f, 1.f};
  // Made first, drawn last: sorting order, not creation, puts a canvas in front.
  GameObject* front = NewCanvas("Front", 5);
  Picture(front, "FrontCard", {1.f, 0.f}, {1.f, 0.f}, {200.f, 100.f}, {-20.f, 20.f}, blue);

  GameObject* hud = NewCanvas("Hud", 0);
  Picture(hud, "Corner", {1.f, 1.f}, {1.f, 1.f}, {200.f, 100.f}, {-20.f, -20.f}, red);
  Image* gauge = Picture(hud, "Gauge", {0.f, 0.f}, {0.f, 0.f}, {400.f, 80.f}, {40.f, 40.f}, green);
  gauge->fillMethod = FillMethod::Horizontal;
  gauge->fillAmount = 0.5f;
  Image* tracked = Picture(hud, "Tracked", {0.f, 0.5f}, {0.f, 0.5f}, {200.f, 40.f}, {40.f, -150.f}, green);
  tracked->fillMethod = FillMethod::Horizontal;
  tracked->fillAmount = 0.25f;
  tracked->trackColor = red;
  Image* dial = Picture(hud, "Dial", {0.f, 1.f}, {0.f, 1.f}, {160.f, 160.f}, {40.f, -40.f}, yellow);
  dial->fillMethod = FillMethod::Radial;
  dial->fillAmount = 0.25f;
  // Lies exactly under FrontCard on the other canvas, so the colour of one pixel there tells which
  // canvas was drawn last.
  Picture(hud, "BackCard", {1.f, 0.f}, {1.f, 0.f}, {200.f, 100.f}, {-20.f, 20.f}, magenta);
  RectTransform* group = Rect(hud, "Faded", {0.f, 0.f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
  // The size delta stays zero, so the group is as large as the canvas and its child's anchors act
  // as if set on the canvas.
  group->SetAnchors({0.f, 0.f}, {1.f, 1.f});  // stretched over the canvas
  group->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  Picture(&group->gameObject(), "Half", {0.5f, 0.f}, {0.5f, 0.f}, {100.f, 60.f}, {0.f, 20.f}, Color{1.f});
  Picture(hud, "Locked", {0.5f, 1.f}, {0.5f, 1.f}, {100.f, 60.f}, {0.f, -20.f}, blue)
      ->gameObject()
      .AddComponent<Button>()
      ->interactable = false;
  Text* label =
      Rect(hud, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000.f, 120.f}, {0.f, 0.f})->gameObject().AddComponent<Text>();
  label->text = "Parking\u2019s <color=#ffcc00>ready</color>";
  label->fontSize = 60;
  label->color = Color{1.f};

  engine.RunFrames(2);
  Bitmap image;
  ASSERT_TRUE(render->CaptureFrame(image));
  ASSERT_EQ(image.width, 640);
  // The two contexts write to different names, so one run does not overwrite the other's
  // screenshot.
  const std::string path = (std::filesystem::path(::testing::TempDir()) /
                            (GetParam() ? "curbside_ui_test_gles.png" : "curbside_ui_test.png"))
                               .string();
  std::string error;
  ASSERT_TRUE(WritePng(image, path, error)) << error;
  std::printf("screenshot: %s\n", path.c_str());

  // At 640 x 360 one UI unit is half a pixel; pixels count from the top-left.
  ExpectColor(image.At(580, 35), red, "top-right corner image");
  // The corner image covers x 530..630 and y 10..60 in pixels, so 634 falls in its 10-pixel
  // margin.
  ExpectColor(image.At(634, 35), Color{0.f}, "the margin right of it");
  // The gauge covers x 20..220 and is filled up to 120: 70 is inside the fill, 170 beyond it.
  ExpectColor(image.At(70, 320), green, "filled half of the gauge");
  ExpectColor(image.At(170, 320), Color{0.f}, "empty half of the gauge");
  // This gauge covers x 20..120, and a quarter of it ends at 45, so 28 is fill, 100 is track and
  // 125 is past both.
  ExpectColor(image.At(28, 255), green, "filled quarter of the gauge with a track");
  ExpectColor(image.At(100, 255), red, "the track where that gauge is empty");
  ExpectColor(image.At(125, 255), Color{0.f}, "past the end of the track");
  // The dial's centre is pixel (60, 60). The fill starts at the top and runs clockwise, so a
  // quarter covers just the top right.
  ExpectColor(image.At(75, 45), yellow, "the dial's first quarter (top right)");
  ExpectColor(image.At(45, 45), Color{0.f}, "the dial's last quarter (top left)");
  ExpectColor(image.At(75, 75), Color{0.f}, "the dial's second quarter (bottom right)");
  ExpectColor(image.At(580, 325), blue, "the front canvas over the back one");
  // White at half alpha over a black background gives 0.5.
  ExpectColor(image.At(320, 335), Color{0.5f}, "white at canvas-group alpha 0.5");
  const Color locked = image.At(320, 25);
  // Undimmed, this blue has 0.95 - 0.1 = 0.85 between its blue and red channels; greying has to
  // bring them closer together.
  EXPECT_LT(locked.b - locked.r, 0.45f) << "a button that is not interactable is greyed";
  EXPECT_LT(locked.b, 0.9f);

  // The label: white letters on the left, the rich-text run in yellow on the right, nothing above.
  int white = 0, gold = 0, above = 0;
  // The label's box in pixels: 1000 x 120 units around the centre is x 70..570, y 150..210. Letter
  // edges are blended, so the test counts pixels near the pure colours instead of probing single
  // points.
  for (int y = 150; y < 210; ++y)
    for (int x = 70; x < 570; ++x) {
      const Color c = image.At(x, y);
      if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) white += x < 320 ? 1 : 0;
      // The tag's colour is about (1, 0.8, 0); the upper bound on green keeps white out and the
      // lower one keeps red out.
      if (c.r > 0.9f && c.g > 0.7f && c.g < 0.95f && c.b < 0.3f) gold += x > 320 ? 1 : 0;
    }
  for (int y = 110; y < 140; ++y)
    for (int x = 70; x < 570; ++x) above += image.At(x, y).r > 0.2f ? 1 : 0;
  EXPECT_GT(white, 300);
  EXPECT_GT(gold, 200);
  EXPECT_EQ(above, 0);
  ASSERT_TRUE(ui->hasFont());
  // Nine for the first word with its apostrophe and five for "ready"; the space adds no glyph.
  EXPECT_EQ(ui->batcher().glyphCount(), 14);  // every letter and the typographic apostrophe drawn
  EXPECT_EQ(ui->drawCalls(), 1) << "one atlas page, one draw call";
}

TEST_P(UiRenderPassTest, ABackdropCoversTheScreenAndFadesInWithItsImagesScale) {
  const Color blue{0.1f, 0.3f, 0.95f, 1.f};
  GameObject* canvas = NewCanvas("Pages", 0);
  RectTransform* page = Rect(canvas, "Page", {0.5f, 0.5f}, {0.5f, 0.5f}, {400.f, 200.f}, {0.f, 0.f});
  // The box fills its page, pixels 220..420 by 130..230, so the corners probed below can show
  // nothing but the backdrop.
  Image* box = Picture(&page->gameObject(), "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {400.f, 200.f}, {0.f, 0.f}, blue);
  box->backdrop = Color{1.f};
  struct Case {
    float scale;
    Color corner;  // far outside the box
  };
  // The backdrop's alpha follows the scale up to 1 and is held there: 0.5 gives half white over
  // black, while an overshoot to 1.2 looks the same as 1.
  for (const Case& c :
       {Case{0.f, Color{0.f}}, Case{0.5f, Color{0.5f}}, Case{1.f, Color{1.f}}, Case{1.2f, Color{1.f}}}) {
    SCOPED_TRACE(c.scale);
    // The scale is set on the parent page, so the backdrop has to follow the scale the box
    // inherits, not just its own.
    page->transform().SetLocalScale(Vec3{c.scale, c.scale, 1.f});
    engine.RunFrames(1);
    Bitmap image;
    ASSERT_TRUE(render->CaptureFrame(image));
    ExpectColor(image.At(5, 5), c.corner, "top-left corner");
    ExpectColor(image.At(634, 354), c.corner, "bottom-right corner");
    // The box shrinks but does not fade: at scale 0.5 its centre is still full blue. At zero
    // neither box nor backdrop is drawn.
    ExpectColor(image.At(320, 180), c.scale > 0.f ? blue : Color{0.f}, "the box, over its backdrop");
  }
}

// The parameter is what GetParam returns in SetUp: true asks for OpenGL ES. The lambda turns it
// into a readable suffix for the test name.
INSTANTIATE_TEST_SUITE_P(Contexts, UiRenderPassTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return std::string(p.param ? "Gles" : "Desktop");
                         });

}  // namespace
}  // namespace cb

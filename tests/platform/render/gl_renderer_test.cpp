/*
 * Draws a small scene with a real OpenGL context and compares single pixels of the captured
 * picture with colours worked out on the CPU. Lit repeats the world shader's arithmetic, so a
 * change to the shader's lighting or tone mapping has to be made there too. The fixture opens the
 * window, then makes the renderer, then the scene. A test changes settings or objects, captures a
 * frame, and uses PixelOf to find where a world point landed or RayHeight to find which part of
 * the sky a pixel shows. Draw counts from the frame statistics show which passes ran.
 */
#include "platform/render/gl_renderer.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "platform/render/window.h"

namespace cb {
namespace {

constexpr Color kRed{0.9f, 0.1f, 0.08f, 1.f};
constexpr Color kGround{0.45f, 0.6f, 0.4f, 1.f};

// The shading the world shader gives a matt face of colour `c` with normal `n` in the sun:
// lit in linear colour by the sun and the sky's ambient, tone-mapped, shown in sRGB.
Color Lit(const Color& c, const Vec3& n) {
  // A plain 2.2 power on the way in, while the way out below uses the piecewise sRGB curve; 0.5
  // becomes about 0.218. Vec3 drops the alpha.
  auto linear = [](const Color& k) { return glm::pow(Vec3{k}, Vec3{2.2f}); };
  // lightDirection is the way the light travels, so it is negated to point at the sun. A face
  // turned away is held at 0 and keeps only the ambient.
  const float sun = std::max(glm::dot(n, -RenderSettings::lightDirection), 0.f);
  const Vec3 sky = linear(RenderSettings::ambientLight) * 0.5f, ground = linear(RenderSettings::skybox().ground) * 0.3f;
  // Blends by how far the face looks up: kUp gives 1, all sky; a wall gives 0.5, half of each; a
  // face looking down gives 0, all ground.
  const Vec3 ambient = glm::mix(ground, sky, n.y * 0.5f + 0.5f);
  const Vec3 x = linear(c) * (ambient + linear(RenderSettings::lightColor) * 1.9f * sun);
  // Filmic curve that squeezes bright values below white: 1 gives 2.54 / 3.16, about 0.80. Very
  // large values approach 2.51 / 2.43, just over 1, hence the clamp.
  const Vec3 mapped = glm::clamp((x * (2.51f * x + 0.03f)) / (x * (2.43f * x + 0.59f) + 0.14f), 0.f, 1.f);
  Vec3 shown;
  // The sRGB curve is straight near black and a power above it; a mapped value of 0.5 is shown as
  // about 0.735.
  for (int k = 0; k < 3; ++k)
    shown[k] = mapped[k] <= 0.0031308f ? mapped[k] * 12.92f : 1.055f * std::pow(mapped[k], 1.f / 2.4f) - 0.055f;
  return Color{shown, 1.f};
}

// Compares red, green and blue but not alpha. The tolerance is about 6 steps of an 8-bit channel,
// room for rounding and small driver differences.
void ExpectColor(const Color& actual, const Color& expected, const char* what) {
  for (int k = 0; k < 3; ++k)
    EXPECT_NEAR(actual[k], expected[k], 0.025f)
        << what << ", channel " << k << ": got (" << actual.r << ", " << actual.g << ", " << actual.b << ")";
}

// Draws a tiny course through an offscreen window: ground, a red box ahead, the sky.
// Once on desktop OpenGL and once on OpenGL ES 3.0 (the shaders' other header).
class GlRendererTest : public ::testing::TestWithParam<bool> {
 protected:
  // A skip or a failed assertion here returns early and GoogleTest then leaves out the test body,
  // so the tests can use render and camera without checking them for null.
  void SetUp() override {
    log::SetEcho(false);
    // The settings are static and outlive a test; the shadow test, for one, turns the sun, and Lit
    // reads the same values.
    RenderSettings::Reset();
    WindowOptions options;
    options.width = 480;
    options.height = 270;
    options.preferGles = GetParam();
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || !*driver) options.videoDriver = "offscreen";  // an explicit driver (Xvfb's x11) wins
    WindowError error;
    window = Window::Open(options, error);
    if (!window) {
      std::printf("no OpenGL context on this machine: %s\n", error.message.c_str());
      GTEST_SKIP() << "no OpenGL context on this machine: " << error.message;
    }
    // preferGles is only a preference: the window may open with the other kind of context, and the
    // test would then run under the wrong name.
    if (window->isGles() != GetParam())
      GTEST_SKIP() << "this machine has no " << (GetParam() ? "OpenGL ES 3.0" : "OpenGL 3.3");
    std::string why;
    auto gl = GlRenderer::Create(*window, why);
    ASSERT_TRUE(gl) << why;
    // The renderer was made for this window and now belongs to the render system, which the engine
    // knows only by pointer.
    render = std::make_unique<RenderSystem>(std::move(gl));
    engine.AddSystem(render.get());

    GameObject* ground = engine.CreateObject("Ground");
    ground->transform().SetLocalScale(Vec3{40.f, 1.f, 40.f});
    // Lit has no highlight term, so specular must be 0 on both objects for the colours to match.
    ground->AddComponent<MeshRenderer>(MeshLibrary::Get("Plane"), kGround)->material.specular = 0.f;
    GameObject* box = engine.CreateObject("Box");
    box->transform().SetLocalPosition(Vec3{0.f, 1.f, 6.f});
    // The library's box is one unit wide, so at this scale it spans x -1 to 1, y 0 to 2 and z 5 to
    // 7. The points the tests sample, such as (0, 1, 5) on the front face, follow from this.
    box->transform().SetLocalScale(Vec3{2.f});
    box->AddComponent<MeshRenderer>(MeshLibrary::Get("Box"), kRed)->material.specular = 0.f;
    GameObject* cam = engine.CreateObject("Camera");
    cam->tag = "MainCamera";
    cam->transform().SetLocalPosition(Vec3{-3.f, 2.f, 0.f});     // sees the box's front and left side
    cam->transform().SetLocalEulerAngles(Vec3{10.f, 0.f, 0.f});  // looking a little down
    camera = cam->AddComponent<Camera>();
  }
  void TearDown() override { log::SetEcho(true); }

  // Pixel (column, row from the top) where a world point lands.
  std::pair<int, int> PixelOf(const Vec3& world, const Bitmap& image) const {
    // Viewport y grows upwards and image rows grow downwards, hence 1 - y: with 270 rows, y = 0.75
    // lands on row 67. Nothing is clamped, so the point must be in view.
    const Vec3 v = camera->WorldToViewportPoint(world);
    return {static_cast<int>(v.x * static_cast<float>(image.width)),
            static_cast<int>((1.f - v.y) * static_cast<float>(image.height))};
  }
  // Height of the view ray through the centre of a pixel.
  float RayHeight(int x, int y, const Bitmap& image) const {
    // Undoes projection and view together, taking a pixel back to the world. The ray's y after
    // normalizing is what SkyMaterial::Evaluate is given.
    const Mat4 inverse = glm::inverse(camera->projectionMatrix() * camera->viewMatrix());
    // The half aims at the pixel's centre. In a 270-row image, row 0 gives ny = 1 - 0.5 / 270 * 2,
    // about 0.996, not quite the top edge.
    const float nx = (static_cast<float>(x) + 0.5f) / static_cast<float>(image.width) * 2.f - 1.f;
    const float ny = 1.f - (static_cast<float>(y) + 0.5f) / static_cast<float>(image.height) * 2.f;
    // Two points on the same ray, at the far and the near end of the depth range. Each must be
    // divided by its own w before they are subtracted.
    const Vec4 f = inverse * Vec4{nx, ny, 1.f, 1.f}, n = inverse * Vec4{nx, ny, -1.f, 1.f};
    return glm::normalize(Vec3{f} / f.w - Vec3{n} / n.w).y;
  }

  std::unique_ptr<Window> window;  // outlives the renderer
  Engine engine;
  // Members are destroyed in reverse order, so the renderer goes first and the window it draws
  // through goes last.
  std::unique_ptr<RenderSystem> render;
  Camera* camera = nullptr;
};

TEST_P(GlRendererTest, ScreenshotShowsSkyGradientGroundAndTheRedBox) {
  engine.RunFrames(2);
  Bitmap image;
  ASSERT_TRUE(render->CaptureFrame(image));
  ASSERT_EQ(image.width, 480);
  ASSERT_EQ(image.height, 270);
  // A name for each kind of context keeps the second run from overwriting the first run's picture.
  const std::string path = (std::filesystem::path(::testing::TempDir()) /
                            (GetParam() ? "curbside_render_test_gles.png" : "curbside_render_test.png"))
                               .string();
  std::string error;
  ASSERT_TRUE(WritePng(image, path, error)) << error;
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
  std::printf("screenshot: %s\n", path.c_str());

  std::set<std::uint32_t> colours;  // not blank: sky shades, ground and box faces
  for (int y = 0; y < image.height; y += 15)
    for (int x = 0; x < image.width; x += 15) {
      // Cuts each channel to 0..15 and packs them into 12 bits, so slight noise rarely counts as a
      // new colour: (0.9, 0.1, 0.08) becomes 13, 1, 1, or 0xD11.
      const Color c = image.At(x, y) * 15.f;
      colours.insert(static_cast<std::uint32_t>(c.r) << 8 | static_cast<std::uint32_t>(c.g) << 4 |
                     static_cast<std::uint32_t>(c.b));
    }
  EXPECT_GE(colours.size(), 4u);

  const SkyMaterial& sky = RenderSettings::skybox();
  const int cx = image.width / 2;
  ExpectColor(image.At(cx, 0), sky.Evaluate(RayHeight(cx, 0, image)), "sky at the top");
  // The point is at the camera's own height, 2, so it projects onto the horizon line however far
  // away it is.
  const int horizonRow = PixelOf(Vec3{0.f, 2.f, 900.f}, image).second;
  ASSERT_GT(horizonRow, 10);
  // Just above the horizon; the assertion before keeps this row at 5 or more. Column 20 is used
  // with it to stay clear of the box.
  const int lowSky = horizonRow - 6;
  ExpectColor(image.At(20, lowSky), sky.Evaluate(RayHeight(20, lowSky, image)), "sky near the horizon");
  const Color top = image.At(cx, 0), low = image.At(20, lowSky);
  // Blue minus red measures how deep the blue is without depending on brightness alone.
  EXPECT_GT((top.b - top.r) - (low.b - low.r), 0.1f) << "the sky should deepen towards the top";

  const auto [bx, by] = PixelOf(Vec3{0.f, 1.f, 5.f}, image);  // centre of the face towards the camera
  ExpectColor(image.At(bx, by), Lit(kRed, Vec3{0.f, 0.f, -1.f}), "front of the box");
  const auto [sx, sy] = PixelOf(Vec3{-1.f, 1.f, 6.f}, image);
  ExpectColor(image.At(sx, sy), Lit(kRed, Vec3{-1.f, 0.f, 0.f}), "left side of the box");
  EXPECT_GT(image.At(sx, sy).r - image.At(bx, by).r, 0.05f) << "flat shading: the sunny side is brighter";
  const auto [gx, gy] = PixelOf(Vec3{-2.5f, 0.f, 3.f}, image);
  ExpectColor(image.At(gx, gy), Lit(kGround, kUp), "ground");

  const FrameStats& stats = render->lastFrameStats();
  // Ground and box into the shadow map, ground, box, sky, and the picture onto the window.
  EXPECT_EQ(stats.drawCalls, 6);
  // Shadow draws are part of drawCalls as well, but the instances below count the ground and the
  // box once, not again for the shadow map.
  EXPECT_EQ(stats.shadowDrawCalls, 2);
  EXPECT_EQ(stats.instances, 2);
}

// A mesh and a texture given as makers are made when the renderer first needs them, once each,
// and draw as they would have given whole: nothing is made for a frame that is not drawn.
TEST_P(GlRendererTest, MeshesAndTexturesGivenAsMakersAreMadeOnceWhenFirstDrawn) {
  int meshesMade = 0, texturesPainted = 0;
  const std::shared_ptr<const Mesh> whole = MeshLibrary::Get("Box");
  auto mesh = std::make_shared<const Mesh>([&](std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) {
    ++meshesMade;
    vertices = whole->vertices();
    indices = whole->indices();
  });
  auto white = std::make_shared<const Texture>(4, 4, [&] {
    // 4 by 4 pixels of 4 bytes, all 255: a white texture leaves the box's own colour as it was, so
    // the same Lit value still holds.
    ++texturesPainted;
    return std::vector<std::uint8_t>(4 * 4 * 4, 255);
  });
  auto* box = engine.Find("Box")->GetComponent<MeshRenderer>();
  box->mesh = mesh;
  box->material.texture = white;
  // Frames run with drawing off must leave both makers uncalled.
  render->SetDrawing(false);
  engine.RunFrames(2);
  EXPECT_FALSE(mesh->made());
  EXPECT_FALSE(white->painted());
  render->SetDrawing(true);
  // Two frames, so that a maker called again on the second one would show in the counts.
  engine.RunFrames(2);
  EXPECT_EQ(meshesMade, 1);
  EXPECT_EQ(texturesPainted, 1);
  Bitmap image;
  ASSERT_TRUE(render->CaptureFrame(image));
  const auto [bx, by] = PixelOf(Vec3{0.f, 1.f, 5.f}, image);
  ExpectColor(image.At(bx, by), Lit(kRed, Vec3{0.f, 0.f, -1.f}), "front of the box made on first draw");
}

TEST_P(GlRendererTest, SkyMaterialsSwitchAtRunTimeAndSolidColourReplacesTheSky) {
  Bitmap image;
  Color tops[2];
  const char* names[2] = {"skybox1", "skybox2"};
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(RenderSettings::SetSkybox(names[i]));
    engine.RunFrames(1);
    ASSERT_TRUE(render->CaptureFrame(image));
    tops[i] = image.At(image.width / 2, 0);
    // Must be checked inside the loop, because skybox() returns the material chosen at the moment.
    ExpectColor(tops[i], RenderSettings::skybox().Evaluate(RayHeight(image.width / 2, 0, image)), names[i]);
  }
  // Each sky matching its own material would also pass with two equal materials, so the two must
  // differ clearly.
  EXPECT_GT(glm::length(Vec3{tops[0]} - Vec3{tops[1]}), 0.2f);

  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = Color{1.f, 0.f, 1.f, 1.f};
  // No engine frame is run after the change: capturing draws a new picture with the camera as it
  // is now.
  ASSERT_TRUE(render->CaptureFrame(image));
  ExpectColor(image.At(image.width / 2, 0), camera->backgroundColor, "solid background");
  EXPECT_EQ(render->lastFrameStats().drawCalls, 5);  // no sky
}

TEST_P(GlRendererTest, TheBoxThrowsItsSunShadowOnTheGroundAndLowQualityDropsIt) {
  // Light falls 0.8 for each 0.6 it travels towards the camera. The box's front top edge, at
  // height 2 and z = 5, therefore throws its shadow to z = 5 - 2 * 0.6 / 0.8 = 3.5, and the ground
  // at z = 4.3 is in shade for x from -1 to 1.
  RenderSettings::lightDirection = glm::normalize(Vec3{0.f, -0.8f, -0.6f});  // towards the camera
  Bitmap image;
  ASSERT_TRUE(render->CaptureFrame(image));
  const auto [shadeX, shadeY] = PixelOf(Vec3{0.f, 0.f, 4.3f}, image);  // in front of the box
  const auto [litX, litY] = PixelOf(Vec3{-2.5f, 0.f, 4.3f}, image);
  const Color shade = image.At(shadeX, shadeY), lit = image.At(litX, litY);
  EXPECT_LT(shade.g, lit.g * 0.75f) << "shade " << shade.g << ", lit " << lit.g;
  ExpectColor(lit, Lit(kGround, kUp), "ground in the sun");

  RenderSettings::graphics = RenderSettings::Graphics::Low;
  ASSERT_TRUE(render->CaptureFrame(image));
  // Put back at once because the setting is static; the statistics and the image still describe
  // the frame drawn on low.
  RenderSettings::graphics = RenderSettings::Graphics::High;
  EXPECT_EQ(render->lastFrameStats().shadowDrawCalls, 0);
  EXPECT_NEAR(image.At(shadeX, shadeY).g, image.At(litX, litY).g, 0.03f) << "no shadows on low";
}

// Runs each test twice; false becomes the suffix Desktop and true becomes Gles.
INSTANTIATE_TEST_SUITE_P(Contexts, GlRendererTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Gles" : "Desktop"; });

// Paints a square at the bottom left, the way a user-interface pass draws over the world.
class SquarePass : public RenderPass {
 public:
  // The journal is kept by reference and shared between passes, so that it records their order; it
  // must outlive them.
  SquarePass(std::vector<std::string>& journal, std::string name, Color color, int size)
      : journal_(journal), name_(std::move(name)), color_(color), size_(size) {}
  void Draw(RenderContext& ctx) override {
    journal_.push_back(name_);
    // glClear obeys the scissor box but not the viewport, so this paints a square without a
    // shader. The box counts from the bottom left, and the test must be switched off again or
    // later clears would be cut to the square too.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, size_, size_);
    glClearColor(color_.r, color_.g, color_.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    ++ctx.renderer.stats().drawCalls;
  }

 private:
  std::vector<std::string>& journal_;
  std::string name_;
  Color color_;
  int size_;
};

TEST_P(GlRendererTest, PassesDrawOverTheWorldInTheirOrder) {
  std::vector<std::string> journal;
  SquarePass ui(journal, "ui", Color{1.f, 0.f, 1.f, 1.f}, 20);
  SquarePass debug(journal, "debug", Color{0.f, 1.f, 1.f, 1.f}, 10);
  // Added in the opposite order to their numbers, so the journal shows that the number decides and
  // not the order of adding.
  render->AddPass(&ui, 10);
  render->AddPass(&debug, -1);
  Bitmap image;
  ASSERT_TRUE(render->CaptureFrame(image));
  EXPECT_EQ(journal, (std::vector<std::string>{"debug", "ui"}));
  // Five rows from the bottom, inside both squares, so the colour shows which was painted last.
  ExpectColor(image.At(5, image.height - 5), Color{1.f, 0.f, 1.f, 1.f}, "the later pass on top");
  EXPECT_EQ(render->lastFrameStats().drawCalls, 8);  // the world's six and the two passes

  render->RemovePass(&ui);
  ASSERT_TRUE(render->CaptureFrame(image));
  ExpectColor(image.At(5, image.height - 5), Color{0.f, 1.f, 1.f, 1.f}, "the pass left");
  // Inside the 20 pixel square but outside the 10 pixel one, so the ground must show again.
  ExpectColor(image.At(15, image.height - 15), Lit(kGround, kUp), "the world under the removed pass");
  // The passes are locals given by pointer, so they are taken out before they go out of scope.
  render->RemovePass(&debug);
}

}  // namespace
}  // namespace cb

// What the eye would check in a small fixed scene drawn offscreen: a car stands
// on an asphalt strip with a painted line, in the sun. Its shadow darkens the
// ground under it, the paint reads brighter than the asphalt beside it, and its
// brake lights are brighter while it brakes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "cars/car_catalog.h"
#include "cars/car_factory.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "platform/vehicle/car_controller.h"
#include "scenes/ground_textures.h"
#include "scenes/shape.h"

namespace curbside {
namespace {

class LookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cb::log::SetEcho(false);
    cb::RenderSettings::Reset();
    cb::RenderSettings::graphics = cb::RenderSettings::Graphics::High;
    // The sun from behind the camera's right, low enough for a long shadow to the left-front.
    cb::RenderSettings::lightDirection = glm::normalize(cb::Vec3{-0.6f, -0.7f, 0.4f});
    cb::WindowOptions options;
    options.width = 640;
    options.height = 360;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || !*driver) options.videoDriver = "offscreen";
    cb::WindowError error;
    window = cb::Window::Open(options, error);
    if (!window) GTEST_SKIP() << "no OpenGL context on this machine: " << error.message;
    std::string why;
    auto gl = cb::GlRenderer::Create(*window, why);
    ASSERT_TRUE(gl) << why;
    render = std::make_unique<cb::RenderSystem>(std::move(gl));
    engine.AddSystem(render.get());

    const GroundTextures& t = Ground();
    cb::GameObject* ground = MakeShape(engine, "Ground", nullptr, "Box", {0.f, -0.5f, 0.f}, {60.f, 1.f, 60.f},
                                       cb::Color{0.45f, 0.62f, 0.32f, 1.f});
    ground->AddComponent<cb::BoxCollider>();
    auto* g = ground->GetComponent<cb::MeshRenderer>();
    g->material.texture = t.grass;
    g->material.mapping = cb::TextureMapping::World;
    g->material.tiling = cb::Vec2{1.f / 9.f};
    g->material.castsShadow = false;
    auto* asphalt = MakeShape(engine, "Asphalt", nullptr, "Box", {0.f, 0.005f, 6.f}, {8.f, 0.01f, 30.f},
                              cb::Color{0.3f, 0.31f, 0.34f, 1.f})
                        ->GetComponent<cb::MeshRenderer>();
    asphalt->material.texture = t.asphalt;
    asphalt->material.mapping = cb::TextureMapping::World;
    asphalt->material.tiling = cb::Vec2{1.f / 6.f};
    asphalt->material.castsShadow = false;
    auto* line =
        MakeShape(engine, "Line", nullptr, "Box", {3.f, 0.012f, 6.f}, {0.14f * 2.f, 0.004f, 30.f}, cb::Color{1.f})
            ->GetComponent<cb::MeshRenderer>();
    line->material.texture = t.paint;
    line->material.mapping = cb::TextureMapping::World;
    line->material.castsShadow = false;

    cars.Load(CURBSIDE_ASSET_DIR "/cars.json", why);
    ASSERT_NE(cars.Find(1, 1), nullptr) << why;
    car = CarFactory::Create(*cars.Find(1, 1));
    car->transform().SetLocalPosition({0.f, 0.f, 6.f});
    cb::GameObject* cam = engine.CreateObject("Camera");
    cam->tag = "MainCamera";
    cam->transform().SetLocalPosition({0.f, 2.2f, -1.f});  // behind the car, looking at its back
    cam->transform().SetLocalEulerAngles({14.f, 0.f, 0.f});
    camera = cam->AddComponent<cb::Camera>();
    engine.RunFor(1.0);  // settled on its wheels
  }
  void TearDown() override {
    cb::RenderSettings::Reset();
    cb::log::SetEcho(true);
  }

  // The mean brightness of a few pixels round where a world point lands.
  float Brightness(const cb::Bitmap& image, const cb::Vec3& world) const {
    const cb::Vec3 v = camera->WorldToViewportPoint(world);
    const int x = static_cast<int>(v.x * static_cast<float>(image.width));
    const int y = static_cast<int>((1.f - v.y) * static_cast<float>(image.height));
    float sum = 0.f;
    int n = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const cb::Color c = image.At(std::clamp(x + dx, 0, image.width - 1), std::clamp(y + dy, 0, image.height - 1));
        sum += (c.r + c.g + c.b) / 3.f;
        ++n;
      }
    return sum / static_cast<float>(n);
  }

  std::unique_ptr<cb::Window> window;  // outlives the renderer
  cb::Engine engine;
  cb::PhysicsWorld physics;
  std::unique_ptr<cb::RenderSystem> render;
  CarCatalog cars;
  cb::GameObject* car = nullptr;
  cb::Camera* camera = nullptr;
};

TEST_F(LookTest, ShadowUnderTheCarPaintBrighterThanAsphaltBrakeLightsBrighterWhileBraking) {
  cb::Bitmap image;
  ASSERT_TRUE(render->CaptureFrame(image));
  std::string error;
  ASSERT_TRUE(cb::WritePng(image, ::testing::TempDir() + "curbside_look_test.png", error)) << error;

  // The sun comes from the right and a little from behind: the shadow falls to the car's left.
  const float shade = Brightness(image, {-1.3f, 0.01f, 6.5f});
  const float sunny = Brightness(image, {2.f, 0.01f, 6.5f});
  EXPECT_LT(shade, sunny * 0.8f) << "the car's shadow on the asphalt";

  const float paint = Brightness(image, {3.f, 0.014f, 2.f});
  const float tarmac = Brightness(image, {2.3f, 0.01f, 2.f});
  EXPECT_GT(paint, tarmac + 0.25f) << "the painted line against the asphalt";

  const cb::Vec3 lamp = car->transform().Find("BrakeLightLeft")->position();
  const float off = Brightness(image, lamp);
  car->GetComponent<cb::CarController>()->handbrakeInput = 1.f;
  engine.RunFrames(2);
  ASSERT_TRUE(render->CaptureFrame(image));
  const float on = Brightness(image, lamp);
  EXPECT_GT(on, off + 0.2f) << "the brake light lit";
}

}  // namespace
}  // namespace curbside

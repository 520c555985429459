/*
 * Checks the side of rendering that needs no graphics context: which objects go into the draw list
 * and in what order, which camera is the main one, how it projects, and how the sky is chosen. The
 * fixture builds cameras and shapes in an engine. Most tests then call DrawList or Camera
 * directly, and a RenderSystem is added only where the frame or scene loading matters. Render
 * settings and the log are static, so they are reset before each test.
 */
#include "platform/render/render_system.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_classes.h"
#include "tests/register_classes.h"

namespace cb {
namespace {

class RenderSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::SetEcho(false);
    // The sky test reads the last log entry, so entries from earlier tests are cleared.
    log::Clear();
    RenderSettings::Reset();
  }
  void TearDown() override { log::SetEcho(true); }

  Camera* AddCamera(const std::string& name, const Vec3& at, const std::string& tag = "Untagged") {
    GameObject* g = engine.CreateObject(name);
    g->tag = tag;
    g->transform().SetLocalPosition(at);
    return g->AddComponent<Camera>();
  }
  // The library's name for the mesh also names the object. An alpha below 1 in the colour puts the
  // shape among the blended ones.
  MeshRenderer* AddShape(const char* mesh, const Vec3& at, const Color& color = Color{1.f}) {
    GameObject* g = engine.CreateObject(mesh);
    g->transform().SetLocalPosition(at);
    return g->AddComponent<MeshRenderer>(MeshLibrary::Get(mesh), color);
  }
  // Projection on the left: glm multiplies column vectors, so the view is applied first.
  static Mat4 ViewProjection(const Camera& cam) { return cam.projectionMatrix() * cam.viewMatrix(); }

  Engine engine;
};

TEST_F(RenderSystemTest, NullRendererRunsTheFrameAndDrawsNothing) {
  RenderSystem render;  // no backend given: the null renderer
  engine.AddSystem(&render);
  AddCamera("cam", Vec3{0.f}, "MainCamera");
  // Straight ahead of the camera, so a backend that draws would have marked it visible.
  MeshRenderer* box = AddShape("Box", Vec3{0.f, 0.f, 5.f});
  engine.RunFrames(3);
  EXPECT_FALSE(render.renderer().drawsFrames());
  EXPECT_EQ(render.lastFrameStats().drawCalls, 0);
  EXPECT_TRUE(render.drawList().instances().empty());  // not even the CPU side runs
  EXPECT_FALSE(box->isVisible());
  Bitmap image;
  // With nothing drawn the capture reports failure and the bitmap stays empty.
  EXPECT_FALSE(render.CaptureFrame(image));
  EXPECT_TRUE(image.empty());
}

TEST_F(RenderSystemTest, DrawListBatchesByMeshAndLeavesOutWhatIsNotDrawn) {
  Camera* cam = AddCamera("cam", Vec3{0.f, 5.f, -40.f});
  const char* shapes[] = {"Box", "Cylinder", "Cone", "Ramp", "Wheel"};
  // A grid of 15 columns, x from -14 to 14, and 10 rows, z from 0 to 27, all in view. The shapes
  // take turns, so neighbours differ and a batch of 30 can only come from grouping by mesh.
  for (int i = 0; i < 150; ++i)
    AddShape(shapes[i % 5], Vec3{static_cast<float>(i % 15) * 2.f - 14.f, 0.f, static_cast<float>(i / 15) * 3.f});
  // This shape and the next four are each left out for a different reason: hidden, disabled,
  // inactive, without a mesh, scaled to nothing. They do not count as culled.
  MeshRenderer* hidden = AddShape("Box", Vec3{0.f, 0.f, 1.f});
  hidden->visible = false;
  AddShape("Box", Vec3{0.f, 0.f, 2.f})->SetEnabled(false);
  AddShape("Box", Vec3{0.f, 0.f, 3.f})->gameObject().SetActive(false);
  AddShape("Box", Vec3{0.f, 0.f, 4.f})->mesh = nullptr;
  AddShape("Box", Vec3{0.f, 0.f, 4.f})->gameObject().transform().SetLocalScale(Vec3{0.f});
  // The camera is at z = -40 looking along +Z, so this one is behind it. It is fit to be drawn and
  // only out of view, which makes it the single culled one.
  MeshRenderer* behind = AddShape("Box", Vec3{0.f, 5.f, -60.f});

  DrawList list;
  // Build gets only a matrix and the eye's position: it finds the renderers itself and also sets
  // the isVisible flags checked below.
  list.Build(ViewProjection(*cam), cam->transform().position());
  ASSERT_EQ(list.opaque().size(), 5u);
  EXPECT_EQ(list.instances().size(), 150u);
  for (const MeshBatch& b : list.opaque()) EXPECT_EQ(b.count, 30u);
  EXPECT_EQ(list.culled(), 1);
  EXPECT_FALSE(behind->isVisible());
  EXPECT_FALSE(hidden->isVisible());
  EXPECT_TRUE(MeshRenderer::All().front()->isVisible());
}

TEST_F(RenderSystemTest, BlendedMeshesComeAfterOpaqueOnesFarthestFirst) {
  Camera* cam = AddCamera("cam", Vec3{0.f});
  // Added nearest first, so the order expected below can only come from sorting by distance: red
  // at 20, the cone at 10, white at 5.
  AddShape("Box", Vec3{0.f, 0.f, 5.f}, Color{1.f, 1.f, 1.f, 0.5f});
  AddShape("Box", Vec3{0.f, 0.f, 20.f}, Color{1.f, 0.f, 0.f, 0.5f});
  AddShape("Cone", Vec3{0.f, 0.f, 10.f}, Color{0.f, 1.f, 0.f, 0.5f});
  // Full alpha, so it is opaque and stays out of the blended list although it shares the box mesh.
  AddShape("Box", Vec3{1.f, 0.f, 10.f});
  DrawList list;
  list.Build(ViewProjection(*cam), cam->transform().position());
  ASSERT_EQ(list.opaque().size(), 1u);
  ASSERT_EQ(list.blended().size(), 3u);  // box, cone, box: the far and near boxes cannot merge
  const auto& inst = list.instances();
  // A batch's first is an index into the shared instance array, not into the batch list.
  EXPECT_EQ(inst[list.blended()[0].first].color, (Color{1.f, 0.f, 0.f, 0.5f}));
  EXPECT_EQ(inst[list.blended()[2].first].color, (Color{1.f, 1.f, 1.f, 0.5f}));
}

TEST_F(RenderSystemTest, MainCameraIsTheFirstEnabledTaggedOneElseTheFirstEnabled) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* a = AddCamera("a", Vec3{0.f});
  Camera* b = AddCamera("b", Vec3{0.f}, "MainCamera");
  Camera* c = AddCamera("c", Vec3{0.f}, "MainCamera");
  // The untagged camera was made first, yet the tag wins; between two tagged ones the earlier
  // wins.
  EXPECT_EQ(Camera::main(), b);
  b->SetEnabled(false);
  EXPECT_EQ(Camera::main(), c);
  // An inactive object takes its camera out just as disabling the camera does.
  c->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), a);
  a->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderSystemTest, ACameraOfGreaterDepthTakesOverWhileItIsEnabled) {
  Camera* scene = AddCamera("scene", Vec3{0.f}, "MainCamera");
  Camera* closeUp = AddCamera("closeUp", Vec3{0.f});
  Camera* closeUpTagged = AddCamera("closeUpTagged", Vec3{0.f}, "MainCamera");
  Camera* below = AddCamera("below", Vec3{0.f}, "MainCamera");
  // Tagged but lower than the scene camera, whose depth is left alone, so it must come last in
  // spite of its tag.
  below->depth = -1.f;
  // Two cameras above the scene one, the untagged made first, so the tag and not the order has to
  // decide between them.
  closeUp->depth = closeUpTagged->depth = 1.f;
  EXPECT_EQ(Camera::main(), closeUpTagged) << "the tag decides between cameras of one depth";
  closeUpTagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), closeUp) << "depth before the tag";
  closeUp->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), scene);
  scene->SetEnabled(false);
  EXPECT_EQ(Camera::main(), below);
}

TEST_F(RenderSystemTest, CameraProjectsWithPlusZForwardAndPlusXRight) {
  Camera* cam = AddCamera("cam", Vec3{0.f, 1.f, 0.f});
  cam->aspect = 2.f;
  // x and y run from 0 to 1 across the view, so 0.5 is the centre. z is the distance ahead in
  // world units, 10 here, and is negative behind the camera.
  const Vec3 ahead = cam->WorldToViewportPoint(Vec3{0.f, 1.f, 10.f});
  EXPECT_NEAR(ahead.x, 0.5f, 1e-5f);
  EXPECT_NEAR(ahead.y, 0.5f, 1e-5f);
  EXPECT_NEAR(ahead.z, 10.f, 1e-4f);
  EXPECT_GT(cam->WorldToViewportPoint(Vec3{1.f, 1.f, 10.f}).x, 0.5f);
  EXPECT_GT(cam->WorldToViewportPoint(Vec3{0.f, 2.f, 10.f}).y, 0.5f);
  EXPECT_LT(cam->WorldToViewportPoint(Vec3{0.f, 1.f, -10.f}).z, 0.f);
  cam->transform().SetLocalEulerAngles(Vec3{0.f, 90.f, 0.f});  // turned right: now facing +X
  EXPECT_NEAR(cam->WorldToViewportPoint(Vec3{10.f, 1.f, 0.f}).x, 0.5f, 1e-5f);
  EXPECT_GT(cam->WorldToViewportPoint(Vec3{10.f, 1.f, 0.f}).z, 0.f);
}

TEST_F(RenderSystemTest, SkyboxIsChosenByNameAndEverySceneStartsFromTheDefault) {
  RenderSystem render;
  engine.AddSystem(&render);
  // Only this scene names a sky. Menu names none, so the default coming back there shows that
  // loading a scene resets the choice.
  engine.RegisterScene("Level", [] { RenderSettings::SetSkybox("skybox2"); });
  engine.RegisterScene("Menu", [] {});
  EXPECT_EQ(RenderSettings::skybox().name, "skybox1");
  engine.LoadSceneNow("Level");
  EXPECT_EQ(RenderSettings::skybox().name, "skybox2");
  // An unknown name is refused and logged, and the sky in use stays.
  EXPECT_FALSE(RenderSettings::SetSkybox("skybox9"));
  EXPECT_EQ(RenderSettings::skybox().name, "skybox2");
  // Asserted first because back() on an empty history is undefined.
  ASSERT_FALSE(log::History().empty());
  EXPECT_EQ(log::History().back().text, "RenderSettings: no sky material named 'skybox9'");
  engine.LoadSceneNow("Menu");
  EXPECT_EQ(RenderSettings::skybox().name, "skybox1");
  // Reachable by name, as scenes and scripts bind it.
  const ClassInfo* cls = names::FindClass("RenderSettings");
  ASSERT_NE(cls, nullptr);
  ASSERT_NE(cls->FindOp("SetSkybox"), nullptr);
  // Invoked with a null object: the setting is static, so there is no instance to pass.
  cls->FindOp("SetSkybox")->invoke(nullptr, {Value("skybox2")});
  EXPECT_EQ(RenderSettings::skybox().name, "skybox2");
}

}  // namespace
}  // namespace cb

// Registers the render classes, which the lookup of RenderSettings by name relies on.
CB_TEST_REGISTERS(cb::RegisterRenderClasses(););

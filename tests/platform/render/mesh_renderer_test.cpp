#include "platform/render/mesh_renderer.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_library.h"

namespace cb {
namespace {

class SeenByAnyCameraTest : public ::testing::Test {
 protected:
  void SetUp() override { log::SetEcho(false); }
  void TearDown() override { log::SetEcho(true); }
  Camera* AddCamera(const Vec3& at, const Vec3& euler = Vec3{0.f}) {
    GameObject* g = engine.CreateObject("cam");
    g->transform().SetLocalPosition(at);
    g->transform().SetLocalEulerAngles(euler);
    return g->AddComponent<Camera>();
  }
  MeshRenderer* AddBox(const Vec3& at) {
    GameObject* g = engine.CreateObject("box");
    g->transform().SetLocalPosition(at);
    return g->AddComponent<MeshRenderer>(MeshLibrary::Get("Box"));
  }
  Engine engine;
};

TEST_F(SeenByAnyCameraTest, AnyEnabledCameraCountsWithNoRendererAtAll) {
  MeshRenderer* box = AddBox(Vec3{0.f, 0.f, 10.f});
  EXPECT_FALSE(box->IsSeenByAnyCamera()) << "no camera: nothing is seen";

  Camera* ahead = AddCamera(Vec3{0.f});
  EXPECT_TRUE(box->IsSeenByAnyCamera());
  ahead->farClipPlane = 5.f;
  EXPECT_FALSE(box->IsSeenByAnyCamera()) << "beyond the far plane";
  ahead->farClipPlane = 1000.f;

  // Behind the first camera; a second one looking back sees it, until it is disabled or inactive.
  MeshRenderer* behind = AddBox(Vec3{0.f, 0.f, -10.f});
  EXPECT_FALSE(behind->IsSeenByAnyCamera());
  Camera* back = AddCamera(Vec3{0.f}, Vec3{0.f, 180.f, 0.f});
  EXPECT_TRUE(behind->IsSeenByAnyCamera());
  back->SetEnabled(false);
  EXPECT_FALSE(behind->IsSeenByAnyCamera());
  back->SetEnabled(true);
  back->gameObject().SetActive(false);
  EXPECT_FALSE(behind->IsSeenByAnyCamera());

  // Off to the side, just outside and just inside the 60 degree view; a big box reaches in.
  MeshRenderer* side = AddBox(Vec3{12.f, 0.f, 10.f});
  EXPECT_FALSE(side->IsSeenByAnyCamera());
  side->transform().SetLocalScale(Vec3{8.f});
  EXPECT_TRUE(side->IsSeenByAnyCamera());

  // What is not drawn is not seen.
  box->visible = false;
  EXPECT_FALSE(box->IsSeenByAnyCamera());
  box->visible = true;
  box->transform().SetLocalScale(Vec3{0.f});
  EXPECT_FALSE(box->IsSeenByAnyCamera());
}

}  // namespace
}  // namespace cb

#include "platform/vehicle/follow_camera.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/vehicle/car_controller.h"
#include "tests/platform/physics/physics_scene.h"
#include "tests/platform/vehicle/vehicle_scene.h"

namespace cb {
namespace {

class FollowCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::SetEcho(false);
    test::MakeGround();
    car = test::PlaceCar(1, 1);
    camera = engine.CreateObject("Camera")->AddComponent<FollowCamera>();
    camera->SetTarget(car);
  }
  void TearDown() override { log::SetEcho(true); }

  // Where the camera looks, seen from the car.
  Vec3 Seen() const { return camera->transform().position() - car->transform().position(); }
  Vec3 Looking() const { return camera->transform().forward(); }

  Engine engine;
  PhysicsWorld physics;
  GameObject* car = nullptr;
  FollowCamera* camera = nullptr;
};

TEST_F(FollowCameraTest, ThreeViewsBehindHighBehindAndTopDownThatNextViewCycles) {
  engine.RunFrames(1);  // the first LateUpdate jumps straight to the place
  EXPECT_EQ(camera->view, FollowCamera::Behind);
  EXPECT_NEAR(Seen().z, -camera->behindDistance, 0.01f);
  EXPECT_NEAR(Seen().y, camera->behindHeight, 0.01f);
  const Vec3 toCar = glm::normalize(car->transform().position() + kUp * camera->lookHeight -
                                    camera->transform().position());
  EXPECT_GT(glm::dot(Looking(), toCar), 0.9999f);
  EXPECT_GT(camera->transform().up().y, 0.9f);  // upright

  camera->NextView();
  engine.RunFor(3);  // glides there
  EXPECT_EQ(camera->view, FollowCamera::HighBehind);
  EXPECT_NEAR(Seen().z, -camera->highDistance, 0.05f);
  EXPECT_NEAR(Seen().y, camera->highHeight, 0.05f);
  EXPECT_LT(Looking().y, -0.4f);

  camera->NextView();
  camera->Snap();
  engine.RunFrames(1);
  EXPECT_EQ(camera->view, FollowCamera::TopDown);
  EXPECT_NEAR(glm::length(Seen() - kUp * camera->topDownHeight), 0.f, 0.02f);
  EXPECT_NEAR(glm::length(Looking() - (-kUp)), 0.f, 1e-4f);            // straight down
  EXPECT_NEAR(glm::length(camera->transform().up() - kForward), 0.f, 1e-3f);  // the car drives up the screen

  camera->NextView();
  EXPECT_EQ(camera->view, FollowCamera::Behind);
  camera->SetView(-1);
  EXPECT_EQ(camera->view, FollowCamera::TopDown);
}

TEST_F(FollowCameraTest, StaysBehindACarThatDrivesAndTurns) {
  auto* controller = car->GetComponent<CarController>();
  controller->throttleInput = 0.6f;
  controller->steerInput = 0.5f;
  engine.RunFor(4);
  controller->steerInput = 0;
  engine.RunFor(3);
  const Vec3 back = -car->transform().forward();
  const Vec3 seen = Seen();
  EXPECT_GT(glm::dot(glm::normalize(Vec3(seen.x, 0.f, seen.z)), glm::normalize(Vec3(back.x, 0.f, back.z))), 0.95f);
  EXPECT_NEAR(glm::length(Vec3(seen.x, 0.f, seen.z)), camera->behindDistance, 1.5f);
  // No target: it stays where it is.
  camera->target.reset();
  const Vec3 still = camera->transform().position();
  engine.RunFor(1);
  EXPECT_EQ(camera->transform().position(), still);
}

}  // namespace
}  // namespace cb

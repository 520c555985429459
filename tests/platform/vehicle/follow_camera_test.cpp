#include "platform/vehicle/follow_camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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
  // It looks at the ground a little ahead of the car.
  const Vec3 toCar = glm::normalize(car->transform().position() + kForward * camera->lookAhead +
                                    kUp * camera->lookHeight - camera->transform().position());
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
  EXPECT_NEAR(glm::length(Looking() - (-kUp)), 0.f, 1e-4f);                   // straight down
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

TEST_F(FollowCameraTest, AReversingCarIsWatchedAlongItsTravelWithoutASnapAndAtRestTheCameraStandsStill) {
  auto* controller = car->GetComponent<CarController>();
  engine.RunFor(1);
  EXPECT_GT(Looking().z, 0.8f);  // along the car's nose
  controller->brakeInput = 1;    // at rest the brake reverses
  float lastTurn = 0.f;
  float biggestStep = 0.f;
  Vec3 was = Looking();
  for (int i = 0; i < 120; ++i) {
    engine.RunFrames(1);
    const float step = std::acos(std::clamp(glm::dot(Looking(), was), -1.f, 1.f));
    biggestStep = std::max(biggestStep, step);
    was = Looking();
    lastTurn = step;
  }
  EXPECT_LT(controller->speed(), -5.f);
  EXPECT_TRUE(camera->facingReverse());
  // After 2 s backwards the camera looks where the car goes (-z), from in front of it.
  const Vec3 flat = glm::normalize(Vec3(Looking().x, 0.f, Looking().z));
  EXPECT_GT(glm::dot(flat, -kForward), 0.97f);
  EXPECT_GT(Seen().z, 5.f);
  EXPECT_LT(biggestStep, glm::radians(6.f)) << "a swing, not a snap";
  EXPECT_LT(lastTurn, glm::radians(0.5f));

  // Stopped and held: the camera settles and then stays put.
  controller->brakeInput = 0;
  controller->throttleInput = 1;  // brakes the reversing car...
  engine.RunFor(0.6);
  controller->throttleInput = 0;  // ...and lets it be held
  engine.RunFor(4);
  ASSERT_TRUE(controller->holding());
  const Vec3 rest = camera->transform().position();
  const Quat restLook = camera->transform().rotation();
  engine.RunFor(1);
  EXPECT_LT(glm::length(camera->transform().position() - rest), 0.001f);
  EXPECT_GT(std::abs(glm::dot(camera->transform().rotation(), restLook)), 0.999999f);
}

TEST_F(FollowCameraTest, ViewChangesAndTheFocusGlideThereWithoutOvershoot) {
  engine.RunFrames(1);
  camera->SetView(FollowCamera::HighBehind);
  float highest = 0.f;
  for (int i = 0; i < 240; ++i) {
    engine.RunFrames(1);
    highest = std::max(highest, Seen().y);
  }
  EXPECT_NEAR(Seen().y, camera->highHeight, 0.01f);
  EXPECT_LE(highest, camera->highHeight + 1e-3f) << "critically damped: it never passes its place";

  // A focus close by: the camera rises and comes in, then leaves again when the focus is far.
  camera->SetView(FollowCamera::Behind);
  engine.RunFor(4);
  const float plainHeight = Seen().y;
  GameObject* bay = engine.CreateObject("Bay");
  bay->transform().SetLocalPosition(car->transform().position() + kForward * 3.f);
  camera->focus = bay;
  engine.RunFor(4);
  EXPECT_GT(Seen().y, plainHeight + 0.7f * camera->focusRise);
  EXPECT_LT(Looking().y, -0.5f);  // looking down at the bay and the car
  bay->transform().SetLocalPosition(kForward * 200.f);
  engine.RunFor(4);
  EXPECT_NEAR(Seen().y, plainHeight, 0.01f);
}

TEST_F(FollowCameraTest, AShakeTremblesAndDiesAwayBackToThePlace) {
  engine.RunFor(1);
  const Vec3 still = camera->transform().position();
  camera->Shake(0.3f, 0.5f);
  float most = 0.f;
  for (int i = 0; i < 30; ++i) {
    engine.RunFrames(1);
    most = std::max(most, glm::length(camera->transform().position() - still));
  }
  EXPECT_GT(most, 0.05f);
  EXPECT_LT(most, 0.6f);
  EXPECT_LT(glm::length(camera->transform().position() - still), 1e-3f);
}

}  // namespace
}  // namespace cb

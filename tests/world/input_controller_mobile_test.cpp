/*
 * Follows one finger through the whole touch path: scripted pointer, TouchArea,
 * InputControllerMobile, then the look input and the target angles of RotationController. The
 * RotationController goes on the rig first, because the mobile component is expected to have found
 * it as soon as it is added.
 */
#include "world/input_controller_mobile.h"

#include "tests/world/look_fixture.h"

namespace curbside::test {
namespace {

using InputControllerMobileTest = LookTest;

TEST_F(InputControllerMobileTest, AFingerDragOnTheScreenBecomesTheLookInput) {
  engine.targetFrameRate = 30;
  cb::GameObject* rig = engine.CreateObject("Rig");
  auto* look = rig->AddComponent<RotationController>();
  auto* aim = rig->AddComponent<TouchArea>();
  auto* shoot = rig->AddComponent<TouchArea>();
  auto* mobile = rig->AddComponent<InputControllerMobile>();
  mobile->touchAim = aim;
  mobile->touchShoot = shoot;
  EXPECT_EQ(mobile->RController.get(), look) << "found when the object is created";
  engine.RunFrames(1);
  EXPECT_EQ(engine.targetFrameRate, 60);

  pointer.PointerDown({600.f, 300.f});
  engine.RunFrames(1);
  pointer.MovePointer({640.f, 360.f});  // right 40, up 60
  engine.RunFrames(1);
  // The area counts y downwards and gives (40, -60); turned over and scaled, that is 40 * 0.05 = 2
  // and 60 * 0.05 = 3.
  EXPECT_EQ(look->mouseDirection, cb::Vec2(2.f, 3.f)) << "0.05 a pixel; a drag up looks up";
  EXPECT_TRUE(shoot->pressed) << "the second area follows the finger too";
  engine.RunFrames(1);
  EXPECT_EQ(look->mouseDirection, cb::Vec2(1.f, 1.5f)) << "the finger rests: half of it";
  pointer.PointerUp();
  engine.RunFrames(1);
  EXPECT_EQ(look->mouseDirection, cb::Vec2(0.f));
  EXPECT_GT(Num(*look, "rotationXtemp"), 0.f);
  EXPECT_GT(Num(*look, "rotationYtemp"), 0.f);
}

}  // namespace
}  // namespace curbside::test

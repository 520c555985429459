/*
 * Checks the path from the on-screen controls to the car and its motor sound. The fixture builds a
 * MobileDriveButtons with press widgets and a steering wheel, the tests hold the widgets or change
 * the steering mode, and after a frame the values are read from the player's CarController. The
 * sound tests go through the level's motor source, by way of the game manager's pedal calls or a
 * DrivingSounds component. The steering mode and the gear are shared state that outlives a level,
 * so tests set what they depend on.
 */
#include "level/mobile_drive_buttons.h"

#include <gtest/gtest.h>

#include "cars/car_factory.h"
#include "level/driving_sounds.h"
#include "level/gear_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/press_widget.h"
#include "platform/vehicle/steering_wheel_widget.h"
#include "platform/vehicle/vehicle_settings.h"
#include "progress/game_data.h"
#include "tests/level/level_fixture.h"

namespace curbside::test {
namespace {

class DrivingControlsTest : public LevelTest {
 protected:
  void SetUp() override {
    // The settings last for the whole process, so a mode chosen by an earlier test would otherwise
    // still be in force.
    cb::VehicleSettings::ResetToDefaults();
    GameData::SetIscarControlstutorialShow("true");
    // This only registers the builder. It runs at Instantiate below, once the level is there.
    engine.RegisterResource("Controls", [this](cb::GameObject& root) {
      auto* c = root.AddComponent<MobileDriveButtons>();
      auto widget = [&](const char* name, cb::Vec3 at) {
        cb::GameObject* g = engine.CreateObject(name, &root);
        g->transform().SetLocalPosition(at);
        return g->AddComponent<cb::PressWidget>();
      };
      c->gasButton = widget("Gas", {1100, 100, 0});
      c->brakeButton = widget("BrakePedal", {900, 100, 0});
      c->leftButton = widget("Left", {100, 100, 0});
      c->rightButton = widget("Right", {250, 100, 0});
      c->handbrakeButton = widget("Handbrake", {700, 100, 0});
      c->NOSButton = widget("NOS", {1100, 300, 0});
      cb::GameObject* wheel = engine.CreateObject("Wheel", &root);
      // The wheel starts hidden, so that seeing it active later shows that the wheel mode turned
      // it on.
      wheel->SetActive(false);
      c->steeringWheel = wheel->AddComponent<cb::SteeringWheelWidget>();
    });
    StartLevel();
    controls = engine.Instantiate("Controls")->GetComponent<MobileDriveButtons>();
    // One frame lets the controls start up before a test uses them or moves their widgets.
    engine.RunFrames(1);
  }
  cb::CarController* car() { return gm().player->GetComponent<cb::CarController>(); }
  bool Interactable(const char* name) { return Obj(name).GetComponent<cb::Button>()->interactable; }
  cb::PressWidget* W(cb::Ref<cb::PressWidget>& r) { return r.get(); }
  MobileDriveButtons* controls = nullptr;
};

TEST_F(DrivingControlsTest, SteeringModesPlaceTheWidgetsAndMarkTheirButton) {
  // Tilt needs no arrows, so both steering widgets are hidden and the handbrake takes the place of
  // the left arrow.
  controls->ChangeController(1);
  EXPECT_FALSE(Obj("Left").activeSelf());
  EXPECT_FALSE(Obj("Wheel").activeSelf());
  EXPECT_EQ(Obj("Handbrake").transform().position(), Obj("Left").transform().position());
  // The level's own brake, apart from the BrakePedal widget of the controls: it is placed through
  // its anchors, and both are checked for each mode.
  auto* brake = gm().brakeNormal->GetComponent<cb::RectTransform>();
  EXPECT_EQ(brake->anchorMin(), cb::Vec2(0, 0));
  EXPECT_EQ(brake->anchoredPosition(), cb::Vec2(173, 117));
  // The button of the mode in force cannot be pressed; that is how the current mode is marked.
  EXPECT_FALSE(Interactable("TiltModeButton"));
  EXPECT_TRUE(Interactable("WheelModeButton"));

  controls->ChangeController(2);
  EXPECT_TRUE(Obj("Wheel").activeSelf());
  // Leaving tilt must put the pedal back where it began, not where the last mode left it.
  EXPECT_EQ(Obj("BrakePedal").transform().position(), controls->orgBrakeButtonPos);
  EXPECT_EQ(brake->anchoredPosition(), cb::Vec2(-373, 117));
  EXPECT_FALSE(Interactable("WheelModeButton"));

  controls->ChangeController(3);  // no such mode: the current one again
  EXPECT_TRUE(cb::VehicleSettings::Get().useWheel);

  controls->ChangeController(0);
  EXPECT_TRUE(Obj("Left").activeSelf());
  EXPECT_TRUE(Obj("Right").activeSelf());
  EXPECT_FALSE(Interactable("ArrowModeButton"));
}

TEST_F(DrivingControlsTest, InputsReachTheCarUnclampedWithBoostFromOneToTwoAndAHalf) {
  W(controls->rightButton)->Hold(1.f);
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(car()->steerInput, 1.f);
  // The right arrow is still held, so the two cancel out: 1 - 1 = 0.
  W(controls->leftButton)->Hold(1.f);
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(car()->steerInput, 0.f);
  // The values fit 2.5 times the press, never below 1: 0.5 gives 1.25, 1 gives 2.5, and 0 gives 1,
  // which is no boost.
  const struct { float press, boost; } nos[] = {{0.f, 1.f}, {0.5f, 1.25f}, {1.f, 2.5f}};
  for (auto n : nos) {
    W(controls->NOSButton)->Hold(n.press);
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(car()->boostInput, n.boost);
  }
  W(controls->gasButton)->Hold(0.75f);
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(car()->throttleInput, 0.75f);
}

TEST_F(DrivingControlsTest, MotorVolumeRampsOnlyInDriveAndTheModeOutlivesTheLevel) {
  auto* motor = gm().acceleration.get();
  const float start = motor->volume();
  // The gear is static and decides whether the pedal raises the volume: 1 is drive, and 0, used
  // further down, is park.
  GearManager::gearisIn = 1;
  gm().Accelerat();
  Run(0.6);
  EXPECT_NEAR(motor->volume(), start + 0.3f, 1e-4);
  gm().Accelerat();
  Run(0.1);
  gm().OnReleaseAccel();  // the rise stops, the fall starts from there
  Run(0.6);
  // The first rise added 0.3 in full. The second had 0.1 s, six frames of 0.01, before the
  // release, and the fall takes off 0.3, which leaves start + 0.06. The tolerance is just over one
  // step, for a frame more or less.
  EXPECT_NEAR(motor->volume(), start + 0.3f + 6 * 0.01f - 0.3f, 0.011f);
  GearManager::gearisIn = 0;
  const float parked = motor->volume();
  gm().Accelerat();
  Run(0.6);
  EXPECT_FLOAT_EQ(motor->volume(), parked);

  controls->ChangeController(1);
  // No mode is chosen after this restart, so tilt can only come from the settings kept across
  // levels.
  StartLevel();
  EXPECT_TRUE(cb::VehicleSettings::Get().useTilt) << "the mode lives for the process";
}

TEST_F(DrivingControlsTest, TheMotorSoundsTheCarThePlayerDrivesNow) {
  engine.CreateObject("DrivingSounds")->AddComponent<DrivingSounds>();
  auto* motor = gm().acceleration.get();
  cb::GameObject* first = gm().player.get();
  W(controls->gasButton)->Hold(1.f);
  Run(2.0);
  EXPECT_GT(motor->pitch(), 0.95f) << "the car on its way";

  // Another car, standing, becomes the player's: the motor follows it, not the one it sounded.
  cb::GameObject* second =
      engine.Instantiate(CarFactory::ResourceName(2, 1), first->transform().position() + cb::Vec3(8.f, 0.f, 0.f),
                         first->transform().rotation());
  ASSERT_NE(second, nullptr);
  // The gas is still held for the first car. Without this the second would take the pedal too and
  // not stand still.
  second->GetComponent<cb::CarController>()->AIControlled = true;  // not for the controls
  gm().player = second;
  Run(0.1);
  // 0.8 is the pitch of a car standing still, well under the 0.95 the first car had just passed.
  EXPECT_NEAR(motor->pitch(), 0.8f, 0.02f);

  // Its controller goes and a new one comes: the new one is heard.
  cb::CarController* old = second->GetComponent<cb::CarController>();
  // For a moment the car has two controllers, and the new one takes over the wheels. Once the old
  // one is destroyed, a reference kept to it would no longer follow the throttle.
  auto* fresh = second->AddComponent<cb::CarController>();
  fresh->wheels = old->wheels;
  fresh->AIControlled = true;
  engine.Destroy(old);
  Run(0.1);
  fresh->throttleInput = 1.f;
  Run(2.0);
  EXPECT_GT(motor->pitch(), 0.95f);
  EXPECT_GT(motor->drive(), 0.6f);

  // The player's car gone: the motor keeps its last tone; back on the first, it sounds that one.
  W(controls->gasButton)->Release();
  engine.Destroy(second);
  engine.RunFrames(1);  // gone at the end of the frame
  // Read after the car is gone. The exact comparison below shows that the tone is held and does
  // not drift.
  const float last = motor->pitch();
  Run(0.1);
  EXPECT_EQ(motor->pitch(), last);
  gm().player = first;
  Run(0.1);
  // The first car still rolls, so its pitch is high, while drive has dropped with the pedal: the
  // two follow different things.
  EXPECT_GT(motor->pitch(), 0.9f);
  EXPECT_LT(motor->drive(), 0.6f) << "its pedal let go";
}

}  // namespace
}  // namespace curbside::test

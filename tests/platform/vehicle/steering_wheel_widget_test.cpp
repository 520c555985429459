#include "platform/vehicle/steering_wheel_widget.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_backend.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_system.h"

namespace cb {
namespace {

class SteeringWheelWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::SetEcho(false);
    wheel = engine.CreateObject("Wheel")->AddComponent<SteeringWheelWidget>();
  }
  void TearDown() override { log::SetEcho(true); }

  // A pointer on a circle of 100 px round the centre, at `degrees` clockwise from 3 o'clock.
  Vec2 At(float degrees) const {
    const float r = glm::radians(degrees);
    return centre + 100.f * Vec2(std::cos(r), std::sin(r));  // y grows downwards
  }
  // Drags from `from` to `to` degrees in small moves, as a finger does.
  void Drag(float from, float to) {
    const int steps = static_cast<int>(std::abs(to - from) / 10.f) + 1;
    for (int i = 1; i <= steps; ++i) wheel->PointerDrag(At(from + (to - from) * i / steps), centre);
  }

  Engine engine;
  SteeringWheelWidget* wheel = nullptr;
  const Vec2 centre{200.f, 500.f};
};

TEST_F(SteeringWheelWidgetTest, DraggingRoundTheCentreTurnsItUpTo270DegreesEitherWay) {
  wheel->PointerDown(At(-90.f), centre);  // grabbed at 12 o'clock
  Drag(-90.f, 0.f);                       // a quarter turn clockwise
  EXPECT_NEAR(wheel->angle(), 90.f, 1e-3f);
  EXPECT_NEAR(wheel->input(), 1.f / 3.f, 1e-4f);
  // The wheel's object shows the turn: its top now points right (UI space has y up).
  const Vec3 top = wheel->transform().localRotation() * Vec3(0.f, 1.f, 0.f);
  EXPECT_NEAR(top.x, 1.f, 1e-4f);
  Drag(0.f, 200.f);                           // on past 9 o'clock, where the pointer's angle wraps round
  EXPECT_NEAR(wheel->angle(), 270.f, 1e-3f);  // stopped at the limit
  EXPECT_NEAR(wheel->input(), 1.f, 1e-6f);
  Drag(200.f, 110.f);  // back the other way: turning starts at once from the limit
  EXPECT_NEAR(wheel->angle(), 180.f, 1e-3f);
  Drag(110.f, -400.f);
  EXPECT_NEAR(wheel->input(), -1.f, 1e-6f);
}

TEST_F(SteeringWheelWidgetTest, ReleasedItSpringsBackToTheCentre) {
  wheel->PointerDown(At(-90.f), centre);
  Drag(-90.f, 180.f);
  ASSERT_NEAR(wheel->angle(), 270.f, 1e-3f);
  engine.RunFrames(10);
  EXPECT_NEAR(wheel->angle(), 270.f, 1e-3f);  // held: stays
  wheel->PointerUp();
  engine.RunFor(0.25);
  EXPECT_NEAR(wheel->angle(), 270.f - 0.25f * wheel->returnSpeed, 0.5f);
  engine.SetTimeScale(0);  // paused: the widget still settles
  engine.RunFor(0.5);
  EXPECT_EQ(wheel->angle(), 0.f);
  EXPECT_EQ(wheel->input(), 0.f);
  wheel->PointerDrag(At(0.f), centre);  // a drag without a press does nothing
  EXPECT_EQ(wheel->angle(), 0.f);

  // Scripts hold it by name.
  EXPECT_TRUE(names::Call(*wheel, wheel->GetClassInfo(), "Hold", {Value(-0.5f)}));
  EXPECT_NEAR(wheel->angle(), -135.f, 1e-3f);
  engine.RunFor(1);
  EXPECT_NEAR(wheel->input(), -0.5f, 1e-5f);
  EXPECT_TRUE(names::Call(*wheel, wheel->GetClassInfo(), "Release"));
  engine.RunFor(1);
  EXPECT_EQ(wheel->input(), 0.f);
}

TEST(SteeringWheelOnScreenTest, AFingerDraggedRoundTheWheelTurnsIt) {
  log::SetEcho(false);
  Engine engine;
  ScriptedInputBackend script;
  InputSystem input(engine, script);
  PointerSystem pointers(engine);
  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* obj = engine.CreateObject("Wheel", canvas);
  auto* rt = obj->AddComponent<RectTransform>();
  rt->SetSizeDelta({200.f, 200.f});
  rt->SetAnchoredPosition({-400.f, -150.f});  // its centre at pixel (240, 210) of 1280 x 720, y up
  obj->AddComponent<Image>()->sprite = "SteeringWheel";
  auto* wheel = obj->AddComponent<SteeringWheelWidget>();

  const Vec2 centre{240.f, 210.f};
  script.TouchDown(3, centre + Vec2{0.f, 90.f});  // 12 o'clock
  engine.RunFrames(1);
  EXPECT_TRUE(wheel->held());
  for (int step = 1; step <= 9; ++step) {  // a quarter turn clockwise, to 3 o'clock
    const float a = glm::radians(10.f * static_cast<float>(step));
    script.TouchMove(3, centre + 90.f * Vec2{std::sin(a), std::cos(a)});
    engine.RunFrames(1);
  }
  EXPECT_NEAR(wheel->angle(), 90.f, 0.01f);
  script.TouchUp(3);
  engine.RunFrames(1);
  EXPECT_FALSE(wheel->held());
  log::SetEcho(true);
}

}  // namespace
}  // namespace cb

/*
 * Drives a PressWidget first by direct calls and then by scripted touches, reading the result back
 * through input(). The first test needs only an engine. The second builds the chain from scripted
 * backend through input and pointer systems to widgets on a canvas, and runs a frame after each
 * touch change before reading the amount.
 */
#include "platform/vehicle/press_widget.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_backend.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_system.h"
#include "platform/ui/rect_transform.h"

namespace cb {
namespace {

TEST(PressWidgetTest, HeldByAPointerItReadsOneAndAScriptCanHoldItPartway) {
  log::SetEcho(false);
  Engine engine;
  auto* gas = engine.CreateObject("Gas")->AddComponent<PressWidget>();
  EXPECT_EQ(gas->input(), 0.f);
  gas->PointerDown();
  EXPECT_EQ(gas->input(), 1.f);
  EXPECT_TRUE(gas->pressed());
  engine.RunFrames(5);
  EXPECT_EQ(gas->input(), 1.f);  // held, not ramped
  gas->PointerUp();
  EXPECT_EQ(gas->input(), 0.f);

  gas->OnMouseDown();  // the pointer hooks press it too
  EXPECT_EQ(gas->input(), 1.f);
  gas->OnMouseUp();
  EXPECT_EQ(gas->input(), 0.f);

  // Scripts reach it by name.
  for (auto [amount, expected] : {std::pair{0.5f, 0.5f}, {3.f, 1.f}, {-1.f, 0.f}}) {
    // The amount is clamped to 0..1, so 3 reads 1 and -1 reads 0. No Release comes between rounds:
    // each Hold replaces the last.
    EXPECT_TRUE(names::Call(*gas, gas->GetClassInfo(), "Hold", {Value(amount)}));
    EXPECT_EQ(gas->input(), expected);
  }
  // The loop ended at 0, so without a fresh hold the Release check would pass even if Release did
  // nothing.
  gas->Hold(0.25f);
  EXPECT_TRUE(names::Call(*gas, gas->GetClassInfo(), "Release"));
  EXPECT_EQ(gas->input(), 0.f);

  // No PointerUp follows, so the zero below can come only from the deactivation.
  gas->PointerDown();
  gas->gameObject().SetActive(false);  // a hidden widget lets go
  EXPECT_EQ(gas->input(), 0.f);
  log::SetEcho(true);
}

TEST(PressWidgetOnScreenTest, APedalReadsHowFarUpTheFingerPressesAndFollowsItButAButtonPressesFully) {
  log::SetEcho(false);
  Engine engine;
  ScriptedInputBackend script;
  InputSystem input(engine, script);
  PointerSystem pointers(engine);
  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  auto make = [&](const char* name, Vec2 at) {
    GameObject* obj = engine.CreateObject(name, canvas);
    auto* rt = obj->AddComponent<RectTransform>();
    rt->SetSizeDelta({100.f, 200.f});
    rt->SetAnchoredPosition(at);
    obj->AddComponent<Image>();
    return obj->AddComponent<PressWidget>();
  };
  // Centred on the 1280 x 720 screen: the pedal spans y 260 to 460 at x 640.
  PressWidget* pedal = make("Pedal", {0.f, 0.f});
  pedal->amountByHeight = true;
  PressWidget* button = make("Button", {300.f, 0.f});

  struct Case {
    float y;       // pixels, y up
    float amount;  // what the pedal reads
  };
  // The expected amount is 0.2 + 1.6 * share of the height, capped at 1. At y 310 the share is 50
  // / 200 = 0.25, giving 0.6; from halfway up, y 360, it is full.
  for (Case c : {Case{262.f, 0.2f + 1.6f * 0.01f}, Case{310.f, 0.6f}, Case{360.f, 1.f}, Case{450.f, 1.f}}) {
    script.TouchDown(1, {640.f, c.y});
    engine.RunFrames(1);
    EXPECT_NEAR(pedal->input(), c.amount, 1e-3f) << c.y;
    script.TouchUp(1);
    engine.RunFrames(1);
    EXPECT_EQ(pedal->input(), 0.f);
  }
  // Sliding down the pedal eases off.
  script.TouchDown(2, {640.f, 400.f});
  engine.RunFrames(1);
  EXPECT_EQ(pedal->input(), 1.f);
  script.TouchMove(2, {640.f, 285.f});
  engine.RunFrames(1);
  // 25 of 200 pixels up is 0.125, so 0.2 + 0.2 = 0.4.
  EXPECT_NEAR(pedal->input(), 0.4f, 1e-3f);
  script.TouchUp(2);
  engine.RunFrames(1);
  // A button is full wherever it is pressed.
  script.TouchDown(3, {940.f, 265.f});
  engine.RunFrames(1);
  // At this height, 5 pixels above the lower edge, a pedal would read only 0.24.
  EXPECT_EQ(button->input(), 1.f);
  script.TouchUp(3);
  engine.RunFrames(1);
  EXPECT_EQ(button->input(), 0.f);
  log::SetEcho(true);
}

}  // namespace
}  // namespace cb

/*
 * Tests moving the button focus with keys, pad and stick, and pressing the focused button.
 * Scripted input passes through the InputSystem during engine frames, the FocusRing picks a
 * button, and each button's listener adds its name to a list. The tests compare that list and the
 * focused name after each step. Input takes effect only when frames run, so every press is
 * followed by at least one.
 */
#include "platform/ui/focus_ring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_backend.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_system.h"
#include "platform/ui/rect_transform.h"

namespace cb {
namespace {

// A menu of three buttons in a row and one below the middle, on a 1280 x 720 screen.
class FocusRingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::SetEcho(false);
    canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    // The order fixes the indexes used in the tests: 0 Left, 1 Middle, 2 Right, 3 Below. Below
    // sits 20 units off the middle, so moving up from it must choose the nearest button, not one
    // exactly in line.
    for (auto [name, at] : {std::pair{"Left", Vec2{-300.f, 0.f}},
                            {"Middle", Vec2{0.f, 0.f}},
                            {"Right", Vec2{300.f, 0.f}},
                            {"Below", Vec2{20.f, -200.f}}})
      buttons.push_back(MakeButton(name, at, canvas));
  }
  void TearDown() override { log::SetEcho(true); }
  Button* MakeButton(const std::string& name, Vec2 at, GameObject* parent) {
    GameObject* g = engine.CreateObject(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->SetSizeDelta({200.f, 100.f});
    rt->SetAnchoredPosition(at);
    g->AddComponent<Image>();
    auto* b = g->AddComponent<Button>();
    b->onClick.AddListener([this, name] { clicks.push_back(name); });
    return b;
  }
  std::string Focused() const { return ring.focused() ? ring.focused()->gameObject().name : "-"; }
  // Press and release each get a frame of their own, so the next call with the same key is a new
  // press.
  void Key(KeyCode k) {
    script.PressKey(k);
    engine.RunFrames(1);
    script.ReleaseKey(k);
    engine.RunFrames(1);
  }
  void Pad(PadButton b) {
    script.PadDown(b);
    engine.RunFrames(1);
    script.PadUp(b);
    engine.RunFrames(1);
  }

  Engine engine;
  // The input system keeps using this backend, so it is declared before it and outlives it.
  ScriptedInputBackend script;
  InputSystem input{engine, script};
  PointerSystem pointers{engine};
  FocusRing ring{engine};
  GameObject* canvas = nullptr;
  std::vector<Button*> buttons;
  std::vector<std::string> clicks;
};

TEST_F(FocusRingTest, ArrowsAndThePadMoveTheRingToTheNearestButtonThatWayAndEnterOrAClicksIt) {
  engine.RunFrames(1);
  EXPECT_EQ(Focused(), "-") << "no ring until the keys or the pad are used";
  Key(KeyCode::RightArrow);
  EXPECT_EQ(Focused(), "Middle") << "the first step lands in the middle";
  EXPECT_TRUE(clicks.empty());
  const struct {
    KeyCode key;
    const char* then;
  } steps[] = {{KeyCode::RightArrow, "Right"},
               {KeyCode::RightArrow, "Right"},
               {KeyCode::DownArrow, "Below"},
               {KeyCode::UpArrow, "Middle"},
               {KeyCode::LeftArrow, "Left"}};
  // The second step right finds nothing further and stays. Going up from Below, Middle is 20 units
  // off to the side, against 280 for Right and 320 for Left.
  for (auto s : steps) {
    Key(s.key);
    EXPECT_EQ(Focused(), s.then);
  }
  // The ring is drawn round the button and moves with it.
  ASSERT_NE(buttons[0]->transform().Find("FocusRing"), nullptr);
  // The ring is a child object of the focused button, so the buttons without focus must not have
  // one.
  EXPECT_EQ(buttons[1]->transform().Find("FocusRing"), nullptr);
  // Enter clicks Left, where the steps ended. The pad then moves to Middle and clicks that.
  Key(KeyCode::Return);
  Pad(PadButton::DpadRight);
  Pad(PadButton::A);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Left", "Middle"}));
  // A flick of the stick is one step; holding it there is not another.
  script.SetPadAxis(PadAxis::LeftX, 1.f);
  engine.RunFrames(3);
  script.SetPadAxis(PadAxis::LeftX, 0.f);
  engine.RunFrames(1);
  EXPECT_EQ(Focused(), "Right");
}

TEST_F(FocusRingTest, APageOverTheMenuTakesTheRingAndButtonsOutOfReachAreSkipped) {
  buttons[3]->focusable = false;  // a driving control: pressed by its own keys
  buttons[2]->interactable = false;
  // The first key press only brings up the ring, so a second one is needed to try the step down.
  Key(KeyCode::DownArrow);
  EXPECT_EQ(Focused(), "Middle");
  Key(KeyCode::DownArrow);
  EXPECT_EQ(Focused(), "Middle") << "nothing focusable below";
  Key(KeyCode::RightArrow);
  EXPECT_EQ(Focused(), "Middle") << "Right is greyed out";

  // A page with a backdrop over the whole screen and its own button.
  GameObject* page = engine.CreateObject("Page", canvas);
  auto* rt = page->AddComponent<RectTransform>();
  // Anchors at 0 and 1 with no extra size stretch the page over its whole parent, so it covers all
  // the menu buttons.
  rt->SetAnchors(Vec2{0.f}, Vec2{1.f});
  rt->SetSizeDelta(Vec2{0.f});
  page->AddComponent<Image>();
  MakeButton("PageOk", {0.f, -150.f}, page);
  Key(KeyCode::Return);  // the ringed button is covered: Enter only brings the ring to the page
  EXPECT_EQ(Focused(), "PageOk");
  EXPECT_TRUE(clicks.empty());
  // The menu buttons lie higher than PageOk, so this step would find one if covered buttons
  // counted.
  Key(KeyCode::UpArrow);
  EXPECT_EQ(Focused(), "PageOk") << "the menu under the page is out of reach";
  page->SetActive(false);
  // Once the page is hidden, the focus is dropped rather than handed back to Middle.
  engine.RunFrames(1);
  EXPECT_EQ(Focused(), "-");
  // Reach does not depend on focus: Left and Middle can still take the ring.
  EXPECT_TRUE(ring.HasReach());
}

}  // namespace
}  // namespace cb

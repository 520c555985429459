#include "platform/ui/pointer_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/class_builder.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_backend.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace cb {

// A widget of the game's own (a pedal): counts its pointer hooks and notes the pointer.
class PressProbe : public Component {
  CB_COMPONENT(PressProbe)
 public:
  int downs = 0, drags = 0, ups = 0;
  std::vector<std::int64_t> pointers;
  UiRect rect;
  void OnMouseDown() override { ++downs, Note(); }
  void OnMouseDrag() override { ++drags, Note(); }
  void OnMouseUp() override { ++ups, Note(); }

 private:
  void Note() {
    const PointerEvent* e = PointerSystem::currentEvent();
    ASSERT_NE(e, nullptr);
    pointers.push_back(e->pointerId);
    rect = e->screenRect;
  }
};

CB_DEFINE_CLASS(PressProbe, Component)
void PressProbe::Describe(ClassBuilder<PressProbe>&) {}

namespace {

// A 1280 x 720 screen: one UI unit is one pixel, and a canvas's centre is pixel (640, 360).
class PointerSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { log::SetEcho(false); }
  void TearDown() override { log::SetEcho(true); }

  GameObject* NewCanvas(int order) {
    GameObject* g = engine.CreateObject("Canvas");
    g->AddComponent<Canvas>()->sortingOrder = order;
    return g;
  }
  // An image of `size` centred `at` from its parent's centre.
  GameObject* Widget(GameObject* parent, Vec2 at, Vec2 size = {100.f, 100.f}) {
    GameObject* g = engine.CreateObject("Widget", parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    g->AddComponent<Image>();
    return g;
  }
  Button* ClickCounter(GameObject* obj, int& clicks) {
    auto* b = obj->AddComponent<Button>();
    b->onClick.AddListener([&clicks] { ++clicks; });
    return b;
  }
  void Tap(Vec2 pixel) {
    script.PointerDown(pixel);
    engine.RunFrames(1);
    script.PointerUp();
    engine.RunFrames(1);
  }

  Engine engine;
  ScriptedInputBackend script;
  InputSystem input{engine, script};
  PointerSystem pointer{engine};
};

TEST_F(PointerSystemTest, PressAndReleaseOnAButtonClickIt) {
  GameObject* canvas = NewCanvas(0);
  GameObject* pedal = Widget(canvas, {200.f, -100.f}, {120.f, 200.f});
  int clicks = 0;
  Button* button = ClickCounter(pedal, clicks);
  auto* probe = pedal->AddComponent<PressProbe>();
  GameObject* label = Widget(pedal, {0.f, -60.f}, {100.f, 40.f});  // a label on the pedal
  label->AddComponent<Text>()->text = "GAS";

  script.PointerDown({840.f, 200.f});  // on the label: the press goes on to the pedal
  engine.RunFrames(1);
  EXPECT_EQ(probe->downs, 1);
  EXPECT_TRUE(button->pressed());
  EXPECT_TRUE(pointer.IsHeld(*pedal));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(probe->rect.min, (Vec2{780.f, 160.f}));
  EXPECT_EQ(probe->rect.size, (Vec2{120.f, 200.f}));
  script.MovePointer({850.f, 300.f});
  engine.RunFrames(2);
  EXPECT_EQ(probe->drags, 2);
  script.PointerUp();
  engine.RunFrames(1);
  EXPECT_EQ(probe->ups, 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->pressed());
  EXPECT_EQ(probe->pointers, (std::vector<std::int64_t>{-1, -1, -1, -1}));

  // Lifted off the button: the widget hears it lift, the button does not click.
  script.PointerDown({840.f, 200.f});
  engine.RunFrames(1);
  script.MovePointer({100.f, 100.f});
  script.PointerUp();
  engine.RunFrames(1);
  EXPECT_EQ(probe->ups, 2);
  EXPECT_EQ(clicks, 1);
  // A tap within one frame is a click; so is a tap on a button nobody listens to for hooks.
  script.Tap({840.f, 200.f});
  engine.RunFrames(1);
  EXPECT_EQ(clicks, 2);
}

TEST_F(PointerSystemTest, TheFrontMostTakerWins) {
  int back = 0, front = 0;
  // Back: a canvas of order 0 made last. Front: a canvas of order 3 made first.
  GameObject* frontCanvas = NewCanvas(3);
  GameObject* backCanvas = NewCanvas(0);
  ClickCounter(Widget(backCanvas, {0.f, 0.f}), back);
  Button* frontButton = ClickCounter(Widget(frontCanvas, {0.f, 0.f}), front);
  Tap({640.f, 360.f});
  EXPECT_EQ(front, 1) << "the higher sorting order is in front";
  EXPECT_EQ(back, 0);

  frontButton->interactable = false;  // still in front, so it takes the press, but does not click
  Tap({640.f, 360.f});
  EXPECT_EQ(front + back, 1);
  EXPECT_FALSE(frontButton->pressed());

  frontButton->interactable = true;
  auto* group = frontCanvas->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;  // nothing in the group takes presses: they fall through
  Tap({640.f, 360.f});
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 1);

  group->blocksRaycasts = true;
  frontButton->transform().SetLocalScale(Vec3{0.f});  // a page scaled to nothing (before its tween)
  Tap({640.f, 360.f});
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 2);

  frontButton->transform().SetLocalScale(Vec3{1.f});
  frontButton->gameObject().SetActive(false);
  Tap({640.f, 360.f});
  EXPECT_EQ(back, 3);
  Tap({900.f, 360.f});  // on nothing
  EXPECT_EQ(front + back, 4);
}

// A pop-up that dims the screen (an image with a backdrop): presses beside its box land on the
// box, not on the menu it dims; its own button still clicks; closed by scaling it to nothing
// (as a pop-up's tween does), or with its backdrop clear, it lets them through again.
TEST_F(PointerSystemTest, APopUpsBackdropKeepsPressesFromWhatItDims) {
  GameObject* canvas = NewCanvas(0);
  int menu = 0, ok = 0;
  ClickCounter(Widget(canvas, {-400.f, 0.f}), menu);
  GameObject* box = Widget(canvas, {0.f, 0.f}, {400.f, 300.f});
  box->GetComponent<Image>()->backdrop = Color{0.f, 0.f, 0.f, 0.5f};
  ClickCounter(Widget(box, {0.f, -80.f}, {160.f, 60.f}), ok);

  Tap({240.f, 360.f});  // the menu's button, beside the box
  EXPECT_EQ(menu, 0);
  Tap({640.f, 280.f});  // the pop-up's own button
  EXPECT_EQ(ok, 1);

  box->transform().SetLocalScale(Vec3{0.f});
  Tap({240.f, 360.f});
  EXPECT_EQ(menu, 1) << "a pop-up scaled to nothing dims nothing";
  box->transform().SetLocalScale(Vec3{1.f});
  box->GetComponent<Image>()->backdrop = Color{0.f};
  Tap({240.f, 360.f});
  EXPECT_EQ(menu, 2);
  EXPECT_EQ(ok, 1);
}

TEST_F(PointerSystemTest, TwoFingersHoldTwoWidgetsAtOnce) {
  GameObject* canvas = NewCanvas(0);
  auto* gas = Widget(canvas, {500.f, -250.f})->AddComponent<PressProbe>();
  auto* left = Widget(canvas, {-500.f, -250.f})->AddComponent<PressProbe>();
  script.TouchDown(7, {1140.f, 110.f});
  engine.RunFrames(1);
  script.TouchDown(9, {140.f, 110.f});
  engine.RunFrames(1);
  EXPECT_TRUE(pointer.IsHeld(gas->gameObject()));
  EXPECT_TRUE(pointer.IsHeld(left->gameObject()));
  EXPECT_EQ(gas->downs, 1);
  EXPECT_EQ(left->downs, 1);
  script.TouchUp(7);
  engine.RunFrames(1);
  EXPECT_EQ(gas->ups, 1);
  EXPECT_TRUE(pointer.IsHeld(left->gameObject()));
  EXPECT_EQ(left->ups, 0);
  script.TouchUp(9);
  engine.RunFrames(1);
  EXPECT_EQ(left->ups, 1);
  EXPECT_EQ(gas->pointers.front(), 7);
  EXPECT_EQ(left->pointers.front(), 9);
}

TEST_F(PointerSystemTest, CornersStayInTheirCornersOnAWiderScreen) {
  GameObject* canvas = NewCanvas(0);
  GameObject* pause = Widget(canvas, {0.f, 0.f}, {200.f, 100.f});
  auto* rt = pause->GetComponent<RectTransform>();
  rt->SetAnchors({1.f, 1.f}, {1.f, 1.f});
  rt->SetPivot({1.f, 1.f});
  rt->SetAnchoredPosition({-20.f, -20.f});
  int clicks = 0;
  ClickCounter(pause, clicks);
  // A 20:9 phone at 1.5 pixels a UI unit: the canvas is 1600 units wide.
  script.SetScreenSize({2400.f, 1080.f});
  Tap({2400.f - 30.f - 150.f, 1080.f - 30.f - 75.f});
  EXPECT_EQ(clicks, 1);
  const UiNode* node = pointer.layout().Find(*pause);
  ASSERT_NE(node, nullptr);
  const UiRect r = UiLayout::ScreenRect(*node);
  EXPECT_NEAR(r.min.x, 2400.f - 30.f - 300.f, 1e-3f);
  EXPECT_NEAR(r.min.y, 1080.f - 30.f - 150.f, 1e-3f);
  EXPECT_NEAR(r.size.x, 300.f, 1e-3f);
  // At the reference shape the layout is the one the rect transform describes.
  script.SetScreenSize({1280.f, 720.f});
  engine.RunFrames(1);
  EXPECT_EQ(pointer.ObjectAt({1280.f - 120.f, 720.f - 70.f}), pause);
  EXPECT_EQ(Vec2(pause->transform().localPosition()), (Vec2{640.f - 20.f, 360.f - 20.f}));
}

}  // namespace
}  // namespace cb

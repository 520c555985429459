#include "platform/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_backend.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_system.h"
#include "platform/ui/ui_layout.h"

namespace cb {
namespace {

// A level list as the menu builds it: a 1000 x 300 viewport in the middle of a 1280 x 720
// screen, and a 3000-unit strip of ten 250-unit cards, 300 apart, its left edge at the view's.
class ScrollRectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::SetEcho(false);
    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    view = engine.CreateObject("View", canvas);
    auto* vr = view->AddComponent<RectTransform>();
    vr->SetSizeDelta({1000.f, 300.f});
    view->AddComponent<Image>();
    GameObject* strip = engine.CreateObject("Strip", view);
    content = strip->AddComponent<RectTransform>();
    content->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
    content->SetPivot({0.f, 0.5f});
    content->SetSizeDelta({3000.f, 280.f});
    content->SetAnchoredPosition({0.f, 0.f});
    for (int i = 0; i < 10; ++i) {
      GameObject* card = engine.CreateObject("Card" + std::to_string(i), strip);
      auto* r = card->AddComponent<RectTransform>();
      r->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
      r->SetSizeDelta({250.f, 250.f});
      r->SetAnchoredPosition({150.f + 300.f * static_cast<float>(i), 0.f});
      card->AddComponent<Image>();
      card->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
      cards[i] = r;
    }
    scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;
  }
  void TearDown() override { log::SetEcho(true); }

  float X() const { return content->anchoredPosition().x; }
  // A finger stroke of `dx` pixels over `frames` frames, lifted without stopping.
  void Swipe(Vec2 from, float dx, int frames) {
    script.PointerDown(from);
    engine.RunFrames(1);
    for (int f = 1; f <= frames; ++f) {
      script.MovePointer(from + Vec2{dx * static_cast<float>(f) / static_cast<float>(frames), 0.f});
      engine.RunFrames(1);
    }
    script.PointerUp();
    engine.RunFrames(1);
  }

  Engine engine;
  ScriptedInputBackend script;
  InputSystem input{engine, script};
  PointerSystem pointer{engine};
  GameObject* view = nullptr;
  RectTransform* content = nullptr;
  RectTransform* cards[10] = {};
  ScrollRect* scroll = nullptr;
  int clicks = 0;
};

TEST_F(ScrollRectTest, ADragMovesTheListWhichCoastsSlowerAndSlowerAndStopsAtItsEnds) {
  // A slow drag that starts on a card: the list follows the finger, the card is not clicked.
  Swipe({400.f, 360.f}, -240.f, 24);
  EXPECT_EQ(clicks, 0);
  const float afterDrag = X();
  EXPECT_LT(afterDrag, -200.f);
  // Let go, it carries on for a while, each second less far than the one before.
  engine.RunFor(0.5);
  const float coast1 = afterDrag - X();
  engine.RunFor(0.5);
  const float coast2 = afterDrag - coast1 - X();
  EXPECT_GT(coast1, 5.f);
  EXPECT_GT(coast2, 0.f);
  EXPECT_LT(coast2, coast1);
  engine.RunFor(5);
  EXPECT_EQ(scroll->velocity(), Vec2{0.f});

  // A hard fling to the end: the last card's right edge stops at the view's right edge.
  for (int i = 0; i < 4; ++i) Swipe({1000.f, 360.f}, -700.f, 4);
  engine.RunFor(5);
  EXPECT_FLOAT_EQ(X(), 1000.f - 3000.f);
  // And back: the first card's left edge at the view's left edge, never past it.
  for (int i = 0; i < 4; ++i) Swipe({200.f, 360.f}, 700.f, 4);
  engine.RunFor(5);
  EXPECT_FLOAT_EQ(X(), 0.f);
  // The cards keep their spacing throughout.
  EXPECT_FLOAT_EQ(cards[3]->anchoredPosition().x - cards[2]->anchoredPosition().x, 300.f);
}

TEST_F(ScrollRectTest, APositionTheGameSetsStaysUntilTheNextDragAndATapStillClicks) {
  content->SetAnchoredPosition({-1419.f, 0.f});
  engine.RunFor(2);
  EXPECT_FLOAT_EQ(X(), -1419.f) << "nothing snaps or pulls the list";
  script.Tap({640.f, 360.f});
  engine.RunFrames(2);
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(X(), -1419.f);
  // A press that barely moves is still a tap.
  script.PointerDown({640.f, 360.f});
  engine.RunFrames(1);
  script.MovePointer({646.f, 360.f});
  engine.RunFrames(1);
  script.PointerUp();
  engine.RunFrames(1);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ScrollRectTest, CardsOutsideTheViewAreClippedAndCannotBePressed) {
  UiLayout layout;
  layout.Build({1280.f, 720.f});
  const UiNode* inside = layout.Find(cards[0]->gameObject());
  const UiNode* outside = layout.Find(cards[5]->gameObject());  // 1525..1775 along the strip
  ASSERT_TRUE(inside && outside);
  EXPECT_TRUE(inside->clipped);
  EXPECT_EQ(inside->clip.min, (Vec2{140.f, 210.f}));
  EXPECT_EQ(inside->clip.size, (Vec2{1000.f, 300.f}));
  // Card 3 straddles the view's right edge (990..1240 of 140..1140): only its inside part is hit.
  script.Tap({1200.f, 360.f});
  engine.RunFrames(2);
  EXPECT_EQ(clicks, 0);
  script.Tap({1100.f, 360.f});
  engine.RunFrames(2);
  EXPECT_EQ(clicks, 1);
  // Scrolled into view, what lay outside can be reached.
  EXPECT_EQ(scroll->OffsetToShow(*cards[5]).x, 1000.f - 1775.f);  // its right edge to the view's
  EXPECT_EQ(scroll->OffsetToShow(*cards[0]).x, 0.f);
}

TEST(CanvasScaleTest, TheReferenceLayoutFitsWholeOnEveryScreenShape) {
  const Vec2 ref{1280.f, 720.f};
  EXPECT_FLOAT_EQ(UiLayout::CanvasScale({1280.f, 720.f}, ref), 1.f);
  EXPECT_FLOAT_EQ(UiLayout::CanvasScale({2400.f, 1080.f}, ref), 1.5f);  // wide: by the height
  EXPECT_FLOAT_EQ(UiLayout::CanvasScale({1024.f, 768.f}, ref), 0.8f);   // 4:3: by the width
  EXPECT_FLOAT_EQ(UiLayout::CanvasScale({720.f, 1280.f}, ref), 0.5625f);
}

}  // namespace
}  // namespace cb

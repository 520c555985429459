/*
 * Checks the triangles the batcher makes from a laid-out canvas, without a window or a GPU. Each
 * test creates widgets, builds a UiLayout for a screen size, passes it to UiBatcher::Build and
 * reads positions and packed colours back from the vertices. A moved rect needs the layout built
 * again before the batch; a changed button state or gauge fill needs just the batch. Positions are
 * in screen pixels with y pointing up.
 */
#include "platform/ui_render/ui_batcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui_render/ui_skin.h"

namespace cb {
namespace {

// Anchors and pivot keep their defaults, so `at` runs from the parent's centre to the centre of
// the new rect.
GameObject* Rect(Engine& e, const char* name, GameObject* parent, Vec2 at, Vec2 size) {
  GameObject* g = e.CreateObject(name, parent);
  auto* rt = g->AddComponent<RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  return g;
}

// Reads the vertices as a triangle list and sums half the cross product of two edges of each
// triangle. The absolute value makes the winding irrelevant; triangles that overlap count twice.
float Area(const std::vector<UiVertex>& v) {
  float a = 0.f;
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    const Vec2 p = v[i].position, q = v[i + 1].position, r = v[i + 2].position;
    a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return a;
}

// On a 1280 x 720 screen a 400 x 200 scroll area in the middle: x 440..840, y 260..460.
TEST(UiBatcherTest, WhatLiesInAScrollAreaIsCutAtItsEdges) {
  Engine engine;
  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* view = Rect(engine, "View", canvas, {0.f, 0.f}, {400.f, 200.f});
  // The view has no image of its own, so all the vertices below come from the card.
  view->AddComponent<ScrollRect>();
  // A card half past the area's right edge: 740..940 wide, 310..410 high.
  GameObject* card = Rect(engine, "Card", view, {200.f, 0.f}, {200.f, 100.f});
  card->AddComponent<Image>();
  UiLayout layout;
  layout.Build({1280.f, 720.f});
  UiAtlas atlas;
  UiBatcher batcher(atlas, nullptr);
  batcher.Build(layout);
  ASSERT_FALSE(batcher.vertices().empty());
  for (const UiVertex& v : batcher.vertices()) {
    EXPECT_GE(v.position.x, 740.f - 1e-3f);
    EXPECT_LE(v.position.x, 840.f + 1e-3f) << "nothing past the area's edge";
  }
  // What is left of the card is 740..840 by 310..410, an area of 10000. The sum would show a hole
  // or a doubled piece that the edge checks above miss.
  EXPECT_NEAR(Area(batcher.vertices()), 100.f * 100.f, 1.f) << "the inside half, whole";

  // Wholly outside: nothing drawn at all.
  card->GetComponent<RectTransform>()->SetAnchoredPosition({500.f, 0.f});
  // The card now spans x 1040..1240, beyond the area's edge at 840. The batcher reads rects from
  // the layout, so that is built first.
  layout.Build({1280.f, 720.f});
  batcher.Build(layout);
  EXPECT_TRUE(batcher.vertices().empty());
}

TEST(UiBatcherTest, AHeldButtonSinksWithWhatIsOnItAndADisabledOneIsGreyed) {
  Engine engine;
  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* face = Rect(engine, "Face", canvas, {0.f, 0.f}, {200.f, 100.f});
  face->AddComponent<Image>()->color = Color{0.2f, 0.5f, 0.9f, 1.f};
  auto* button = face->AddComponent<Button>();
  Rect(engine, "Icon", face, {0.f, 0.f}, {40.f, 40.f})->AddComponent<Image>();
  UiLayout layout;
  UiAtlas atlas;
  UiBatcher batcher(atlas, nullptr);
  // With y pointing up, the smallest y is the bottom edge of what is drawn, and sinking lowers it.
  auto lowest = [&](const UiBatcher& b) {
    float y = 1e9f;
    for (const UiVertex& v : b.vertices()) y = std::min(y, v.position.y);
    return y;
  };
  layout.Build({2560.f, 1440.f});  // two pixels to a unit
  batcher.Build(layout);
  const float resting = lowest(batcher);
  // A parent is drawn before its children, so the first vertex belongs to the face, not to the
  // icon.
  const std::uint32_t restingColor = batcher.vertices().front().color;
  button->SetPressed(true);
  // The layout is not rebuilt: the batcher reads the pressed state from the button itself.
  batcher.Build(layout);
  // The press depth is in UI units, and at this screen size a unit is two pixels.
  EXPECT_FLOAT_EQ(lowest(batcher), resting - UiSkin::kPressDepth * 2.f);
  EXPECT_NE(batcher.vertices().front().color, restingColor) << "and darker";
  button->SetPressed(false);
  button->interactable = false;
  batcher.Build(layout);
  EXPECT_FLOAT_EQ(lowest(batcher), resting) << "a disabled button does not sink";
  EXPECT_EQ(batcher.vertices().front().color,
            UiBatcher::Pack(UiBatcher::ButtonTint(Color{0.2f, 0.5f, 0.9f, 1.f}, false, false)));
}

// A gauge on a nine-sliced picture (the parking gauge): the track is the whole picture in its
// colour, the fill the picture drawn to its width over it, corners kept, full or empty.
TEST(UiBatcherTest, ASlicedGaugeKeepsItsRoundEndsFullOrEmpty) {
  // The panel picture has to be registered before the gauge can be drawn with it.
  UiSkin::Register();
  Engine engine;
  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  auto* gauge = Rect(engine, "Gauge", canvas, {0.f, 0.f}, {400.f, 40.f})->AddComponent<Image>();  // x 440..840
  gauge->sprite = UiSkin::kPanel;
  gauge->fillMethod = FillMethod::Horizontal;
  gauge->trackColor = Color{1.f, 0.f, 0.f, 1.f};
  gauge->color = Color{0.f, 1.f, 0.f, 1.f};
  UiLayout layout;
  layout.Build({1280.f, 720.f});
  UiAtlas atlas;
  UiBatcher batcher(atlas, nullptr);
  // Starts inside out, so the first vertex sets both ends; with no match, vertices stays 0.
  struct Span {
    float from = 1e9f, to = -1e9f;
    int vertices = 0;
  };
  // Tells track from fill by packed colour alone, which works because the gauge's two colours
  // differ and nothing else is drawn.
  auto span = [&](const Color& c) {
    Span s;
    for (const UiVertex& v : batcher.vertices())
      if (v.color == UiBatcher::Pack(c)) {
        s.from = std::min(s.from, v.position.x);
        s.to = std::max(s.to, v.position.x);
        ++s.vertices;
      }
    return s;
  };
  for (const float fill : {0.f, 0.5f, 1.f}) {
    gauge->fillAmount = fill;
    batcher.Build(layout);
    // The track keeps its whole width under a partial fill: at 0.5 it spans 440..840 while the
    // fill ends at 440 + 200 = 640.
    const Span track = span(gauge->trackColor), bar = span(gauge->color);
    if (fill < 1.f) {
      EXPECT_NEAR(track.from, 440.f, 1e-3f) << fill;
      EXPECT_NEAR(track.to, 840.f, 1e-3f) << fill;
      // A plain quad is two triangles, 6 vertices; a sliced picture needs more.
      EXPECT_GT(track.vertices, 6) << "sliced, not one square quad";
    } else {
      EXPECT_EQ(track.vertices, 0) << "a full gauge hides its track";
    }
    if (fill > 0.f) {
      EXPECT_NEAR(bar.from, 440.f, 1e-3f) << fill;
      EXPECT_NEAR(bar.to, 440.f + 400.f * fill, 1e-3f) << fill;
      EXPECT_GT(bar.vertices, 6) << "the fill keeps its corners at " << fill;
    } else {
      // An empty gauge must emit no fill at all, not even its corners.
      EXPECT_EQ(bar.vertices, 0);
    }
  }
}

}  // namespace
}  // namespace cb

/*
 * Checks how a rect transform turns anchors, pivot, size delta and anchored position into a size
 * and a local position, on a canvas whose size is its reference resolution. The fixture builds one
 * canvas, and the tests hang children on it and compare both views of a position: the anchored one
 * and the transform's local one, which is measured from the parent's pivot. Changing the canvas
 * resolution stands for a change of screen. The last test needs no canvas: it checks rich text
 * stripping and reading widget fields by name.
 */
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace cb {
namespace {

void ExpectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}

class RectTransformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvasObj = engine.CreateObject("Canvas");
    canvas = canvasObj->AddComponent<Canvas>();
    canvas->SetReferenceResolution({1280.f, 720.f});
    canvasRect = canvasObj->AddComponent<RectTransform>();
  }
  RectTransform* Child(GameObject* parent) {
    return engine.CreateObject("child", parent)->AddComponent<RectTransform>();
  }
  Engine engine;
  GameObject* canvasObj = nullptr;
  Canvas* canvas = nullptr;
  RectTransform* canvasRect = nullptr;
};

TEST_F(RectTransformTest, AnchoredPositionIsMeasuredFromTheAnchorsAndReadThroughTheTransform) {
  EXPECT_EQ(canvasRect->size(), (Vec2{1280.f, 720.f}));
  RectTransform* brake = Child(canvasObj);
  brake->SetAnchors({1.f, 0.f}, {1.f, 0.f});  // bottom right
  brake->SetAnchoredPosition({-373.f, 117.f});
  // The canvas pivot is its centre: bottom right is (640, -360) from it.
  ExpectNear(Vec2(brake->transform().localPosition()), {640.f - 373.f, -360.f + 117.f});
  ExpectNear(brake->anchoredPosition(), {-373.f, 117.f});

  // Moving the anchors shifts the local position, not the anchored one: local x goes from 640 -
  // 373 = 267 to -640 - 373 = -1013.
  brake->SetAnchors({0.f, 0.f}, {0.f, 0.f});  // bottom left keeps the anchored position
  ExpectNear(brake->anchoredPosition(), {-373.f, 117.f});
  ExpectNear(Vec2(brake->transform().localPosition()), {-640.f - 373.f, -360.f + 117.f});

  // The write goes to the transform, not the rect, and the anchored position must follow: 117 + 10
  // = 127.
  brake->transform().SetLocalPosition(brake->transform().localPosition() +
                                      Vec3(0.f, 10.f, 0.f));  // as a tween moves it
  ExpectNear(brake->anchoredPosition(), {-373.f, 127.f});
}

TEST_F(RectTransformTest, StretchedRectsFollowTheirParentsSizeAndChildrenStayAnchored) {
  RectTransform* panel = Child(canvasObj);
  panel->SetAnchors({0.f, 0.f}, {1.f, 1.f});
  // With anchors apart, the size delta is added to the anchored span: 1280 - 100 = 1180 wide and
  // 720 - 20 = 700 high.
  panel->SetSizeDelta({-100.f, -20.f});
  ExpectNear(panel->size(), {1180.f, 700.f});
  RectTransform* corner = Child(&panel->gameObject());
  corner->SetAnchors({0.f, 1.f}, {0.f, 1.f});  // top left
  corner->SetPivot({0.f, 1.f});
  corner->SetAnchoredPosition({10.f, -10.f});
  // The rect is relative to the pivot. With the pivot at the top left, the box hangs below it,
  // from y -100 to 0; 100 x 100 is the size when none is set.
  const UiRect r = corner->rect();
  ExpectNear(r.min, {0.f, -100.f});
  ExpectNear(r.size, {100.f, 100.f});

  // The panel grows to 1820 x 1060, so its top left lies at (-910, 530) from its centre; the
  // corner keeps its offset from there.
  canvas->SetReferenceResolution({1920.f, 1080.f});  // a bigger screen
  ExpectNear(panel->size(), {1820.f, 1060.f});
  ExpectNear(corner->anchoredPosition(), {10.f, -10.f});
  ExpectNear(Vec2(corner->transform().localPosition()), {-910.f + 10.f, 530.f - 10.f});
}

TEST(UiWidgetTest, FieldsReadByNameAndRichTextShowsWithoutItsTags) {
  Engine engine;
  GameObject* g = engine.CreateObject("label");
  auto* text = g->AddComponent<Text>();
  // The "<3" is no tag and must survive the stripping.
  text->text = "<color=#ffcc00>LUCKY</color> <b>x2</b> <3 <size=30>!</size>";
  EXPECT_EQ(text->plainText(), "LUCKY x2 <3 !");
  text->richText = false;
  EXPECT_EQ(text->plainText(), text->text);
  auto* image = g->AddComponent<Image>();
  image->fillAmount = 0.35f;
  image->fillMethod = FillMethod::Radial;
  const Field* fill = image->GetClassInfo().FindField("fillAmount");
  ASSERT_NE(fill, nullptr);
  // The float field comes back as a double, and 0.35f is not exactly 0.35, hence the tolerance.
  EXPECT_NEAR(*fill->get(image).As<double>(), 0.35, 1e-6);
  EXPECT_EQ(*image->GetClassInfo().FindField("fillMethod")->get(image).As<int>(), 2);
  EXPECT_EQ(*text->GetClassInfo().FindField("text")->get(text).As<std::string>(), text->text);
  EXPECT_NE(image->GetClassInfo().FindField("enabled"), nullptr);  // drawing on or off
}

}  // namespace
}  // namespace cb

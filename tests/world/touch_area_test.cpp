/*
 * Plays a finger against one TouchArea and checks the drag it gives, frame by frame. The probe on
 * the same object stores one drag in each update, and Frame runs a single frame and returns the
 * newest. The points are expected in pixels from the top left, while the pointer is scripted from
 * the bottom left.
 */
#include "world/touch_area.h"

#include <vector>

#include "platform/core/class_builder.h"
#include "tests/world/look_fixture.h"
#include "ui/game_ui_classes.h"
#include "results/results_classes.h"
#include "world/world_classes.h"
#include "tests/register_classes.h"

namespace curbside::test {

// Asks its touch area for the drag once a frame, as the look input does.
class DragProbe : public cb::Component {
  CB_COMPONENT(DragProbe)
 public:
  cb::Ref<TouchArea> area;
  std::vector<cb::Vec2> drags;
  void Update() override { drags.push_back(area->DragDirection()); }
};
CB_DEFINE_CLASS(DragProbe, cb::Component)
void DragProbe::Describe(cb::ClassBuilder<DragProbe>&) {}

namespace {

class TouchAreaTest : public LookTest {
 protected:
  TouchAreaTest() {
    cb::GameObject* g = engine.CreateObject("Area");
    area = g->AddComponent<TouchArea>();
    probe = g->AddComponent<DragProbe>();
    probe->area = area;
  }
  cb::Vec2 Frame() {
    engine.RunFrames(1);
    // The frame just run has pushed a drag, so the list is not empty here.
    return probe->drags.back();
  }
  TouchArea* area = nullptr;
  DragProbe* probe = nullptr;
};

TEST_F(TouchAreaTest, APressMovesThenHalvesWhileTheFingerRestsMeasuredDownFromTheTop) {
  EXPECT_EQ(Frame(), cb::Vec2(0.f));
  EXPECT_FALSE(area->pressed);

  pointer.PointerDown({100.f, 700.f});  // near the top edge of a 720 px screen
  EXPECT_EQ(Frame(), cb::Vec2(0.f)) << "the frame a press starts has no drag";
  EXPECT_TRUE(area->pressed);
  // 700 from the bottom of a 720 pixel screen is 20 from the top.
  EXPECT_EQ(area->startPoint, cb::Vec2(100.f, 20.f));
  EXPECT_EQ(area->pressedPosition, cb::Vec2(100.f, 20.f));

  pointer.MovePointer({140.f, 640.f});  // right 40, down 60
  EXPECT_EQ(Frame(), cb::Vec2(40.f, 60.f)) << "y counts downwards: a drag down is positive";
  EXPECT_EQ(area->currentPoint, cb::Vec2(140.f, 80.f));
  // Half way from (100, 20) to (140, 80). The next drag is measured from here, which is why a
  // resting finger gives (20, 30), then (10, 15) as the start moves on to (130, 65).
  EXPECT_EQ(area->startPoint, cb::Vec2(120.f, 50.f)) << "the start moves half way";

  for (cb::Vec2 expected : {cb::Vec2(20.f, 30.f), cb::Vec2(10.f, 15.f), cb::Vec2(5.f, 7.5f)})
    EXPECT_EQ(Frame(), expected) << "a resting finger halves the drag each frame";
  EXPECT_EQ(area->pressedPosition, cb::Vec2(140.f, 80.f));

  pointer.PointerUp();
  EXPECT_EQ(Frame(), cb::Vec2(0.f));
  EXPECT_FALSE(area->pressed);
  EXPECT_EQ(area->pressedPosition, cb::Vec2(0.f));

  pointer.PointerDown({1200.f, 10.f});  // anywhere on the screen: here the bottom right corner
  EXPECT_EQ(Frame(), cb::Vec2(0.f)) << "a new press starts where it lands, with no jump";
  pointer.MovePointer({1190.f, 30.f});
  // In y from the top the finger goes from 710 to 690, so a drag up is negative.
  EXPECT_EQ(Frame(), cb::Vec2(-10.f, -20.f));
}

}  // namespace
}  // namespace curbside::test

CB_TEST_REGISTERS(curbside::RegisterGameUiClasses(); curbside::RegisterResultsClasses();
                  curbside::RegisterWorldClasses(););

#pragma once
// GoalGuide: the small arrow at the top of the screen that points from the car
// to the bay (or the finish), as seen from the camera, with the distance to it
// in whole metres (the arrow goes once the car is there). It lives on its panel in the level's top bar, so it hides
// with the rest of the in-level controls.
#include "platform/core/component.h"

namespace cb {
class FollowCamera;
class Text;
}  // namespace cb

namespace curbside {

class GoalGuide : public cb::Component {
  CB_COMPONENT(GoalGuide)
 public:
  cb::Ref<cb::GameObject> goal;    // the bay or the finish; found by name when left empty
  cb::Ref<cb::GameObject> arrow;   // turned to point at the goal (drawn pointing up)
  cb::Ref<cb::Text> distanceText;  // "12 m"
  /// Degrees the arrow is turned, counter-clockwise on screen (0: straight ahead).
  float arrowAngle() const { return angle_; }
  int metres() const { return metres_; }

  void Start() override;
  void LateUpdate() override;

 private:
  cb::Ref<cb::FollowCamera> camera_;  // found once, looked for again when it goes
  float angle_ = 0.f;
  int metres_ = -1;
  // What the arrow's turn was last worked out from (the view's way and the way to the goal, flat)
  // and what it came to.
  struct Heading {
    float aheadX = 0.f, aheadZ = 0.f, toX = 0.f, toZ = 0.f;
  };
  Heading heading_;
  float turned_ = 0.f;
  cb::Quat turn_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace curbside

#pragma once
// FollowCamera: moves its object (the camera) after a target car in LateUpdate,
// once the car has moved for the frame. Views: behind the car, high behind it,
// and top-down straight over it (for placing it in a bay); NextView() cycles
// them. The camera looks along its +Z.
#include "platform/core/component.h"

namespace cb {

class FollowCamera : public Component {
  CB_COMPONENT(FollowCamera)

 public:
  enum View { Behind = 0, HighBehind = 1, TopDown = 2 };
  static constexpr int kViewCount = 3;

  Ref<GameObject> target;
  int view = Behind;
  float behindDistance = 6.f;
  float behindHeight = 2.4f;
  float highDistance = 9.f;
  float highHeight = 7.f;
  float topDownHeight = 16.f;
  /// Height above the car's origin the camera looks at.
  float lookHeight = 1.f;
  /// How fast the camera closes on its place and heading (per second).
  float followSpeed = 8.f;
  float turnSpeed = 4.f;

  /// Follows `car` from now on, jumping straight to its place.
  void SetTarget(GameObject* car);
  void NextView();
  void SetView(int v);
  /// Jumps to the current view's place at the next LateUpdate instead of gliding there.
  void Snap() { snap_ = true; }

  void LateUpdate() override;

 private:
  bool snap_ = true;
  float heading_ = 0.f;  // the car's smoothed heading, radians about Y
};

}  // namespace cb

#pragma once
// FollowCamera: moves its object (the camera) after a target car in LateUpdate,
// once the car has moved for the frame. Views: behind the car, high behind it,
// and top-down straight over it (for placing it in a bay); NextView() cycles
// them. The camera looks along its +Z.
//
// Behind and high behind, the camera stays behind the way the car travels:
// when the car reverses it swings round to look where the car is going, and
// back once it drives forward again. It looks at the ground a little ahead of
// the car, so the car and the next car's length of road are both in view.
// Near the focus (the bay, set by the level) it rises and looks down, so the
// bay's lines and the car's corners show together.
//
// Every motion is a critically damped spring: it closes on its place as fast
// as it can without overshooting, and at rest it stands still. Shake() adds a
// short decaying tremble on top (a crash).
#include "platform/core/component.h"

namespace cb {

class FollowCamera final : public Component {
  CB_COMPONENT(FollowCamera)

 public:
  enum View { Behind = 0, HighBehind = 1, TopDown = 2 };
  static constexpr int kViewCount = 3;

  Ref<GameObject> target;
  int view = Behind;
  float behindDistance = 7.5f;
  float behindHeight = 3.6f;
  float highDistance = 9.f;
  float highHeight = 8.f;
  float topDownHeight = 16.f;
  /// Height above the car's origin the camera looks at.
  float lookHeight = 0.6f;
  /// How far ahead of the car (along its travel) the camera looks, metres.
  float lookAhead = 3.f;
  /// How quickly the camera closes on its place and heading (the springs' natural frequency, per second).
  float followSpeed = 5.f;
  float turnSpeed = 4.f;
  /// Where the car is going (the bay); within focusRange metres of it the camera rises by
  /// up to focusRise and comes in by up to focusCloser metres.
  Ref<GameObject> focus;
  float focusRange = 14.f;
  float focusRise = 4.f;
  float focusCloser = 1.5f;
  /// Slower than this (m/s) along the car, the direction of travel is kept as it was.
  float travelSpeed = 0.4f;

  /// Follows `car` from now on, jumping straight to its place.
  void SetTarget(GameObject* car);
  void NextView();
  void SetView(int v);
  /// Jumps to the current view's place at the next LateUpdate instead of gliding there.
  void Snap() { snap_ = true; }
  /// A tremble of `strength` metres that dies away over `seconds`.
  void Shake(float strength, float seconds);
  /// The camera looks the way the car travels backwards.
  bool facingReverse() const { return reverse_; }

  void LateUpdate() override;

 private:
  bool snap_ = true;
  bool reverse_ = false;
  float heading_ = 0.f;  // the smoothed heading looked along, radians about Y
  float headingSpeed_ = 0.f;
  Vec3 place_{0.f}, placeSpeed_{0.f};  // where the camera is and looks, from the car
  Vec3 look_{0.f}, lookSpeed_{0.f};
  float shake_ = 0.f, shakeTime_ = 0.f, shakeLeft_ = 0.f, shakeClock_ = 0.f;
  struct Decays {
    float dt = -1.f, turnSpeed = 0.f, followSpeed = 0.f;  // what they were worked out for
    float turn = 1.f, place = 1.f, look = 1.f;
  } decays_;
};

}  // namespace cb

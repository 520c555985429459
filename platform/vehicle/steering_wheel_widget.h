#pragma once
// SteeringWheelWidget: the on-screen steering wheel. Dragging a pointer around
// its centre turns it, up to maximumSteeringAngle either way; released, it
// springs back to the centre. It lives on the wheel's UI object and turns that
// object's transform about its Z axis as it is turned.
//
// The UI layer forwards the pointer in screen pixels, y growing downwards, with
// the wheel's centre on screen: PointerDown, PointerDrag each time the pointer
// moves, PointerUp. The pointer hooks do that with the pointer the UI's pointer
// system presses the wheel with. Turning clockwise on screen steers right (positive).
#include "platform/core/component.h"

namespace cb {

class SteeringWheelWidget : public Component {
  CB_COMPONENT(SteeringWheelWidget)

 public:
  float maximumSteeringAngle = 270.f;  // degrees either way
  float returnSpeed = 540.f;           // degrees per second back to the centre

  /// Steering input: the wheel's angle over its maximum, -1 (full left) .. 1 (full right).
  float input() const;
  /// Degrees turned, clockwise positive.
  float angle() const { return angle_; }
  bool held() const { return held_; }

  void PointerDown(const Vec2& pointer, const Vec2& centre);
  void PointerDrag(const Vec2& pointer, const Vec2& centre);
  void PointerUp() { held_ = false; }
  /// A script holds the wheel at `input` (-1..1) until Release().
  void Hold(float input);
  void Release() { held_ = false; }

  /// The pointer system's press, drag and release of the wheel's rect.
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override { PointerUp(); }

  /// Springs back while released (on unscaled time, so it also settles during a pause).
  void Update() override;
  /// A hidden wheel lets go and stands centred.
  void OnDisable() override;

 private:
  void ShowAngle();
  float angle_ = 0.f;
  float lastPointerAngle_ = 0.f;
  bool held_ = false;
};

}  // namespace cb

#pragma once
// One animated element of a page: the object, how it comes in and goes out,
// its delays and duration, and where it rests while hidden. Shown elements
// rest at their parent's origin; hidden ones 3048 units off it (or a custom
// distance) on the side they leave towards.
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/tween/ease.h"

namespace curbside {

class TweenFade;

enum class TweenType { moveTo = 0, scaleTo = 1, animator = 2, scaleToY = 3, scaleToX = 4, FadeTo = 5 };

enum class TweenDirection { left = 0, right = 1, up = 2, down = 3 };

class TweenComponentDetail {
 public:
  cb::Ref<cb::GameObject> tweenObj;
  bool isLocal = true;  // not read: elements always move in local coordinates
  TweenType tweenType = TweenType::moveTo;
  cb::Ease easeType = cb::Ease::Linear;
  TweenDirection tweenDirection = TweenDirection::left;
  cb::Ref<TweenFade> fadeImage;
  bool enableOnTween = false;
  float inDelay = 0.f;
  float outDelay = 0.f;
  float time = 0.5f;
  bool useCustomDirection = false;
  float customDirection = 2048.f;

  /// Starts the show animation: after inDelay, over time, ignoring the time scale.
  void OnTween();
  /// Starts the hide animation: after outDelay, over time, ignoring the time scale.
  void OnDeTween();
  /// The local position of the element while hidden (moves only).
  cb::Vec3 HiddenPosition() const { return GetDirection(); }

 private:
  cb::Vec3 GetDirection() const;

  int defaultDirection = 3048;
};

}  // namespace curbside

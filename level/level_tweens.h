#pragma once
// The level's pages and panels move and scale the same way everywhere: in
// local space, from where they stand, optionally calling an operation by name
// on arrival.
#include <string>

#include "platform/core/game_object.h"
#include "platform/tween/tween.h"

namespace curbside {

namespace level_tweens {

inline cb::TweenArgs Local(const cb::Vec3& to, float time, cb::Ease ease, cb::TweenAxes axes, float delay = 0.f) {
  cb::TweenArgs a;
  a.target = to;
  a.time = time;
  a.delay = delay;
  a.ease = ease;
  a.isLocal = true;
  a.axes = axes;
  return a;
}

/// Scales `obj` (if any) to `to` on the given axes.
inline void ScaleTo(cb::GameObject* obj, float to, float time, cb::Ease ease, cb::TweenAxes axes = cb::TweenAxes::XY,
                    float delay = 0.f) {
  if (obj) cb::Tween::ScaleTo(*obj, Local(cb::Vec3(to), time, ease, axes, delay));
}

/// Moves `obj` (if any) to the local position `to` on the given axes.
inline void MoveTo(cb::GameObject* obj, const cb::Vec3& to, float time, cb::Ease ease, cb::TweenAxes axes,
                   cb::GameObject* notify = nullptr, const std::string& onComplete = "") {
  if (!obj) return;
  cb::TweenArgs a = Local(to, time, ease, axes);
  a.onCompleteTarget = notify;
  a.onComplete = onComplete;
  cb::Tween::MoveTo(*obj, a);
}

}  // namespace level_tweens

}  // namespace curbside

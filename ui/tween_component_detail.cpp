/*
 * Turns one element's settings into a tween, an animator flag or a fade request. OnTween and
 * OnDeTween mirror each other: showing uses inDelay and ends at the origin or scale 1, hiding uses
 * outDelay and ends at GetDirection or scale 0. Args fills in what the tweens share.
 */
#include "ui/tween_component_detail.h"

#include "platform/anim/animator.h"
#include "platform/tween/tween.h"
#include "ui/tween_fade.h"

namespace curbside {

namespace {

cb::TweenArgs Args(const TweenComponentDetail& d, float delay) {
  cb::TweenArgs a;
  a.time = d.time;
  a.delay = delay;
  a.ease = d.easeType;
  a.isLocal = true;
  a.ignoreTimeScale = true;  // pages animate while the game is paused
  return a;
}

}  // namespace

void TweenComponentDetail::OnTween() {
  cb::GameObject* obj = tweenObj.get();
  // Comes before the null check on obj, because a fade works through fadeImage and needs no
  // tweenObj.
  if (tweenType == TweenType::FadeTo) {
    // time becomes the fade's speed, the seconds a full fade takes; SetDetail picks the delay that
    // fits the direction.
    if (TweenFade* f = fadeImage.get()) f->SetDetail(true, time, inDelay, outDelay);
    return;
  }
  if (!obj) return;
  cb::TweenArgs a = Args(*this, inDelay);
  switch (tweenType) {
    case TweenType::moveTo:
      a.target = cb::Vec3{0.f};
      cb::Tween::MoveTo(*obj, a);
      break;
    case TweenType::scaleTo:
      a.target = cb::Vec3{1.f};
      cb::Tween::ScaleTo(*obj, a);
      break;
    case TweenType::animator:
      // The flag is set at once: the delay and time in the arguments play no part for this type.
      if (auto* anim = obj->GetComponent<cb::Animator>()) anim->SetBool("In", true);
      break;
    case TweenType::scaleToY: cb::Tween::ScaleToY(*obj, 1.f, a); break;
    case TweenType::scaleToX: cb::Tween::ScaleToX(*obj, 1.f, a); break;
    case TweenType::FadeTo: break;
  }
}

void TweenComponentDetail::OnDeTween() {
  cb::GameObject* obj = tweenObj.get();
  if (tweenType == TweenType::FadeTo) {
    if (TweenFade* f = fadeImage.get()) f->SetDetail(false, time, inDelay, outDelay);
    return;
  }
  if (!obj) return;
  cb::TweenArgs a = Args(*this, outDelay);
  switch (tweenType) {
    case TweenType::moveTo:
      a.target = GetDirection();
      cb::Tween::MoveTo(*obj, a);
      break;
    case TweenType::scaleTo:
      a.target = cb::Vec3{0.f};
      cb::Tween::ScaleTo(*obj, a);
      break;
    case TweenType::animator:
      if (auto* anim = obj->GetComponent<cb::Animator>()) anim->SetBool("In", false);
      break;
    case TweenType::scaleToY: cb::Tween::ScaleToY(*obj, 0.f, a); break;
    case TweenType::scaleToX: cb::Tween::ScaleToX(*obj, 0.f, a); break;
    case TweenType::FadeTo: break;
  }
}

cb::Vec3 TweenComponentDetail::GetDirection() const {
  // With the defaults, left gives (-3048, 0, 0); with useCustomDirection on and customDirection at
  // 2048 it gives (-2048, 0, 0).
  const float d = useCustomDirection ? customDirection : static_cast<float>(defaultDirection);
  switch (tweenDirection) {
    case TweenDirection::left: return {-d, 0.f, 0.f};
    case TweenDirection::right: return {d, 0.f, 0.f};
    case TweenDirection::up: return {0.f, d, 0.f};
    case TweenDirection::down: return {0.f, -d, 0.f};
  }
  // Reached only when the value matches none of the four directions.
  return {d, d, d};
}

}  // namespace curbside

/*
 * Moves one alpha, held in expectedColor, towards 1 or 0 and copies it to the image and canvas
 * group. SetDetail stores the timing and books a delayed call; that call flips fade, and Update
 * follows it from whatever alpha is current, so a reversed fade does not jump.
 */
#include "ui/tween_fade.h"

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"

namespace curbside {

namespace {
// Frame times summed in float land a hair off the ends; within this they are there.
constexpr float kAlphaEpsilon = 1e-4f;
}  // namespace

CB_DEFINE_CLASS(TweenFade, cb::Component)
void TweenFade::Describe(cb::ClassBuilder<TweenFade>& c) {
  c.op("SetDetail", &TweenFade::SetDetail)
      .op("EnableIt", &TweenFade::EnableIt)
      .op("DisableIt", &TweenFade::DisableIt)
      .field("currentImage", &TweenFade::currentImage)
      .field("canvasGroup", &TweenFade::canvasGroup)
      .field("fade", &TweenFade::fade)
      .field("speed", &TweenFade::speed)
      .field("inDelay", &TweenFade::inDelay)
      .field("outDelay", &TweenFade::outDelay)
      .field("expectedColor", &TweenFade::expectedColor)
      .property("alpha", [](const TweenFade& f) { return f.expectedColor.a; });
}

void TweenFade::Start() {
  currentImage = gameObject().GetComponent<cb::Image>();
  canvasGroup = gameObject().GetComponent<cb::CanvasGroup>();
  // Takes the image's own colour, so the writes in Update keep its tint and start from its alpha.
  if (cb::Image* img = currentImage.get()) expectedColor = img->color;
}

void TweenFade::SetDetail(bool fadeIn, float fadeSpeed, float delayIn, float delayOut) {
  // Takes effect at once, so a fade already running changes pace before the new delay is over.
  speed = fadeSpeed;
  inDelay = delayIn;
  outDelay = delayOut;
  const char* call = fadeIn ? "EnableIt" : "DisableIt";
  // Drops a waiting call of the same name, so a repeated request restarts the delay.
  CancelInvoke(call);
  Invoke(call, fadeIn ? inDelay : outDelay);
}

void TweenFade::Update() {
  const float dt = cb::Time::unscaledDeltaTime();
  float& alpha = expectedColor.a;
  cb::CanvasGroup* group = canvasGroup.get();
  // With speed 0.5 and frames of 0.1 s, alpha rises by 0.2 a frame and is full after five.
  if (fade) {
    // A zero speed is an instant fade, not a division by zero.
    alpha = speed > 0.f ? alpha + dt / speed : 1.f;
    if (alpha >= 1.f - kAlphaEpsilon) {
      alpha = 1.f;
      if (group) group->blocksRaycasts = true;
    }
  } else {
    if (group) group->blocksRaycasts = false;
    alpha = speed > 0.f ? alpha - dt / speed : 0.f;
    if (alpha <= kAlphaEpsilon) alpha = 0.f;
  }
  if (cb::Image* img = currentImage.get()) img->color = expectedColor;
  if (group) group->alpha = alpha;
}

}  // namespace curbside

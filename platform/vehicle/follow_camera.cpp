#include "platform/vehicle/follow_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/vehicle/car_controller.h"

namespace cb {

CB_DEFINE_CLASS(FollowCamera, cb::Component)

void FollowCamera::Describe(ClassBuilder<FollowCamera>& c) {
  c.field("target", &FollowCamera::target)
      .field("view", &FollowCamera::view)
      .field("behindDistance", &FollowCamera::behindDistance)
      .field("behindHeight", &FollowCamera::behindHeight)
      .field("highDistance", &FollowCamera::highDistance)
      .field("highHeight", &FollowCamera::highHeight)
      .field("topDownHeight", &FollowCamera::topDownHeight)
      .field("lookAhead", &FollowCamera::lookAhead)
      .field("focus", &FollowCamera::focus)
      .property("facingReverse", [](const FollowCamera& self) { return self.facingReverse(); })
      .op("SetTarget", &FollowCamera::SetTarget)
      .op("NextView", &FollowCamera::NextView)
      .op("SetView", &FollowCamera::SetView)
      .op("Snap", &FollowCamera::Snap)
      .op("Shake", &FollowCamera::Shake);
}

namespace {

constexpr float kPi = glm::pi<float>();

// The rotation that looks along `forward` with `up` as near to screen-up as it can.
Quat LookRotation(const Vec3& forward, const Vec3& up) {
  const Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-5f) r = glm::cross(kForward, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float HeadingOf(const Transform& t) {
  const Vec3 f = t.forward();
  return std::atan2(f.x, f.z);
}

// One step of a critically damped spring pulling `x` (moving at `v`) toward `target` with
// natural frequency `w`: exact for a target that holds still over the step, so it never
// overshoots a place it starts still from, whatever the frame time.
void Spring(float& x, float& v, float target, float w, float dt, float decay) {
  const float e = x - target;
  const float j = v + w * e;
  x = target + (e + j * dt) * decay;
  v = (v - w * j * dt) * decay;
}

void Spring(Vec3& x, Vec3& v, const Vec3& target, float w, float dt, float decay) {
  for (int i = 0; i < 3; ++i) Spring(x[i], v[i], target[i], w, dt, decay);  // one decay for the three axes
}

float SmoothStep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}

}  // namespace

void FollowCamera::SetTarget(GameObject* car) {
  target = car;
  snap_ = true;
}

void FollowCamera::NextView() { view = (view + 1) % kViewCount; }

void FollowCamera::SetView(int v) { view = ((v % kViewCount) + kViewCount) % kViewCount; }

void FollowCamera::Shake(float strength, float seconds) {
  if (seconds <= 0.f || strength <= 0.f) return;
  shake_ = std::max(strength, shake_ * (shakeTime_ > 0.f ? shakeLeft_ / shakeTime_ : 0.f));
  shakeTime_ = shakeLeft_ = seconds;
}

void FollowCamera::LateUpdate() {
  GameObject* car = target.get();
  if (!car) return;
  const Transform& ct = car->transform();
  const Vec3 at = ct.position();
  const float dt = Time::deltaTime();

  // Which way the car travels: a car rolling backwards is looked after from its front.
  if (const auto* controller = car->GetComponent<CarController>()) {
    const float along = controller->speed() / 3.6f;
    if (along < -travelSpeed)
      reverse_ = true;
    else if (along > travelSpeed)
      reverse_ = false;
  }
  // The springs' decays over a frame change only with the frame's time or their speeds.
  if (dt != decays_.dt || turnSpeed != decays_.turnSpeed || followSpeed != decays_.followSpeed)
    decays_ = {dt,
               turnSpeed,
               followSpeed,
               std::exp(-turnSpeed * dt),
               std::exp(-followSpeed * dt),
               std::exp(-(followSpeed * 1.3f) * dt)};
  const bool topDown = view == TopDown;
  const float bodyHeading = HeadingOf(ct);
  const float wanted = bodyHeading + (reverse_ && !topDown ? kPi : 0.f);
  if (snap_) {
    heading_ = wanted;
    headingSpeed_ = 0.f;
  } else {
    Spring(heading_, headingSpeed_, heading_ + WrapRadians(wanted - heading_), turnSpeed, dt, decays_.turn);
    heading_ = WrapRadians(heading_);
  }
  const Vec3 travel(std::sin(heading_), 0.f, std::cos(heading_));

  Vec3 place, look;
  if (topDown) {
    place = at + kUp * topDownHeight;
    look = at;
  } else {
    // Near the focus the camera rises and comes in, and looks between the car and the focus.
    float nearness = 0.f;
    Vec3 toFocus(0.f);
    if (const GameObject* f = focus.get()) {
      toFocus = f->transform().position() - at;
      toFocus.y = 0.f;
      nearness = SmoothStep(focusRange, focusRange * 0.35f, glm::length(toFocus));
    }
    const bool high = view == HighBehind;
    const float distance = (high ? highDistance : behindDistance) - focusCloser * nearness;
    const float height = (high ? highHeight : behindHeight) + focusRise * nearness;
    place = at - travel * distance + kUp * height;
    look = at + travel * (lookAhead * (1.f - nearness)) + toFocus * (0.35f * nearness) + kUp * lookHeight;
  }

  // The springs work on the places seen from the car: a car at a steady speed is followed
  // without trailing, and turns, views and the focus glide.
  if (snap_) {
    place_ = place - at;
    look_ = look - at;
    placeSpeed_ = lookSpeed_ = Vec3(0.f);
    snap_ = false;
  } else {
    Spring(place_, placeSpeed_, place - at, followSpeed, dt, decays_.place);
    Spring(look_, lookSpeed_, look - at, followSpeed * 1.3f, dt, decays_.look);
  }

  Vec3 shown = at + place_;
  if (shakeLeft_ > 0.f) {
    shakeLeft_ = std::max(shakeLeft_ - dt, 0.f);
    shakeClock_ += dt;
    const float fade = shakeLeft_ / shakeTime_;
    const float t = shakeClock_;
    shown +=
        shake_ * fade * fade * Vec3(std::sin(t * 71.f), 0.6f * std::sin(t * 53.f + 1.3f), std::sin(t * 61.f + 2.1f));
  }
  // Looking steeply down, the car's travel is screen-up; the hint lies in the plane looked
  // through either way, so it turns nothing while it blends.
  const Vec3 dir = look_ - place_;
  const float steep = SmoothStep(0.6f, 0.95f, -dir.y / std::max(glm::length(dir), 1e-4f));
  const Vec3 up = glm::normalize(kUp * (1.f - steep) + travel * steep);
  Transform& t = transform();
  t.SetPosition(shown);
  t.SetRotation(LookRotation(dir, up));
}

}  // namespace cb

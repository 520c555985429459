#include "platform/vehicle/follow_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"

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
      .op("SetTarget", &FollowCamera::SetTarget)
      .op("NextView", &FollowCamera::NextView)
      .op("SetView", &FollowCamera::SetView)
      .op("Snap", &FollowCamera::Snap);
}

namespace {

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

}  // namespace

void FollowCamera::SetTarget(GameObject* car) {
  target = car;
  snap_ = true;
}

void FollowCamera::NextView() { view = (view + 1) % kViewCount; }

void FollowCamera::SetView(int v) { view = ((v % kViewCount) + kViewCount) % kViewCount; }

void FollowCamera::LateUpdate() {
  GameObject* car = target.get();
  if (!car) return;
  const Transform& ct = car->transform();
  const Vec3 at = ct.position();
  const float dt = Time::deltaTime();
  const float carHeading = HeadingOf(ct);
  if (snap_) {
    heading_ = carHeading;
  } else {
    const float k = 1.f - std::exp(-turnSpeed * dt);
    heading_ += std::remainder(carHeading - heading_, 2.f * glm::pi<float>()) * k;
  }
  const Vec3 flatForward(std::sin(heading_), 0.f, std::cos(heading_));

  Vec3 place;
  Quat look;
  if (view == TopDown) {
    place = at + kUp * topDownHeight;
    look = LookRotation(-kUp, flatForward);  // the car drives up the screen
  } else {
    const float distance = view == HighBehind ? highDistance : behindDistance;
    const float height = view == HighBehind ? highHeight : behindHeight;
    place = at - flatForward * distance + kUp * height;
    look = LookRotation(at + kUp * lookHeight - place, kUp);
  }

  Transform& t = transform();
  if (snap_) {
    t.SetPosition(place);
    t.SetRotation(look);
    snap_ = false;
    return;
  }
  const float k = 1.f - std::exp(-followSpeed * dt);
  t.SetPosition(glm::mix(t.position(), place, k));
  t.SetRotation(glm::slerp(t.rotation(), look, k));
}

}  // namespace cb

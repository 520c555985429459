#include "app/line_follower.h"

#include <algorithm>
#include <cmath>

namespace curbside {

namespace {

constexpr float kStopDecel = 1.2f;   // m/s², a gentle stop at the leg's end
constexpr float kCreep = 1.f;        // m/s for the last metres
constexpr float kReleaseAt = 0.25f;  // metres before the end: let go and roll to a stand
constexpr float kCoastSpeed = 1.f;   // below this the pedals are let go rather than braked
                                     // (the brake pedal reverses a car that stands)

}  // namespace

LineFollower::LineFollower(std::vector<LinePoint> line) : line_(std::move(line)) {
  legStart_ = 0;
  legEnd_ = LegEndFrom(0);
  seg_ = 0;
}

std::size_t LineFollower::LegEndFrom(std::size_t start) const {
  for (std::size_t i = start + 1; i + 1 < line_.size(); ++i)
    if (line_[i].wait > 0.f || line_[i + 1].gear != line_[i].gear) return i;
  return line_.size() - 1;
}

Gear LineFollower::NextLegGear() const { return legEnd_ + 1 < line_.size() ? line_[legEnd_ + 1].gear : LegGear(); }

void LineFollower::NextLeg() {
  if (legEnd_ + 1 >= line_.size()) return;
  legStart_ = legEnd_;
  legEnd_ = LegEndFrom(legStart_);
  seg_ = legStart_;
  stopping_ = stopped_ = false;
}

void LineFollower::StartFrom(cb::Vec2 position) {
  std::size_t nearest = 0;
  float best = 1e30f;
  for (std::size_t s = 0; s + 1 < line_.size(); ++s) {
    const cb::Vec2 a = line_[s].at, ab = line_[s + 1].at - a;
    const float share = std::clamp(glm::dot(position - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.f, 1.f);
    const float d = glm::length(position - (a + ab * share));
    if (d < best) {
      best = d;
      nearest = s;
    }
  }
  legStart_ = 0;
  legEnd_ = LegEndFrom(0);
  while (legEnd_ <= nearest && legEnd_ + 1 < line_.size()) {
    legStart_ = legEnd_;
    legEnd_ = LegEndFrom(legStart_);
  }
  seg_ = nearest;
  stopping_ = stopped_ = false;
}

float LineFollower::Project(cb::Vec2 p) {
  // Look a few segments ahead only, so a line that comes back near itself is not skipped.
  float best = 1e30f, bestShare = 0.f;
  std::size_t bestSeg = seg_;
  for (std::size_t s = seg_; s < legEnd_ && s < seg_ + 4; ++s) {
    const cb::Vec2 a = line_[s].at, ab = line_[s + 1].at - a;
    const float len2 = std::max(glm::dot(ab, ab), 1e-6f);
    const float share = std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f);
    const float d = glm::length(p - (a + ab * share));
    if (d < best - 1e-4f) {
      best = d;
      bestShare = share;
      bestSeg = s;
    }
  }
  seg_ = bestSeg;
  return bestShare;
}

cb::Vec2 LineFollower::LookAhead(float share, float distance) const {
  std::size_t s = seg_;
  cb::Vec2 from = line_[s].at + (line_[s + 1].at - line_[s].at) * share;
  while (true) {
    const cb::Vec2 to = line_[s + 1].at;
    const float left = glm::length(to - from);
    if (distance <= left || s + 1 >= legEnd_) {
      // Past the leg's end the line goes straight on, so the car arrives lined up.
      const cb::Vec2 dir = glm::normalize(line_[s + 1].at - line_[s].at);
      return from + dir * distance;
    }
    distance -= left;
    from = to;
    ++s;
  }
}

Controls LineFollower::Drive(const CarState& car) {
  Controls c;
  if (stopped_) return c;
  const bool reverse = LegGear() == Gear::Reverse;
  const float share = Project(car.position);
  const cb::Vec2 a = line_[seg_].at, b = line_[seg_ + 1].at;
  remaining_ = glm::length(b - (a + (b - a) * share));
  for (std::size_t s = seg_ + 1; s < legEnd_; ++s) remaining_ += glm::length(line_[s + 1].at - line_[s].at);
  // Passing the end point counts as arriving.
  const cb::Vec2 endDir = glm::normalize(line_[legEnd_].at - line_[legEnd_ - 1].at);
  if (seg_ + 1 == legEnd_ && glm::dot(car.position - line_[legEnd_].at, endDir) >= 0.f) remaining_ = 0.f;

  const float v = reverse ? -car.speed : car.speed;  // along the way the leg goes
  if (remaining_ <= kReleaseAt) stopping_ = true;

  // Steering: pure pursuit on the point ahead; backwards, the car turns the other way round.
  const float lookAhead = std::clamp(2.f + 0.6f * std::abs(v), 2.5f, 8.f);
  const cb::Vec2 target = LookAhead(share, lookAhead);
  const cb::Vec2 d = target - car.position;
  const cb::Vec2 right(car.forward.y, -car.forward.x);
  const cb::Vec2 local(glm::dot(d, right), glm::dot(d, car.forward));
  const float alpha = reverse ? std::atan2(-local.x, -local.y) : std::atan2(local.x, local.y);
  float delta = std::atan(2.f * car.wheelbase * std::sin(alpha) / lookAhead);
  if (reverse) delta = -delta;
  if (!stopping_) {
    const float steer = std::clamp(glm::degrees(delta) / std::max(car.steerLimit, 1.f), -1.f, 1.f);
    c.right = std::max(steer, 0.f);
    c.left = std::max(-steer, 0.f);
  }

  // Speed: the point's speed, less as the end comes near, nothing in the last quarter metre.
  float want = line_[seg_ + 1].speed / 3.6f;
  if (stopping_) {
    want = 0.f;
  } else {
    want = std::min(want, std::max(kCreep, std::sqrt(2.f * kStopDecel * std::max(remaining_ - kReleaseAt, 0.f))));
  }
  float& drive = reverse ? c.brake : c.gas;
  float& slow = reverse ? c.gas : c.brake;
  const float err = want - v;
  if (want > 0.f && err > 0.f) {
    drive = std::clamp(0.25f + 0.4f * err, 0.f, 1.f);
  } else if (v > kCoastSpeed && (want == 0.f || err < -0.6f)) {
    slow = std::clamp(0.4f * -err, 0.15f, 1.f);
  }
  if (stopping_ && std::abs(car.speed) < kStandingSpeed) stopped_ = true;
  return c;
}

}  // namespace curbside

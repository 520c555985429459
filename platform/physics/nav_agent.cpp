/*
 * Plans a route as a list of corners and drives a kinematic body along it, one physics step at a
 * time. SetDestination() fills route_ and resets next_, the index of the corner ahead;
 * BeforeStep() turns, picks a speed, moves and advances next_ until the agent has arrived. Steps
 * arrive only while the agent is registered as a listener with the physics world, which enabling
 * and disabling control.
 */
#include "platform/physics/nav_agent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/class_builder.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace cb {

CB_DEFINE_CLASS(NavAgent, cb::Component)

void NavAgent::Describe(ClassBuilder<NavAgent>& c) {
  c.field("speed", &NavAgent::speed)
      .field("angularSpeed", &NavAgent::angularSpeed)
      .field("acceleration", &NavAgent::acceleration)
      .field("stoppingDistance", &NavAgent::stoppingDistance)
      .field("isStopped", &NavAgent::isStopped)
      .field("roadLine", &NavAgent::roadLine)
      .property("destination", [](const NavAgent& self) { return self.destination(); })
      .property("hasPath", [](const NavAgent& self) { return self.hasPath(); })
      .property("reached", [](const NavAgent& self) { return self.reached(); })
      .property("remainingDistance", [](const NavAgent& self) { return self.remainingDistance(); })
      .op("SetDestination", &NavAgent::SetDestination)
      .op("ResetPath", &NavAgent::ResetPath);
}

namespace {

Vec3 Flat(const Vec3& v) { return Vec3(v.x, 0.f, v.z); }

// The point of segment ab nearest p, in the horizontal plane.
Vec3 NearestOnSegment(const Vec3& a, const Vec3& b, const Vec3& p, float& distance) {
  const Vec3 ab = Flat(b - a);
  const float len2 = glm::dot(ab, ab);
  // A segment with no horizontal length gives t = 0, its start, instead of dividing by zero.
  const float t = len2 > 0 ? std::clamp(glm::dot(Flat(p - a), ab) / len2, 0.f, 1.f) : 0.f;
  const Vec3 q = a + (b - a) * t;
  distance = glm::length(Flat(p - q));
  return q;
}

// Index of the nearest segment of a polyline, and the nearest point on it.
std::size_t NearestSegment(const std::vector<Vec3>& line, const Vec3& p, Vec3& point) {
  // With fewer than two points the loop never runs and `point` stays unset, so callers check the
  // size first. On a tie the earlier segment wins.
  std::size_t best = 0;
  float bestDistance = 1e30f;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    float d;
    const Vec3 q = NearestOnSegment(line[i], line[i + 1], p, d);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
      point = q;
    }
  }
  return best;
}

float YawOf(const Quat& q) {
  const Vec3 f = q * kForward;
  return std::atan2(f.x, f.z);
}

}  // namespace

void NavAgent::Awake() {
  auto* rb = gameObject().GetComponent<Rigidbody>();
  if (!rb) rb = gameObject().AddComponent<Rigidbody>();
  // The world writes simulated poses back only to non-kinematic bodies, so the pose set in
  // BeforeStep() stands.
  rb->isKinematic = true;
}

void NavAgent::OnEnable() {
  if (!listening_ && PhysicsWorld::Exists()) {
    PhysicsWorld::Get().AddStepListener(this);
    listening_ = true;
  }
}

void NavAgent::OnDisable() {
  // The flag is also cleared by WorldDestroyed(), so an agent that outlives its world can register
  // with a later one when next enabled.
  if (listening_ && PhysicsWorld::Exists()) PhysicsWorld::Get().RemoveStepListener(this);
  listening_ = false;
  currentSpeed_ = 0;
}

void NavAgent::OnDestroy() { OnDisable(); }

// Replaces the old route but keeps currentSpeed_, so a moving agent changes target without
// stopping first.
void NavAgent::SetDestination(const Vec3& target) {
  const Vec3 from = transform().position();
  destination_ = target;
  route_.clear();
  if (roadLine.size() >= 2) {
    Vec3 join, leave;
    const std::size_t i0 = NearestSegment(roadLine, from, join);
    const std::size_t i1 = NearestSegment(roadLine, target, leave);
    route_.push_back(join);
    // Adds the corners between joining and leaving, in driving order: from segment 1 to 3 these
    // are points 2 and 3, from 3 to 1 points 3 and 2. On one shared segment there are none.
    if (i0 < i1)
      for (std::size_t i = i0 + 1; i <= i1; ++i) route_.push_back(roadLine[i]);
    else if (i0 > i1)
      for (std::size_t i = i0; i > i1; --i) route_.push_back(roadLine[i]);
    route_.push_back(leave);
  }
  route_.push_back(target);
  // The agent drives at its own height; drop corners it is already on.
  std::vector<Vec3> clean;
  Vec3 last = from;
  for (Vec3 p : route_) {
    p.y = from.y;
    if (glm::length(p - last) > 1e-3f) clean.push_back(p);
    last = p;
  }
  // Keeps the route non-empty even when the target is where the agent stands, because BeforeStep()
  // reads route_[next_].
  if (clean.empty()) clean.push_back(Vec3(target.x, from.y, target.z));
  route_.swap(clean);
  next_ = 0;
  hasPath_ = true;
  reached_ = false;
}

void NavAgent::ResetPath() {
  route_.clear();
  next_ = 0;
  hasPath_ = false;
  currentSpeed_ = 0;
}

float NavAgent::remainingDistance() const { return RemainingFrom(transform().position()); }

float NavAgent::RemainingFrom(const Vec3& position) const {
  if (!hasPath_ || next_ >= route_.size()) return 0;
  float d = glm::length(route_[next_] - position);
  for (std::size_t i = next_ + 1; i < route_.size(); ++i) d += glm::length(route_[i] - route_[i - 1]);
  return d;
}

std::vector<Vec3> NavAgent::path() const {
  if (!hasPath_ || next_ >= route_.size()) return {};
  return std::vector<Vec3>(route_.begin() + static_cast<std::ptrdiff_t>(next_), route_.end());
}

// Called before the world reads the transforms, so the pose set here counts in the same step.
// After arrival the path is kept but nothing moves until a new destination is set.
void NavAgent::BeforeStep(float dt) {
  if (!hasPath_ || reached_ || !isActiveAndEnabled()) return;
  if (isStopped) {
    currentSpeed_ = 0;
    return;
  }
  Transform& t = transform();
  Vec3 pos = t.position();
  const float remaining = RemainingFrom(pos);
  const float toGo = remaining - stoppingDistance;
  if (toGo <= 1e-3f) {
    reached_ = true;
    currentSpeed_ = 0;
    return;
  }

  // Heading: turn towards the way ahead at angularSpeed; slow down while it is far off.
  const Vec3 ahead = Flat(route_[next_] - pos);
  float yaw = YawOf(t.rotation());
  float headingError = 0;
  if (glm::length(ahead) > 1e-4f) {
    const float want = std::atan2(ahead.x, ahead.z);
    float diff = WrapRadians(want - yaw);
    const float maxTurn = glm::radians(angularSpeed) * dt;
    // Turns by at most maxTurn, the shorter way round, since the difference is wrapped first.
    yaw += std::clamp(diff, -maxTurn, maxTurn);
    headingError = std::abs(WrapRadians(want - yaw));
  }
  // Facing 60 degrees off halves the speed limit; from about 75 degrees on it stays at a quarter,
  // so the agent still advances while turning.
  const float turnFactor = std::max(0.25f, std::cos(std::min(headingError, glm::half_pi<float>())));
  // Speed: up to `speed`, slow enough to stop at the end.
  const float arrive = std::sqrt(2.f * acceleration * toGo);
  const float target = std::max(0.05f, std::min(speed * turnFactor, arrive));
  if (currentSpeed_ < target)
    currentSpeed_ = std::min(target, currentSpeed_ + acceleration * dt);
  else
    currentSpeed_ = std::max(target, currentSpeed_ - acceleration * dt);

  float step = std::min(currentSpeed_ * dt, toGo);
  // Movement left over at a corner goes into the next leg: with 0.3 to move and a corner 0.1
  // ahead, 0.2 is spent beyond it.
  while (step > 0 && next_ < route_.size()) {
    const Vec3 d = route_[next_] - pos;
    const float len = glm::length(d);
    if (len <= step) {
      pos = route_[next_];
      step -= len;
      ++next_;
    } else {
      pos += d * (step / len);
      step = 0;
    }
  }
  // Past the last corner the index returns to it, so route_[next_] stays valid and the remaining
  // distance is measured to the end.
  if (next_ >= route_.size()) next_ = route_.size() - 1;
  t.SetPosition(pos);
  t.SetRotation(glm::angleAxis(yaw, kUp));
  if (remainingDistance() - stoppingDistance <= 1e-3f) {
    reached_ = true;
    currentSpeed_ = 0;
  }
}

}  // namespace cb

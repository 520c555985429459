#pragma once
// NavAgent: drives its object to a destination at a set speed, straight or
// along the course's road line, turning its heading smoothly. It moves a
// kinematic Rigidbody (added if the object has none), so dynamic bodies that
// meet it are pushed and report collisions. It moves on the physics step and
// keeps its own height (courses are level).
#include <vector>

#include "platform/core/component.h"
#include "platform/physics/step_listener.h"

namespace cb {

class NavAgent : public Component, public StepListener {
  CB_COMPONENT(NavAgent)

 public:
  float speed = 3.5f;          // m/s
  float angularSpeed = 120.f;  // degrees per second
  float acceleration = 8.f;    // m/s², speeding up and slowing down to arrive
  float stoppingDistance = 0.f;
  /// While true the agent stands (it keeps its route).
  bool isStopped = false;
  /// The course's road line. With two or more points the route joins it at the point
  /// nearest the agent, follows it to the point nearest the destination, then leaves it.
  std::vector<Vec3> roadLine;

  /// Plans a route to `target` from where the agent is and starts driving it.
  void SetDestination(const Vec3& target);
  /// Forgets the route; the agent stands where it is.
  void ResetPath();
  Vec3 destination() const { return destination_; }
  bool hasPath() const { return hasPath_; }
  /// The agent has arrived (within stoppingDistance) at its last destination.
  bool reached() const { return reached_; }
  float remainingDistance() const;
  float currentSpeed() const { return currentSpeed_; }
  /// The route still ahead, the next corner first.
  std::vector<Vec3> path() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void BeforeStep(float dt) override;
  void WorldDestroyed() override { listening_ = false; }

 private:
  float RemainingFrom(const Vec3& position) const;  // remainingDistance from a place already known
  std::vector<Vec3> route_;
  std::size_t next_ = 0;
  Vec3 destination_{0.f};
  float currentSpeed_ = 0.f;
  bool hasPath_ = false;
  bool reached_ = false;
  bool listening_ = false;
};

}  // namespace cb

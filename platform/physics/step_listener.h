#pragma once
// A component that works on the physics step itself (navigation agents, car
// controllers) registers a StepListener with the PhysicsWorld.

namespace cb {

class StepListener {
 public:
  virtual ~StepListener() = default;
  /// Before each fixed step, after pending colliders and bodies have joined the world.
  virtual void BeforeStep(float /*dt*/) {}
  /// After each fixed step, once dynamic bodies have written their transforms back
  /// and before contacts are reported.
  virtual void AfterStep(float /*dt*/) {}
  /// The world is going away: drop every Bullet pointer taken from it.
  virtual void WorldDestroyed() {}
};

}  // namespace cb

#pragma once
// Rigidbody: puts its object under the physics simulation. The colliders on its
// object and on children without a Rigidbody of their own make up its shape.
// A dynamic body writes its pose back to the transform after each step; a
// script that moves the transform teleports it. A kinematic body follows its
// transform (read at each step) and pushes dynamic bodies out of its way.
// Field changes (mass, drag, isKinematic...) take effect at the next step.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"

class btRigidBody;
class btCompoundShape;

namespace cb {

class Collider;
class PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody final : public Component {
  CB_COMPONENT(Rigidbody)

 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass = 1.f;  // kg
  float drag = 0.f;  // linear drag, per second: v shrinks by 1 / (1 + drag dt) each step
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  bool freezeRotation = false;
  /// Centre of mass in the object's local space (the object's origin by default).
  Vec3 centerOfMass{0.f};

  Vec3 velocity() const;
  /// Sets the linear velocity (wakes the body).
  void SetVelocity(const Vec3& v);
  Vec3 angularVelocity() const;
  void SetAngularVelocity(const Vec3& w);

  /// Adds a force for the next physics step (Force, Acceleration) or a change of
  /// momentum now (Impulse, VelocityChange). No effect on kinematic bodies.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  /// A push away from `position` that falls off linearly to zero at `radius`
  /// (radius 0: full strength anywhere), lifted by `upwardsModifier` metres below
  /// the body's centre.
  void AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier = 0.f,
                         ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void WakeUp();

  /// Whether the body is part of the physics world now.
  bool inWorld() const { return inBulletWorld_; }
  /// The Bullet body (lives as long as this component; in the world while inWorld()).
  btRigidBody* bulletBody() const { return body_.get(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> body_;
  std::vector<Collider*> colliders_;  // solid colliders making up the compound
  Vec3 pendingForce_{0.f};
  Vec3 pendingTorque_{0.f};
  bool tracked_ = false;
  bool inBulletWorld_ = false;
  bool dirty_ = false;
  // What the Bullet body was last given, to notice field changes.
  float appliedMass_ = -1.f;
  float appliedDrag_ = -1.f;
  float appliedAngularDrag_ = -1.f;
  bool appliedKinematic_ = false;
  bool appliedFreeze_ = false;
  bool appliedGravity_ = true;
  // Whether a field differs from what the Bullet body was last given (each step looks).
  bool SettingsChanged() const {
    return mass != appliedMass_ || isKinematic != appliedKinematic_ || drag != appliedDrag_ ||
           angularDrag != appliedAngularDrag_ || freezeRotation != appliedFreeze_ || useGravity != appliedGravity_;
  }
  // The pose last written to (or read from) the transform.
  Vec3 syncedPos_{0.f};
  Quat syncedRot_{1.f, 0.f, 0.f, 0.f};
  // The transform's worldStamp when its pose was last found the same as the synced one (0: not
  // known), so an unmoved transform is not read again.
  std::uint64_t syncedStamp_ = 0;
};

}  // namespace cb

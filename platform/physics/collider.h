#pragma once
// Collider: the shape an object has in the physics world. A collider moves with
// the nearest Rigidbody on its object or a parent; without one it is static and
// follows its object's transform (read at every physics step).
//
// A trigger collider takes part in no collision response; it reports
// OnTriggerEnter, OnTriggerStay (every physics step while inside) and
// OnTriggerExit to the components of both objects (and of their rigid bodies'
// objects). A pair is reported only when one side moves with a Rigidbody.
// Solid contacts report OnCollisionEnter once per contact (a contact that broke
// for at most 3 steps and came back is the same contact).
#include <cstdint>
#include <memory>

#include "platform/core/component.h"

class btCollisionShape;
class btCollisionObject;

namespace cb {

class Rigidbody;
class PhysicsWorld;

struct PhysicMaterial {
  float friction = 0.6f;
  float bounciness = 0.f;
};

class alignas(64) Collider : public Component {
  CB_COMPONENT(Collider)
  friend class PhysicsWorld;
  // What a physics step reads of a collider it looks at, kept on one cache line.
  const Transform* syncTransform_ = nullptr;  // its object's, once it is tracked
  std::uint64_t syncedStamp_ = 0;             // the transform's world stamp when last synced
  Rigidbody* attached_ = nullptr;
  bool tracked_ = false;
  bool inBulletWorld_ = false;
  bool moving_ = false;  // a trigger carried by a Rigidbody
  bool appliedTrigger_ = false;
  bool isTrigger_ = false;
  bool watching_ = false;  // its transform watched (Transform::Watch): a Bullet object of its own

 public:
  Collider();
  ~Collider() override;

  /// A trigger reports overlaps and holds nothing up. A change in play takes effect at the next
  /// step (or query).
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool on);
  /// Centre of the shape in the object's local space.
  Vec3 center{0.f};
  PhysicMaterial material;

  /// The Rigidbody this collider moves with, or nullptr when static (valid after the
  /// world has taken the collider in: at the next step or query).
  Rigidbody* attachedRigidbody() const { return attached_; }
  /// Whether the collider is part of the physics world now.
  bool inWorld() const { return tracked_; }
  /// Rebuilds the shape after a change of size, centre, trigger flag or material.
  void Refresh();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// A new Bullet shape of this collider's size, scaled by the object's world scale.
  virtual btCollisionShape* MakeShape(const Vec3& scale) const = 0;

 private:
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // its own Bullet object when not part of a body
  std::uint32_t id_ = 0;                       // fresh for every stay in the world
  Vec3 appliedScale_{1.f};
  Vec3 syncedPos_{0.f};
  Quat syncedRot_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace cb

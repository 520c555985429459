/*
 * Ties a component's enabling, disabling and changes to the physics world. Tracking only queues
 * the collider; the world calls MakeShape() when it next flushes, at a step or ray cast. Each call
 * first checks that a world exists, and colliders enabled before there is one are picked up by its
 * constructor.
 */
#include "platform/physics/collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/class_builder.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace cb {

CB_DEFINE_CLASS(Collider, cb::Component)

void Collider::Describe(ClassBuilder<Collider>& c) {
  c.property(
       "isTrigger", [](const Collider& self) { return self.isTrigger(); },
       [](Collider& self, bool on) { self.SetTrigger(on); })
      .field("center", &Collider::center)
      .property("friction", [](const Collider& self) { return self.material.friction; })
      .property("bounciness", [](const Collider& self) { return self.material.bounciness; })
      .property("attachedRigidbody", [](const Collider& self) { return self.attachedRigidbody(); })
      .op("Refresh", &Collider::Refresh);
}

Collider::Collider() = default;

Collider::~Collider() {
  // Normally gone already (OnDisable); this covers a collider destroyed while never disabled.
  if (tracked_ && PhysicsWorld::Exists()) PhysicsWorld::Get().Untrack(*this);
}

void Collider::OnEnable() {
  if (PhysicsWorld::Exists()) PhysicsWorld::Get().Track(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld::Exists()) PhysicsWorld::Get().Untrack(*this);
}

void Collider::SetTrigger(bool on) {
  if (on == isTrigger_) return;
  isTrigger_ = on;
  // The world compares the flag with the applied one at its next sync, so switching on and back
  // between steps rebuilds nothing.
  if (tracked_ && PhysicsWorld::Exists()) PhysicsWorld::Get().TriggerChanged(*this);
}

void Collider::Refresh() {
  if (PhysicsWorld::Exists()) PhysicsWorld::Get().Rebuild(*this);
}

}  // namespace cb

/*
 * Lets scripts push a Bullet body and read its motion. Forces and accelerations pile up in
 * pendingForce_ and pendingTorque_, while impulses and velocity changes go straight into the
 * Bullet body. Body and shape exist from construction, so a velocity can be set before OnEnable
 * hands the component to PhysicsWorld. Calls that change the motion also activate the body,
 * because Bullet does not move a sleeping one.
 */
#include "platform/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/class_builder.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"

namespace cb {

CB_DEFINE_CLASS(Rigidbody, cb::Component)

void Rigidbody::Describe(ClassBuilder<Rigidbody>& c) {
  c.field("mass", &Rigidbody::mass)
      .field("drag", &Rigidbody::drag)
      .field("angularDrag", &Rigidbody::angularDrag)
      .field("useGravity", &Rigidbody::useGravity)
      .field("isKinematic", &Rigidbody::isKinematic)
      .field("freezeRotation", &Rigidbody::freezeRotation)
      .field("centerOfMass", &Rigidbody::centerOfMass)
      .property("velocity", [](const Rigidbody& self) { return self.velocity(); })
      .property("angularVelocity", [](const Rigidbody& self) { return self.angularVelocity(); })
      .property("speed", [](const Rigidbody& self) { return glm::length(self.velocity()); })
      .property("isSleeping", [](const Rigidbody& self) { return self.IsSleeping(); })
      .op("SetVelocity", &Rigidbody::SetVelocity)
      .op("WakeUp", &Rigidbody::WakeUp);
}

// The body keeps a raw pointer to the compound. compound_ is declared before body_, so it is
// destroyed after it.
Rigidbody::Rigidbody() : compound_(std::make_unique<btCompoundShape>()) {
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, compound_.get());
  body_ = std::make_unique<btRigidBody>(info);
}

Rigidbody::~Rigidbody() {
  // At shutdown the world may already be gone, and a body that is not tracked has nothing to undo.
  if (tracked_ && PhysicsWorld::Exists()) PhysicsWorld::Get().Untrack(*this);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld::Exists()) PhysicsWorld::Get().Track(*this);
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld::Exists()) PhysicsWorld::Get().Untrack(*this);
}

Vec3 Rigidbody::velocity() const { return bt::FromBt(body_->getLinearVelocity()); }

void Rigidbody::SetVelocity(const Vec3& v) {
  body_->setLinearVelocity(bt::ToBt(v));
  body_->activate(true);
}

Vec3 Rigidbody::angularVelocity() const { return bt::FromBt(body_->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  body_->setAngularVelocity(bt::ToBt(w));
  body_->activate(true);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (isKinematic) return;
  // The floor keeps the division for Impulse finite at mass 0. With mass 2, an impulse of 10 adds
  // 5 to the speed.
  const float m = std::max(mass, 1e-6f);
  switch (mode) {
    case ForceMode::Force: pendingForce_ += force; break;
    case ForceMode::Acceleration: pendingForce_ += force * m; break;
    case ForceMode::Impulse: body_->setLinearVelocity(body_->getLinearVelocity() + bt::ToBt(force / m)); break;
    case ForceMode::VelocityChange: body_->setLinearVelocity(body_->getLinearVelocity() + bt::ToBt(force)); break;
  }
  body_->activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (isKinematic || freezeRotation) return;
  switch (mode) {
    case ForceMode::Force: pendingTorque_ += torque; break;
    case ForceMode::Acceleration: pendingTorque_ += torque * std::max(mass, 1e-6f); break;
    case ForceMode::Impulse:
      if (inBulletWorld_) body_->applyTorqueImpulse(bt::ToBt(torque));
      break;
    case ForceMode::VelocityChange: body_->setAngularVelocity(body_->getAngularVelocity() + bt::ToBt(torque)); break;
  }
  body_->activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  const Vec3 centre = transform().position() + transform().rotation() * centerOfMass;
  // Lowering the source tilts the push upwards.
  const Vec3 from = position - Vec3(0.f, upwardsModifier, 0.f);
  Vec3 d = centre - from;
  const float dist = glm::length(d);
  if (radius > 0 && dist > radius) return;
  // Radius 10 and distance 4 give 0.6 of the force.
  const float falloff = radius > 0 ? 1.f - dist / radius : 1.f;
  // A body right on the source has no direction to go, so it goes up instead of dividing by zero.
  d = dist > 1e-5f ? d / dist : kUp;
  AddForce(d * force * falloff, mode);
}

// A body outside the world counts as awake.
bool Rigidbody::IsSleeping() const { return inBulletWorld_ && !body_->isActive(); }

void Rigidbody::WakeUp() { body_->activate(true); }

}  // namespace cb

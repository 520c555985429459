/*
 * Calls StaticClass() on the physics component classes in one place, so a single call registers
 * them together; a component class added to this layer needs its own line here.
 */
#include "platform/physics/physics_classes.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/nav_agent.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace cb {

void RegisterPhysicsClasses() {
  BoxCollider::StaticClass();
  CapsuleCollider::StaticClass();
  Collider::StaticClass();
  MeshCollider::StaticClass();
  NavAgent::StaticClass();
  Rigidbody::StaticClass();
  SphereCollider::StaticClass();
}

}  // namespace cb

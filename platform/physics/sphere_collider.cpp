/*
 * Builds the Bullet sphere for a collider from its radius and scale.
 */
#include "platform/physics/sphere_collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/class_builder.h"

namespace cb {

CB_DEFINE_CLASS(SphereCollider, cb::Collider)

void SphereCollider::Describe(ClassBuilder<SphereCollider>& c) { c.field("radius", &SphereCollider::radius); }

btCollisionShape* SphereCollider::MakeShape(const Vec3& scale) const {
  const float s = glm::max(scale.x, glm::max(scale.y, scale.z));
  // Radius 0.5 at scale (1, 3, 2) gives 1.5; zero becomes 0.001.
  return new btSphereShape(std::max(radius * s, 1e-3f));
}

}  // namespace cb

/*
 * Builds a Bullet capsule along the chosen axis, with the object's scale worked into its radius
 * and length.
 */
#include "platform/physics/capsule_collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "platform/core/class_builder.h"

namespace cb {

CB_DEFINE_CLASS(CapsuleCollider, cb::Collider)

void CapsuleCollider::Describe(ClassBuilder<CapsuleCollider>& c) {
  c.field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);
}

btCollisionShape* CapsuleCollider::MakeShape(const Vec3& scale) const {
  // Keeps the scale index below in range.
  const int axis = std::clamp(direction, 0, 2);
  const float along = scale[axis];
  const float across = axis == 0   ? std::max(scale.y, scale.z)
                       : axis == 1 ? std::max(scale.x, scale.z)
                                   : std::max(scale.x, scale.y);
  const float r = std::max(radius * across, 1e-3f);
  // Bullet takes the length between the cap centres, so both caps come off: radius 0.5 and height
  // 2 at scale 1 leave 1. A height under two radii leaves 0, a sphere.
  const float cylinder = std::max(height * along - 2 * r, 0.f);
  if (axis == 0) return new btCapsuleShapeX(r, cylinder);
  if (axis == 2) return new btCapsuleShapeZ(r, cylinder);
  return new btCapsuleShape(r, cylinder);
}

}  // namespace cb

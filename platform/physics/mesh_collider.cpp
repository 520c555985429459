/*
 * Builds a Bullet convex hull from the points, each multiplied by the object's scale.
 */
#include "platform/physics/mesh_collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/class_builder.h"
#include "platform/physics/bullet_convert.h"

namespace cb {

CB_DEFINE_CLASS(MeshCollider, cb::Collider)

void MeshCollider::Describe(ClassBuilder<MeshCollider>& c) {
  c.field("convex", &MeshCollider::convex).field("points", &MeshCollider::points);
}

btCollisionShape* MeshCollider::MakeShape(const Vec3& scale) const {
  auto* hull = new btConvexHullShape();
  if (points.empty()) {
    // The three bits of i pick the corner's signs: i = 5 gives +x, -y, +z.
    for (int i = 0; i < 8; ++i)
      hull->addPoint(bt::ToBt(Vec3(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f) * scale), false);
  } else {
    for (const Vec3& p : points) hull->addPoint(bt::ToBt(p * scale), false);
  }
  // The points were added without updating the bounds, so these are computed once here.
  hull->recalcLocalAabb();
  hull->setMargin(0.01f);
  return hull;
}

}  // namespace cb

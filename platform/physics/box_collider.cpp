#include "platform/physics/box_collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/class_builder.h"
#include "platform/physics/bullet_convert.h"

namespace cb {

CB_DEFINE_CLASS(BoxCollider, cb::Collider)

void BoxCollider::Describe(ClassBuilder<BoxCollider>& c) { c.field("size", &BoxCollider::size); }

btCollisionShape* BoxCollider::MakeShape(const Vec3& scale) const {
  const Vec3 half = glm::max(glm::abs(size * scale) * 0.5f, Vec3(1e-3f));
  auto* shape = new btBoxShape(bt::ToBt(half));
  // A thin margin keeps small boxes (debris, kerbs) their real size.
  shape->setMargin(std::min(0.04f, glm::min(half.x, glm::min(half.y, half.z)) * 0.5f));
  return shape;
}

}  // namespace cb

#pragma once
#include "platform/physics/collider.h"

namespace cb {

/// A capsule of `radius` and total `height` (caps included) along a local axis
/// (`direction`: 0 = X, 1 = Y, 2 = Z).
class CapsuleCollider : public Collider {
  CB_COMPONENT(CapsuleCollider)

 public:
  float radius = 0.5f;
  float height = 2.f;
  int direction = 1;

 protected:
  btCollisionShape* MakeShape(const Vec3& scale) const override;
};

}  // namespace cb

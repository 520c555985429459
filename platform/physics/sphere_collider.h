#pragma once
#include "platform/physics/collider.h"

namespace cb {

/// A sphere of `radius` around `center` (scaled by the largest axis of the world scale).
class SphereCollider final : public Collider {
  CB_COMPONENT(SphereCollider)

 public:
  float radius = 0.5f;

 protected:
  btCollisionShape* MakeShape(const Vec3& scale) const override;
};

}  // namespace cb

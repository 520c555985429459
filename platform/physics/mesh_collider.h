#pragma once
#include <vector>

#include "platform/physics/collider.h"

namespace cb {

/// A convex hull around `points` (local space, around `center`). With no points
/// it is the unit cube, so the render layer can fill `points` from the object's
/// mesh later and call Refresh().
class MeshCollider final : public Collider {
  CB_COMPONENT(MeshCollider)

 public:
  /// Only convex hulls are supported; the flag is kept for scenes that state it.
  bool convex = true;
  std::vector<Vec3> points;

 protected:
  btCollisionShape* MakeShape(const Vec3& scale) const override;
};

}  // namespace cb

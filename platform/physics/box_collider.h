#pragma once
#include "platform/physics/collider.h"

namespace cb {

/// A box of `size` (full extents in local space) around `center`.
class BoxCollider final : public Collider {
  CB_COMPONENT(BoxCollider)

 public:
  Vec3 size{1.f};

 protected:
  btCollisionShape* MakeShape(const Vec3& scale) const override;
};

}  // namespace cb

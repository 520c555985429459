#pragma once
// The look of a mesh renderer: one colour, lit by the sun and the ambient light.
#include "platform/core/math.h"

namespace cb {

struct Material {
  /// Multiplies the mesh's vertex colours. Alpha below 1 draws it blended, after
  /// the opaque world, farthest first.
  Color color{1.f};
};

}  // namespace cb

#pragma once
// A sky drawn as a vertical gradient: zenith colour overhead, horizon colour
// level with the eye, ground colour below the horizon.
#include <string>

#include "platform/core/math.h"

namespace cb {

struct SkyMaterial {
  std::string name;
  Color zenith{0.2f, 0.48f, 0.92f, 1.f};
  Color horizon{0.78f, 0.9f, 0.98f, 1.f};
  Color ground{0.55f, 0.6f, 0.58f, 1.f};

  /// The colour seen looking along a unit direction whose height is `y` (-1 down .. 1 up).
  /// The GL sky shader computes the same curve.
  Color Evaluate(float y) const;
};

}  // namespace cb

/*
 * Blends horizon into zenith above eye level and into ground below, complete by y = -1/3.
 */
#include "platform/render/sky_material.h"

#include <algorithm>
#include <cmath>

namespace cb {

Color SkyMaterial::Evaluate(float y) const {
  if (y >= 0.f) return glm::mix(horizon, zenith, std::pow(std::min(y, 1.f), 0.6f));
  return glm::mix(horizon, ground, std::min(-y * 3.f, 1.f));
}

}  // namespace cb

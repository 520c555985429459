/*
 * Converts between Euler angles in degrees and quaternions, EulerFromQuat undoing the Y * X * Z
 * product that QuatFromEuler builds.
 */
#include "platform/core/math.h"

#include <cmath>

namespace cb {

namespace {
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.f);
  if (r < 0.f) r += 360.f;
  // Keeps the result below 360: -0.00001 + 360 rounds to 360 in a float, and becomes 0.
  if (r >= 360.f - 1e-4f) r = 0.f;
  return r;
}
}  // namespace

Quat QuatFromEuler(const Vec3& degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qx = glm::angleAxis(r.x, kRight);
  const Quat qy = glm::angleAxis(r.y, kUp);
  const Quat qz = glm::angleAxis(r.z, kForward);
  return qy * qx * qz;
}

Vec3 EulerFromQuat(const Quat& qIn) {
  // Decompose R = Ry * Rx * Rz.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  // m[col][row]; element (row 1, col 2) = -sin(x)
  const float sx = -m[2][1];
  float x, y, z;
  // Near x = ±90 degrees cos(x) nears 0, and both arguments of each atan2 below vanish with it.
  if (std::fabs(sx) < 0.99999f) {
    x = std::asin(sx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: put everything into y
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace cb

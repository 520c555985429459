#pragma once
// Vector and rotation types of the engine layer. glm underneath; the game sees
// these names only.
#include <cmath>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace cb {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// RGBA colour, each channel 0..1.
using Color = glm::vec4;

/// Rotation from Euler angles in degrees: applied about Z, then X, then Y.
Quat QuatFromEuler(const Vec3& degrees);
/// Euler angles in degrees (each 0..360) of a rotation, in the order QuatFromEuler uses.
Vec3 EulerFromQuat(const Quat& q);

/// An angle in radians brought into [-pi, pi]: exactly std::remainder(radians, 2 pi), without
/// the library call for an angle already there, as the camera's and the movers' headings are
/// nearly every frame.
inline float WrapRadians(float radians) {
  constexpr float kPi = glm::pi<float>();
  if (radians >= -kPi && radians <= kPi) return radians;
  return std::remainder(radians, 2.f * kPi);
}

inline constexpr Vec3 kUp{0.f, 1.f, 0.f};
inline constexpr Vec3 kForward{0.f, 0.f, 1.f};
inline constexpr Vec3 kRight{1.f, 0.f, 0.f};

}  // namespace cb

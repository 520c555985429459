#pragma once
// The view volume of a camera as six planes, and the test of a box against it.
#include <cmath>

#include "platform/core/math.h"

namespace cb {

struct Frustum {
  Vec4 planes[6];

  /// The planes of a view-projection matrix (OpenGL clip space).
  explicit Frustum(const Mat4& m) {
    const Vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const Vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const Vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    planes[0] = row3 + row0;
    planes[1] = row3 - row0;
    planes[2] = row3 + row1;
    planes[3] = row3 - row1;
    planes[4] = row3 + row2;
    planes[5] = row3 - row2;
  }

  /// False when the box (world centre and half sizes) lies wholly outside one plane,
  /// so it cannot be seen; true otherwise (a box near a corner may pass while unseen).
  bool Sees(const Vec3& c, const Vec3& e) const {
    for (const Vec4& p : planes) {
      const Vec3 n{p};
      const float reach = e.x * std::abs(n.x) + e.y * std::abs(n.y) + e.z * std::abs(n.z);
      if (glm::dot(n, c) + p.w + reach < 0.f) return false;
    }
    return true;
  }
};

}  // namespace cb

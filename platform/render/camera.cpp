/*
 * Keeps the list of live cameras, picks the main one and builds the matrices of a view.
 * Constructor and destructor maintain the list, so main() has to skip disabled cameras itself.
 * Matrices are worked out from the transform and fields at each call, with nothing cached.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/core/class_builder.h"

namespace cb {

namespace {
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> all;  // creation order
  return all;
}
}  // namespace

CB_DEFINE_CLASS(Camera, Component)
void Camera::Describe(ClassBuilder<Camera>& c) {
  c.field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("aspect", &Camera::aspect)
      .field("clearFlags", &Camera::clearFlags)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("depth", &Camera::depth)
      .staticProperty("main", [] { return Camera::main(); });
}

Camera::Camera() { Cameras().push_back(this); }

Camera::~Camera() {
  auto& all = Cameras();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Camera* Camera::main() {
  Camera* first = nullptr;   // the first of the greatest depth so far
  Camera* tagged = nullptr;  // the first tagged one of that depth
  for (Camera* c : Cameras()) {
    if (!c->isActiveAndEnabled()) continue;
    // A greater depth restarts the search. With depths 0 (tagged), 1 and 1 (tagged), the second
    // camera drops the tag found at 0, and the third is returned.
    if (!first || c->depth > first->depth) {
      first = c;
      tagged = nullptr;
    } else if (c->depth < first->depth) {
      continue;
    }
    if (!tagged && c->CompareTag("MainCamera")) tagged = c;
  }
  return tagged ? tagged : first;
}

const std::vector<Camera*>& Camera::All() { return Cameras(); }

Mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  // A unit quaternion's conjugate is its inverse, so no general matrix inversion is needed.
  const Mat4 inverse = glm::mat4_cast(glm::conjugate(t.rotation())) * glm::translate(Mat4{1.f}, -t.position());
  // The world has +Z forward; OpenGL's view space looks down -Z.
  return glm::scale(Mat4{1.f}, Vec3{1.f, 1.f, -1.f}) * inverse;
}

Mat4 Camera::projectionMatrix() const {
  return glm::perspective(glm::radians(fieldOfView), aspect > 0 ? aspect : 1.f, nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Vec4 view = viewMatrix() * Vec4(world, 1.f);
  const Vec4 clip = projectionMatrix() * view;
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  return Vec3{clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

}  // namespace cb

#pragma once
// A perspective camera. It looks down the +Z axis of its object, +Y up, +X to
// the right. Only the main camera draws the world: a camera with a greater
// depth takes over while it is enabled (a close-up camera over the scene's own).
#include <vector>

#include "platform/core/component.h"

namespace cb {

enum class CameraClearFlags { Skybox, SolidColor };

class Camera : public Component {
  CB_COMPONENT(Camera)

 public:
  Camera();
  ~Camera() override;
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;

  float fieldOfView = 60.f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  /// Width over height; the render system sets it from the drawable every frame.
  float aspect = 16.f / 9.f;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
  /// Of the enabled cameras, those of the greatest depth are the candidates for main.
  float depth = 0.f;

  /// Among the enabled cameras of the greatest depth: the first tagged "MainCamera", else the
  /// first one (creation order); nullptr when no camera is enabled.
  static Camera* main();
  /// Every live camera, enabled or not, in creation order.
  static const std::vector<Camera*>& All();

  /// World to view space (OpenGL's: the view looks down -Z there).
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;
  /// Where a world point lands: x and y from 0 to 1 from the bottom left of the view,
  /// z its distance in front of the camera (negative behind).
  Vec3 WorldToViewportPoint(const Vec3& world) const;
};

}  // namespace cb

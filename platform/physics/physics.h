#pragma once
// Queries on the physics world: ray casts, and the ray under a pointer.
//
// Pointer presses on colliders: the input layer owns the pointer. On a press it
// builds `Physics::PointerRay(...)` from the camera that draws the scene, casts
// it with `Physics::Raycast`, calls `OnMouseDown()` on the components of the hit
// collider's object and remembers that object; while the press lasts it calls
// `OnMouseDrag()` on the same object each frame, and `OnMouseUp()` on release.
#include <optional>

#include "platform/core/math.h"

namespace cb {

class Collider;

struct Ray {
  Vec3 origin{0.f};
  Vec3 direction{0.f, 0.f, 1.f};  // unit length
};

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{0.f};
  Vec3 normal{0.f, 1.f, 0.f};
  float distance = 0;
};

class Physics {
 public:
  /// The nearest collider along the ray within maxDistance, triggers included unless
  /// hitTriggers is false. Empty when nothing is hit or no PhysicsWorld exists.
  static std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           bool hitTriggers = true);
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, bool hitTriggers = true);

  /// The ray from a camera through a pointer position. The camera looks along its
  /// rotation's +Z with +X to the right of the screen and +Y up; verticalFovDegrees
  /// is the full vertical field of view; pointer is in pixels from the top-left
  /// corner of a screen of screenSize pixels, y growing downwards.
  static Ray PointerRay(const Vec3& cameraPosition, const Quat& cameraRotation, float verticalFovDegrees,
                        const Vec2& screenSize, const Vec2& pointer);

  /// World gravity (default (0, -9.81, 0)); no-op without a PhysicsWorld.
  static Vec3 gravity();
  static void SetGravity(const Vec3& g);
};

}  // namespace cb

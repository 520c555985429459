/*
 * Static front for the physics world, plus the arithmetic from pointer to ray. Without a world,
 * ray casts come back empty, gravity reads as the default and setting it is dropped.
 */
#include "platform/physics/physics.h"

#include <cmath>

#include "platform/physics/physics_world.h"

namespace cb {

std::optional<RaycastHit> Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           bool hitTriggers) {
  if (!PhysicsWorld::Exists()) return std::nullopt;
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, hitTriggers);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, bool hitTriggers) {
  return Raycast(ray.origin, ray.direction, maxDistance, hitTriggers);
}

Ray Physics::PointerRay(const Vec3& cameraPosition, const Quat& cameraRotation, float verticalFovDegrees,
                        const Vec2& screenSize, const Vec2& pointer) {
  // A size of zero or less counts as 1, which avoids dividing by zero.
  const float w = screenSize.x > 0 ? screenSize.x : 1.f;
  const float h = screenSize.y > 0 ? screenSize.y : 1.f;
  const float ndcX = 2.f * pointer.x / w - 1.f;
  // Pixel y grows downwards, so it is flipped: on an 800 by 600 screen, pointer (400, 0) gives (0,
  // 1), the top centre.
  const float ndcY = 1.f - 2.f * pointer.y / h;
  const float tanHalf = std::tan(glm::radians(verticalFovDegrees) * 0.5f);
  const Vec3 local(ndcX * tanHalf * (w / h), ndcY * tanHalf, 1.f);
  return Ray{cameraPosition, glm::normalize(cameraRotation * local)};
}

Vec3 Physics::gravity() { return PhysicsWorld::Exists() ? PhysicsWorld::Get().gravity() : Vec3(0.f, -9.81f, 0.f); }

void Physics::SetGravity(const Vec3& g) {
  if (PhysicsWorld::Exists()) PhysicsWorld::Get().SetGravity(g);
}

}  // namespace cb

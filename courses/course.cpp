/*
 * Gives each kind of obstacle and scenery its default size and its name in course files, and
 * converts ground points between the world and the frame of a placement. Nothing here keeps state.
 * The course reader takes default sizes and matches kind names here, while the rule checks measure
 * clearances through ToLocal and ToWorld.
 */
#include "courses/course.h"

#include <cmath>

namespace curbside {

cb::Vec3 DefaultObstacleSize(ObstacleKind kind) {
  switch (kind) {
    case ObstacleKind::Cone: return {0.5f, 0.8f, 0.5f};
    case ObstacleKind::Barrier: return {3.f, 1.f, 0.4f};
    case ObstacleKind::Wall: return {10.f, 2.f, 0.5f};
    case ObstacleKind::ParkedCar: return {1.8f, 1.4f, 4.2f};
    case ObstacleKind::Block: return {2.f, 2.f, 2.f};
  }
  return {1.f, 1.f, 1.f};
}

// The course reader compares a file's kind with these names, so changing one changes which files
// are accepted.
const char* ObstacleKindName(ObstacleKind kind) {
  switch (kind) {
    case ObstacleKind::Cone: return "cone";
    case ObstacleKind::Barrier: return "barrier";
    case ObstacleKind::Wall: return "wall";
    case ObstacleKind::ParkedCar: return "parkedCar";
    case ObstacleKind::Block: return "block";
  }
  return "?";
}

cb::Vec3 DefaultScenerySize(SceneryKind kind) {
  switch (kind) {
    case SceneryKind::Tree: return {3.f, 6.f, 3.f};
    case SceneryKind::Hedge: return {4.f, 1.2f, 1.f};
    case SceneryKind::LampPost: return {0.4f, 5.f, 0.4f};
    case SceneryKind::Building: return {10.f, 6.f, 8.f};
    case SceneryKind::Fence: return {6.f, 1.2f, 0.2f};
    case SceneryKind::ParkedCar: return {1.8f, 1.4f, 4.2f};
    case SceneryKind::Barrier: return {3.f, 1.f, 0.4f};
  }
  return {1.f, 1.f, 1.f};
}

const char* SceneryKindName(SceneryKind kind) {
  switch (kind) {
    case SceneryKind::Tree: return "tree";
    case SceneryKind::Hedge: return "hedge";
    case SceneryKind::LampPost: return "lampPost";
    case SceneryKind::Building: return "building";
    case SceneryKind::Fence: return "fence";
    case SceneryKind::ParkedCar: return "parkedCar";
    case SceneryKind::Barrier: return "barrier";
  }
  return "tree";
}

// At heading 90, forward is (1, 0) and right is (0, -1), so local (0, 2) lands 2 m along +x from
// the placement.
cb::Vec2 ToWorld(const Placement& at, cb::Vec2 local) {
  const float h = glm::radians(at.heading);
  const cb::Vec2 forward(std::sin(h), std::cos(h));
  const cb::Vec2 right(std::cos(h), -std::sin(h));
  return at.position + right * local.x + forward * local.y;
}

// Forward and right are perpendicular unit vectors, so two dot products undo ToWorld.
cb::Vec2 ToLocal(const Placement& at, cb::Vec2 world) {
  const float h = glm::radians(at.heading);
  const cb::Vec2 forward(std::sin(h), std::cos(h));
  const cb::Vec2 right(std::cos(h), -std::sin(h));
  const cb::Vec2 d = world - at.position;
  return {glm::dot(d, right), glm::dot(d, forward)};
}

// The footprint's edges count as inside.
bool Contains(const Area& area, cb::Vec2 world) {
  const cb::Vec2 l = ToLocal(area.at, world);
  return std::abs(l.x) <= area.size.x * 0.5f && std::abs(l.y) <= area.size.y * 0.5f;
}

}  // namespace curbside

#pragma once
// Builds one course of the level scene from its data: the ground, roads with
// kerbs and the boundary walls, the bay with its painted lines and its three
// volumes or the finish arch, obstacles tagged "Obstacle", ramps, direction
// signs, pickups, save points tagged "SavePoint", traffic with its trigger,
// floor buttons with their gates, and the start hand-over object. Each prop's
// components come from its kind's attacher (scenes/prop_attachers.h).
#include "courses/course.h"
#include "platform/core/engine.h"

namespace curbside {

struct BuiltCourse {
  cb::GameObject* root = nullptr;   // "LevelNN", inactive until the level starts
  cb::GameObject* start = nullptr;  // "CarPos", the start placement under the root
};

/// Builds `course` under a new root object at the origin, left inactive.
BuiltCourse BuildCourse(cb::Engine& engine, const Course& course);

/// Name of a course's root object: "Level07" for level 7.
std::string CourseRootName(int level);

}  // namespace curbside

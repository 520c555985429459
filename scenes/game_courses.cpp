/*
 * Loads the course set at most once, into a static record that keeps the outcome and the message
 * beside the courses.
 */
#include "scenes/game_courses.h"

#include "scenes/asset_dir.h"

namespace curbside {

namespace {

struct Loaded {
  bool tried = false;
  bool ok = false;
  std::string error;
  CourseSet courses;
};

Loaded& TheCourses() {
  static Loaded loaded;
  return loaded;
}

}  // namespace

bool LoadGameCourses(std::string& error) {
  Loaded& l = TheCourses();
  if (!l.tried) {
    // Set before loading, so a failed load is not tried again.
    l.tried = true;
    l.ok = l.courses.Load(AssetDir() + "/levels", l.error);
  }
  error = l.error;
  return l.ok;
}

bool GameCoursesLoaded() { return TheCourses().ok; }

const CourseSet& GameCourses() { return TheCourses().courses; }

}  // namespace curbside

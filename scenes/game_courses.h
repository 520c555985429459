#pragma once
// The game's courses, read once from assets/levels/level01.json to
// level20.json. The launcher loads them before anything starts, so a broken
// file stops the game with one line naming the file and the field.
#include <string>

#include "courses/course_set.h"

namespace curbside {

/// Reads and checks the course files; false with a one-line message naming the file and field.
/// A second call returns the first outcome.
bool LoadGameCourses(std::string& error);
/// Whether LoadGameCourses succeeded.
bool GameCoursesLoaded();
/// The courses read by LoadGameCourses (empty before).
const CourseSet& GameCourses();

}  // namespace curbside

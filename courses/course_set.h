#pragma once
// CourseSet: the courses of the game, read from assets/levels/level01.json to
// level20.json. Every file is checked whole before any of it is used: a
// missing or wrong field fails the load with one line naming the file and the
// field ("level03.json: bay.size: expected [width, length], each above 0").
#include <string>
#include <vector>

#include "courses/course.h"

namespace curbside {

class CourseSet {
 public:
  /// Courses of a full game: level01.json to level20.json.
  static constexpr int kCourseCount = 20;
  /// Pictures of the direction sign, by direction number.
  static const std::vector<std::string>& DirectionPictures();

  /// Reads and checks level01.json .. levelNN.json (NN = count) in `dir`. On failure: false,
  /// the set unchanged, and `error` one line naming the file and the field.
  bool Load(const std::string& dir, std::string& error, int count = kCourseCount);

  /// Checks one course file's text; `fileName` names it in errors and, when it reads
  /// "levelNN.json", gives the level number the file must state.
  static bool Parse(const std::string& text, const std::string& fileName, Course& out, std::string& error);
  /// "level07.json" for 7.
  static std::string FileName(int level);

  /// The course of that level, or nullptr.
  const Course* Find(int level) const;
  int count() const { return static_cast<int>(courses_.size()); }
  const std::vector<Course>& courses() const { return courses_; }

 private:
  std::vector<Course> courses_;  // level 1 first
};

}  // namespace curbside

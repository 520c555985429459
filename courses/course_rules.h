#pragma once
// The rules every course of the game keeps, so that players, scenario scripts
// and the autoplay driver can rely on them: an obstacle on every course, bays
// waiting for "colBody" on courses 1 to 8, the save point on course 3, the
// pickups of course 2 off the driving line, traffic on course 5, a floor
// button on course 6, the first finish on course 9, and a driving line that
// keeps clear of every obstacle.
#include <string>
#include <vector>

#include "courses/course.h"

namespace curbside {

/// Room the driving line keeps from every obstacle, gate and parked traffic car (metres).
inline constexpr float kLineClearance = 1.1f;

/// Every rule the courses (level 1 first, as CourseSet holds them) break, one line each
/// naming the file; empty when they keep them all.
std::vector<std::string> CourseRuleBreaks(const std::vector<Course>& courses);

/// The shortest distance from a ground point to the driving line.
float DistanceToLine(const std::vector<LinePoint>& line, cb::Vec2 point);
/// The shortest distance from a ground point to a box footprint (0 inside it).
float DistanceToFootprint(const Placement& at, cb::Vec2 size, cb::Vec2 point);

}  // namespace curbside

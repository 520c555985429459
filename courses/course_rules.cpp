/*
 * Checks courses against the game's rules and collects a sentence for each break instead of
 * stopping at the first. CourseRuleBreaks runs CheckCourse on each course, which ends with
 * CheckClearance, and then applies rules about the set as a whole. Clearance is measured by
 * sampling the driving line into points and taking their distances to the footprints of solid
 * things, with a further check of the car's outline where the line ends. The courses must come
 * from the reader, since a line point and a bay or finish are taken for granted.
 */
#include "courses/course_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace curbside {

namespace {

constexpr float kPickupOffLine = 3.f;  // a pickup off the line is out of a passing car's reach
// The parked car, any car of the garage up to 5 m long, stays clear by kEndClearance.
constexpr float kParkedWidth = 2.2f;
constexpr float kParkedLength = 5.f;
constexpr float kEndClearance = 0.3f;
constexpr float kWallClearance = 3.f;  // from the boundary walls
constexpr float kSampleStep = 0.25f;

std::string Fmt(float x) {
  std::ostringstream s;
  s.precision(3);
  s << x;
  return s.str();
}

// The ground points the line passes, every kSampleStep metres.
std::vector<cb::Vec2> Samples(const std::vector<LinePoint>& line) {
  std::vector<cb::Vec2> out;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const cb::Vec2 a = line[i].at, b = line[i + 1].at;
    // Rounding up keeps samples at most 0.25 m apart: 1 m gives four, at 0, 0.25, 0.5 and 0.75.
    // Two points in the same place still give one.
    const int n = std::max(1, static_cast<int>(std::ceil(glm::length(b - a) / kSampleStep)));
    for (int k = 0; k < n; ++k) out.push_back(a + (b - a) * (static_cast<float>(k) / static_cast<float>(n)));
  }
  // Each stretch leaves out its own end, which the next stretch starts with, so the last point is
  // added here.
  if (!line.empty()) out.push_back(line.back().at);
  return out;
}

struct Footprint {
  std::string what;
  Placement at;
  cb::Vec2 size;
};

// Everything solid the car must not touch while it drives the line.
std::vector<Footprint> SolidThings(const Course& c) {
  std::vector<Footprint> out;
  for (std::size_t i = 0; i < c.obstacles.size(); ++i) {
    const Obstacle& o = c.obstacles[i];
    out.push_back(
        {"obstacles[" + std::to_string(i) + "] (" + ObstacleKindName(o.kind) + ")", o.at, {o.size.x, o.size.z}});
  }
  for (std::size_t i = 0; i < c.scenery.size(); ++i) {
    const Scenery& s = c.scenery[i];
    if (s.inside)
      out.push_back(
          {"scenery[" + std::to_string(i) + "] (" + SceneryKindName(s.kind) + ")", s.at, {s.size.x, s.size.z}});
  }
  // Traffic has no size of its own in the course, so it is measured as a parked car, 1.8 m by 4.2
  // m.
  const cb::Vec2 trafficCar = {DefaultObstacleSize(ObstacleKind::ParkedCar).x,
                               DefaultObstacleSize(ObstacleKind::ParkedCar).z};
  for (std::size_t i = 0; i < c.traffic.size(); ++i) {
    const Traffic& t = c.traffic[i];
    out.push_back({"traffic[" + std::to_string(i) + "] waiting", t.start, trafficCar});
    const cb::Vec2 d = t.destination - t.start.position;
    // With x first, atan2 gives the heading convention of the courses: a drive along +x, d = (5,
    // 0), ends at 90 degrees.
    const Placement end{t.destination, glm::degrees(std::atan2(d.x, d.y))};
    out.push_back({"traffic[" + std::to_string(i) + "] arrived", end, trafficCar});
  }
  for (std::size_t i = 0; i < c.floorButtons.size(); ++i) {
    const Gate& g = c.floorButtons[i].gate;
    // The closed gate is meant to bar the way; open, it must stand clear of it.
    const Placement open{ToWorld(g.at, g.open), g.at.heading};
    out.push_back({"floorButtons[" + std::to_string(i) + "].gate (open)", open, {g.size.x, g.size.z}});
  }
  return out;
}

// Where the car stands at the end of the line: the bay's heading (or the finish's).
Placement EndPlacement(const Course& c) {
  // The bay decides the heading when a course has both a bay and a finish.
  const Placement& area = c.bay ? c.bay->area.at : c.finish->at;
  return {c.line.back().at, area.heading};
}

// Room between the parked car's footprint and a solid thing (0 when they overlap).
float EndRoom(const Course& c, const Footprint& f) {
  const Placement end = EndPlacement(c);
  const cb::Vec2 half(kParkedWidth * 0.5f, kParkedLength * 0.5f);
  float room = std::numeric_limits<float>::max();
  // The car's outline against the thing, and the thing's corners against the car.
  const int steps = 40;
  for (int i = 0; i < steps; ++i) {
    // The whole part of t picks one of four sides and the fraction a place along it: i = 13 gives
    // t = 1.3, side 1 and u = -0.4, which is local (1.1, -1).
    const float t = static_cast<float>(i) / steps * 4.f;
    const int side = static_cast<int>(t);
    const float u = (t - static_cast<float>(side)) * 2.f - 1.f;
    const cb::Vec2 local = side == 0   ? cb::Vec2(u * half.x, half.y)
                           : side == 1 ? cb::Vec2(half.x, u * half.y)
                           : side == 2 ? cb::Vec2(-u * half.x, -half.y)
                                       : cb::Vec2(-half.x, -u * half.y);
    room = std::min(room, DistanceToFootprint(f.at, f.size, ToWorld(end, local)));
  }
  for (float sx : {-0.5f, 0.5f})
    for (float sz : {-0.5f, 0.5f}) {
      // A small thing such as a cone can lie wholly within the car's outline, where the outline
      // points still measure some distance to it. A corner inside the car therefore sets the room
      // to 0.
      const cb::Vec2 corner = ToWorld(f.at, {f.size.x * sx, f.size.y * sz});
      if (DistanceToFootprint(end, {kParkedWidth, kParkedLength}, corner) == 0.f) room = 0.f;
    }
  return room;
}

// Each solid thing is measured twice: the line's samples must keep 1.1 m from it, and the car's
// outline at the end 0.3 m, so one thing can give two messages.
void CheckClearance(const Course& c, std::vector<std::string>& breaks) {
  const std::vector<cb::Vec2> samples = Samples(c.line);
  for (const Footprint& f : SolidThings(c)) {
    float nearest = std::numeric_limits<float>::max();
    for (const cb::Vec2& p : samples) nearest = std::min(nearest, DistanceToFootprint(f.at, f.size, p));
    if (nearest < kLineClearance)
      breaks.push_back(c.file + ": the driving line passes " + Fmt(nearest) + " m from " + f.what + " (at least " +
                       Fmt(kLineClearance) + " m)");
    const float end = EndRoom(c, f);
    if (end < kEndClearance)
      breaks.push_back(c.file + ": the driving line ends " + Fmt(end) + " m from " + f.what + " (at least " +
                       Fmt(kEndClearance) + " m)");
  }
  for (const cb::Vec2& p : samples) {
    // On a 60 by 100 ground the point (28, 0) has min(2, 50) = 2 m left and breaks the 3 m rule.
    const float edge = std::min(c.groundSize.x * 0.5f - std::abs(p.x), c.groundSize.y * 0.5f - std::abs(p.y));
    if (edge < kWallClearance) {
      breaks.push_back(c.file + ": the driving line comes within " + Fmt(edge) + " m of the boundary wall");
      break;
    }
  }
}

bool HasFeatureFromLevel3(const Course& c) {
  return !c.savePoints.empty() || !c.traffic.empty() || !c.floorButtons.empty() || c.finish.has_value();
}

int Count(const Course& c, PickupKind kind) {
  return static_cast<int>(
      std::count_if(c.pickups.begin(), c.pickups.end(), [kind](const Pickup& p) { return p.kind == kind; }));
}

void CheckCourse(const Course& c, std::vector<std::string>& breaks) {
  const int n = c.level;
  auto fail = [&](const std::string& what) { breaks.push_back(c.file + ": " + what); };
  if (c.obstacles.empty()) fail("no obstacle");
  if (n <= 8) {
    if (!c.bay) fail("courses 1 to 8 end in a bay");
    if (c.finish) fail("no finish volume before course 9");
  }
  if (c.bay && c.bay->waitFor != "colBody") fail("the bay waits for '" + c.bay->waitFor + "', not 'colBody'");
  if (n == 3 && c.savePoints.empty()) fail("course 3 has a save point on the way");
  if (n <= 4 && c.pathCamera) fail("courses 1 to 4 have no start hand-over object");
  if (n == 9 && !c.finish) fail("course 9 ends at a finish volume");
  if (n == 5 && c.traffic.empty()) fail("course 5 has traffic started by a trigger");
  if (n == 6 && c.floorButtons.empty()) fail("course 6 has a floor button that opens a gate");
  if (n >= 3 && !HasFeatureFromLevel3(c)) fail("from course 3 on: a save point, traffic, a floor button or a finish");
  if (n == 2) {
    if (Count(c, PickupKind::Star) != 1 || Count(c, PickupKind::Cash) != 1)
      fail("course 2 has one star and one cash pickup");
    for (const Pickup& p : c.pickups)
      if (DistanceToLine(c.line, p.position) < kPickupOffLine)
        fail("a pickup of course 2 lies " + Fmt(DistanceToLine(c.line, p.position)) +
             " m from the driving line (at least " + Fmt(kPickupOffLine) + ")");
  }
  if (c.line.front().gear != Gear::Forward) fail("the driving line starts forward");
  if (glm::length(c.line.front().at - c.start.position) > 1.f) fail("the driving line starts at the start placement");
  CheckClearance(c, breaks);
}

}  // namespace

// Works in the box's own frame, where only the overshoot past each half size counts. For a 2 by 4
// box at the origin with heading 0, the point (4, 6) overshoots by 3 and 4 and lies 5 m away.
float DistanceToFootprint(const Placement& at, cb::Vec2 size, cb::Vec2 point) {
  const cb::Vec2 l = ToLocal(at, point);
  const float dx = std::max(std::abs(l.x) - size.x * 0.5f, 0.f);
  const float dz = std::max(std::abs(l.y) - size.y * 0.5f, 0.f);
  return std::sqrt(dx * dx + dz * dz);
}

// Projects the point on each stretch and clamps to its ends: from (0, 0) to (10, 0), the point
// (13, 4) gives t = 1 and a distance of 5. An empty line gives the largest float.
float DistanceToLine(const std::vector<LinePoint>& line, cb::Vec2 point) {
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const cb::Vec2 a = line[i].at, ab = line[i + 1].at - a;
    const float len2 = glm::dot(ab, ab);
    // Two points in the same place have no length to divide by, so the first stands for the
    // stretch.
    const float t = len2 > 0 ? std::clamp(glm::dot(point - a, ab) / len2, 0.f, 1.f) : 0.f;
    best = std::min(best, glm::length(point - (a + ab * t)));
  }
  if (line.size() == 1) best = glm::length(point - line[0].at);
  return best;
}

std::vector<std::string> CourseRuleBreaks(const std::vector<Course>& courses) {
  std::vector<std::string> breaks;
  for (const Course& c : courses) CheckCourse(c, breaks);
  // Difficulty grows: reversing into a bay by course 8, a ramp by course 10,
  // and the late bays no wider than the first.
  auto any = [&](int upTo, auto pred) {
    for (const Course& c : courses)
      if (c.level <= upTo && pred(c)) return true;
    return false;
  };
  // Sets of fewer than ten courses skip these rules, so a partial set gives only the breaks of its
  // own courses.
  if (courses.size() >= 10) {
    if (!any(8, [](const Course& c) { return c.bay && c.bay->reverse; }))
      breaks.push_back("no course up to 8 reverses into its bay");
    if (!any(10, [](const Course& c) { return !c.ramps.empty(); })) breaks.push_back("no course up to 10 has a ramp");
    // The front is course 1 because of the order the caller keeps; if it has no bay, widths are
    // not compared.
    const Course& first = courses.front();
    for (const Course& c : courses)
      if (c.level >= 10 && c.bay && first.bay && c.bay->area.size.x > first.bay->area.size.x)
        breaks.push_back(c.file + ": its bay is wider than the bay of course 1");
  }
  return breaks;
}

}  // namespace curbside

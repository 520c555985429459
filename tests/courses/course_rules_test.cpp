/*
 * Checks the rules that a set of courses must keep, first on the shipped files, which must give no
 * breaks, then on copies spoilt in one way or another, which must give a message naming the file
 * and the rule. The courses are loaded once and shared; the tests that change them work on their
 * own copy of the list. The last test checks the distance functions with plain numbers.
 */
#include "courses/course_rules.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "courses/course_set.h"

namespace curbside {
namespace {

// The first call loads the files and later calls reuse the result. The statics are set up in
// order, so set and error exist before Load fills them. A failed load is reported again by each
// test that asks.
const CourseSet& Shipped() {
  static CourseSet set;
  static std::string error;
  static const bool loaded = set.Load(CURBSIDE_ASSET_DIR "/levels", error);
  EXPECT_TRUE(loaded) << error;
  return set;
}

// Gives an empty text for no breaks, so comparing with "" prints the broken rules themselves when
// the check fails.
std::string Lines(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& line : v) s += line + "\n";
  return s;
}

TEST(CourseRulesTest, EveryShippedCourseLoadsAndKeepsTheRules) {
  const CourseSet& set = Shipped();
  ASSERT_EQ(set.count(), CourseSet::kCourseCount);
  EXPECT_EQ(Lines(CourseRuleBreaks(set.courses())), "");
  // What scripts and the driver lean on, spelled out.
  for (const Course& c : set.courses()) {
    EXPECT_FALSE(c.obstacles.empty()) << c.file;
    if (c.level <= 8) {
      EXPECT_TRUE(c.bay && c.bay->waitFor == "colBody") << c.file;
    }
  }
  EXPECT_FALSE(set.Find(3)->savePoints.empty());
  EXPECT_FALSE(set.Find(5)->traffic.empty());
  EXPECT_FALSE(set.Find(6)->floorButtons.empty());
  EXPECT_TRUE(set.Find(9)->finish);
}

TEST(CourseRulesTest, BrokenRulesAreEachNamed) {
  struct Case {
    int level;
    std::function<void(Course&)> breakIt;
    std::string message;
  };
  const std::vector<Case> cases = {
      {1, [](Course& c) { c.obstacles.clear(); }, "level01.json: no obstacle"},
      {3, [](Course& c) { c.savePoints.clear(); }, "level03.json: course 3 has a save point on the way"},
      {2, [](Course& c) { c.pathCamera = Placement{}; }, "level02.json: courses 1 to 4 have no start hand-over object"},
      {5, [](Course& c) { c.traffic.clear(); }, "level05.json: course 5 has traffic started by a trigger"},
      {6, [](Course& c) { c.floorButtons.clear(); }, "level06.json: course 6 has a floor button that opens a gate"},
      {4, [](Course& c) { c.bay->waitFor = "colRoof"; }, "level04.json: the bay waits for 'colRoof', not 'colBody'"},
      {8, [](Course& c) { c.finish = c.bay->area; }, "level08.json: no finish volume before course 9"},
      {2,
       [](Course& c) {
         c.pickups.push_back({PickupKind::Cash, c.line[1].at});
       },
       "level02.json: course 2 has one star and one cash pickup"},
  };
  for (const Case& k : cases) {
    // A fresh copy for every case, so one case's damage does not show in the next. Courses lie in
    // level order from index 0, hence level - 1.
    std::vector<Course> courses = Shipped().courses();
    k.breakIt(courses[static_cast<std::size_t>(k.level - 1)]);
    const std::vector<std::string> breaks = CourseRuleBreaks(courses);
    // The message only has to be among the breaks, as one change may break further rules too.
    EXPECT_NE(std::find(breaks.begin(), breaks.end(), k.message), breaks.end()) << k.message << "\n" << Lines(breaks);
  }
}

TEST(CourseRulesTest, ALineThroughAnObstacleOrAPickupOnTheLineIsCaught) {
  std::vector<Course> courses = Shipped().courses();
  Course& c = courses[0];
  Obstacle cone;
  cone.kind = ObstacleKind::Cone;
  cone.at.position = c.line[1].at;
  cone.size = DefaultObstacleSize(ObstacleKind::Cone);
  c.obstacles.push_back(cone);
  courses[1].pickups[0].position = courses[1].line[2].at;
  // Scenery inside the walls is as solid as an obstacle; outside it can stand anywhere.
  Scenery tree;
  tree.kind = SceneryKind::Tree;
  tree.at.position = courses[2].line[1].at;
  tree.size = DefaultScenerySize(SceneryKind::Tree);
  tree.inside = true;
  courses[2].scenery.push_back(tree);
  // The same tree on the same kind of spot, differing only in the inside flag, so silence about
  // level 4 is due to that flag.
  Scenery far = tree;
  far.inside = false;
  courses[3].scenery.push_back(far);
  const std::string breaks = Lines(CourseRuleBreaks(courses));
  // The cone was added last, so its index is the size less 1.
  EXPECT_NE(breaks.find("level01.json: the driving line passes 0 m from obstacles[" +
                        std::to_string(c.obstacles.size() - 1) + "] (cone)"),
            std::string::npos)
      << breaks;
  EXPECT_NE(breaks.find("level02.json: a pickup of course 2 lies 0 m from the driving line"), std::string::npos)
      << breaks;
  EXPECT_NE(breaks.find("level03.json: the driving line passes 0 m from scenery[" +
                        std::to_string(courses[2].scenery.size() - 1) + "] (tree)"),
            std::string::npos)
      << breaks;
  EXPECT_EQ(breaks.find("level04.json"), std::string::npos) << breaks;
}

TEST(CourseRulesTest, DistancesToFootprintsAndTheLine) {
  // Turned by 90 degrees, the length of 4 lies along x and the width of 2 along z: the box covers
  // x 8 to 12 and z -1 to 1. So (10, 3) is 2 away and (15, 0) is 3 away.
  const Placement turned{{10.f, 0.f}, 90.f};  // a 2 x 4 box lying across x
  EXPECT_FLOAT_EQ(DistanceToFootprint(turned, {2.f, 4.f}, {10.f, 0.f}), 0.f);
  EXPECT_NEAR(DistanceToFootprint(turned, {2.f, 4.f}, {10.f, 3.f}), 2.f, 1e-5f);
  EXPECT_NEAR(DistanceToFootprint(turned, {2.f, 4.f}, {15.f, 0.f}), 3.f, 1e-5f);
  const std::vector<LinePoint> line = {{{0.f, 0.f}}, {{0.f, 10.f}}, {{10.f, 10.f}}};
  // The first segment is 3 away and the second 5, and the nearer one counts.
  EXPECT_NEAR(DistanceToLine(line, {3.f, 5.f}), 3.f, 1e-5f);
  EXPECT_NEAR(DistanceToLine(line, {5.f, 12.f}), 2.f, 1e-5f);
  // This point lies before the start, so the distance is to the end point of the segment, not to
  // the endless line through it, which would give 0.
  EXPECT_NEAR(DistanceToLine(line, {0.f, -4.f}), 4.f, 1e-5f);
}

}  // namespace
}  // namespace curbside

/*
 * Tests how course files become Course values and what is said when they do not. One valid course
 * serves as the base: it is parsed as it is, changed one field at a time as JSON, or altered as
 * raw text where JSON values cannot express the fault. Each failure is compared with its error
 * line, and the course passed in must stay as it was. The last test works on whole folders, where
 * one bad file fails the load and the earlier set is kept.
 */
#include "courses/course_set.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

namespace curbside {
namespace {

using nlohmann::json;

// The smallest course that loads: a ground, a start, a bay and a line into it.
json ValidCourse() {
  // Parsed anew at each call, so callers may change their copy. The ground of 40 x 80 is centred,
  // so x runs from -20 to 20 and z from -40 to 40, and the positions below are set against those
  // edges. The "_comment" key is accepted, while an unknown name without the underscore is an
  // error.
  return json::parse(R"({
    "_comment": "a test course",
    "level": 3,
    "name": "Test course",
    "ground": {"size": [40, 80], "colour": "#6aa84f"},
    "roads": [{"from": [0, -35], "to": [0, 35], "width": 8}],
    "start": {"position": [0, -30], "heading": 0},
    "bay": {"position": [0, 20], "heading": 0, "size": [3.4, 6.5], "waitFor": "colBody"},
    "obstacles": [{"kind": "cone", "position": [3, 20]}, {"kind": "parkedCar", "position": [-5, 20], "heading": 0}],
    "scenery": [{"kind": "lampPost", "position": [-18, 0], "heading": 90},
                {"kind": "building", "position": [0, 60], "size": [12, 8, 10]}],
    "ramps": [{"position": [0, 0], "size": [4, 0.5, 12]}],
    "signs": [{"position": [0, -10], "size": [8, 2], "direction": 1}],
    "pickups": [{"kind": "star", "position": [8, 0]}],
    "savePoints": [{"position": [0, 5], "size": [8, 2]}],
    "traffic": [{"position": [-15, 10], "destination": [15, 10], "speed": 20,
                 "trigger": {"position": [0, -5], "size": [8, 2]}}],
    "floorButtons": [{"position": [0, -20], "size": [3, 3],
                      "gate": {"position": [0, -15], "size": [6, 1.2, 0.4], "open": [6, 0]}}],
    "line": [{"at": [0, -30], "speed": 20, "gear": "forward"},
             {"at": [0, 12], "speed": 20, "gear": "forward", "wait": 1},
             {"at": [0, 20], "speed": 8, "gear": "forward"}]
  })");
}

TEST(CourseSetTest, ValidCourseReadsEveryField) {
  Course c;
  std::string error = "stale";
  // The return value tells success; the error text is printed only if parsing fails.
  ASSERT_TRUE(CourseSet::Parse(ValidCourse().dump(), "level03.json", c, error)) << error;
  EXPECT_EQ(c.file, "level03.json");
  EXPECT_EQ(c.level, 3);
  EXPECT_EQ(c.groundSize, cb::Vec2(40, 80));
  ASSERT_TRUE(c.bay);
  EXPECT_EQ(c.bay->waitFor, "colBody");
  EXPECT_FALSE(c.bay->reverse);
  EXPECT_FALSE(c.finish);
  ASSERT_EQ(c.obstacles.size(), 2u);
  EXPECT_EQ(c.obstacles[0].size, DefaultObstacleSize(ObstacleKind::Cone)) << "a kind's own size where none is given";
  EXPECT_EQ(c.obstacles[1].kind, ObstacleKind::ParkedCar);
  ASSERT_EQ(c.scenery.size(), 2u);
  EXPECT_EQ(c.scenery[0].kind, SceneryKind::LampPost);
  // The file does not give this flag; it follows from the position. The lamp post at x -18 is
  // within the edge at -20, while the building at z 60, 10 long, starts at 55, beyond the edge at
  // 40.
  EXPECT_TRUE(c.scenery[0].inside);
  EXPECT_EQ(c.scenery[0].size, DefaultScenerySize(SceneryKind::LampPost));
  EXPECT_FALSE(c.scenery[1].inside) << "beyond the walls: looks only";
  EXPECT_EQ(c.scenery[1].size, cb::Vec3(12.f, 8.f, 10.f));
  EXPECT_EQ(c.signs[0].direction, 1);
  EXPECT_EQ(c.pickups[0].kind, PickupKind::Star);
  EXPECT_EQ(c.traffic[0].speed, 20.f);
  EXPECT_EQ(c.floorButtons[0].gate.open, cb::Vec2(6, 0));
  ASSERT_EQ(c.line.size(), 3u);
  EXPECT_EQ(c.line[1].wait, 1.f);
  EXPECT_EQ(c.line[2].gear, Gear::Forward);
}

TEST(CourseSetTest, BrokenCourseFailsWithOneLineNamingTheFileAndTheField) {
  struct Case {
    std::function<void(json&)> breakIt;
    std::string message;
  };
  // Every message has the same shape: the file, the path to the field with list indexes from 0,
  // then what was expected. Each case spoils one thing, so the text can be compared whole.
  const std::vector<Case> cases = {
      {[](json& d) { d.erase("line"); }, "level03.json: line: missing"},
      {[](json& d) { d.erase("start"); }, "level03.json: start: missing"},
      {[](json& d) { d["level"] = 4; }, "level03.json: level: expected 3, as the file name says"},
      {[](json& d) { d["level"] = "three"; }, "level03.json: level: expected a whole number from 1 to 99"},
      {[](json& d) { d["name"] = ""; }, "level03.json: name: expected a text"},
      {[](json& d) { d["grond"] = 1; }, "level03.json: grond: unknown field"},
      {[](json& d) { d["ground"]["size"] = {40}; }, "level03.json: ground.size: expected [width, length]"},
      {[](json& d) { d["ground"]["colour"] = "green"; }, "level03.json: ground.colour: expected a colour \"#rrggbb\""},
      {[](json& d) { d["roads"][0]["width"] = 0; }, "level03.json: roads[0].width: expected a number from 1 to 100"},
      {[](json& d) {
         // The road starts at (0, -35) too, so its length would be 0.
         d["roads"][0]["to"] = {0, -35};
       },
       "level03.json: roads[0].to: lies on its start (a road needs a length)"},
      {[](json& d) {
         // The ground ends at z 40.
         d["start"]["position"] = {0, 50};
       },
       "level03.json: start.position: lies off the ground (40 x 80, centred)"},
      {[](json& d) { d["start"]["heading"] = "north"; },
       "level03.json: start.heading: expected a number from -360 to 360"},
      {[](json& d) { d.erase("bay"); }, "level03.json: bay: missing (a course ends in a bay or a finish)"},
      {[](json& d) {
         d["bay"]["size"] = {3.4, -1};
       },
       "level03.json: bay.size: expected [width, length], each from 0.05 to 1000"},
      {[](json& d) { d["bay"]["reverse"] = "yes"; }, "level03.json: bay.reverse: expected true or false"},
      {[](json& d) { d["obstacles"][1]["kind"] = "tree"; },
       "level03.json: obstacles[1].kind: expected cone, barrier, wall, parkedCar or block"},
      {[](json& d) {
         // Two numbers where an obstacle needs three.
         d["obstacles"][0]["size"] = {1, 1};
       },
       "level03.json: obstacles[0].size: expected [width, height, length]"},
      {[](json& d) {
         // A braced pair with a text first makes a JSON object, so this puts a single obstacle
         // where a list belongs.
         d["obstacles"] = {{"kind", "cone"}};
       },
       "level03.json: obstacles: expected a list"},
      {[](json& d) { d["scenery"][0]["kind"] = "cone"; },
       "level03.json: scenery[0].kind: expected tree, hedge, lampPost, building, fence, parkedCar or barrier"},
      {[](json& d) {
         // The building is 10 long, so at z 42 it covers 37 to 47 and crosses the edge at 40.
         d["scenery"][1]["position"] = {0, 42};
       },
       "level03.json: scenery[1].position: stands across the course's edge (scenery goes wholly inside or wholly "
       "outside "
       "the walls)"},
      {[](json& d) {
         d["scenery"][1]["size"] = {12, 800, 10};
       },
       "level03.json: scenery[1].size: expected [width, height, length], each from 0.05 to 100"},
      {[](json& d) { d["scenery"][0]["colour"] = "#ffffff"; }, "level03.json: scenery[0].colour: unknown field"},
      {[](json& d) {
         // Each slope is 12 / 3 = 4 long, but a height of 2 needs at least 8. The valid ramp, 0.5
         // high, needs only 2.
         d["ramps"][0]["size"] = {4, 2, 12};
       },
       "level03.json: ramps[0].size: too steep: each slope (a third of the length) must be at least 4 times the "
       "height"},
      {[](json& d) { d["signs"][0]["direction"] = 9; },
       "level03.json: signs[0].direction: expected a whole number from 0 to 3"},
      {[](json& d) { d["pickups"][0]["kind"] = "gem"; }, "level03.json: pickups[0].kind: expected star or cash"},
      {[](json& d) { d["savePoints"][0].erase("size"); }, "level03.json: savePoints[0].size: missing"},
      {[](json& d) { d["traffic"][0]["speed"] = 200; },
       "level03.json: traffic[0].speed: expected a number from 1 to 60"},
      {[](json& d) {
         d["traffic"][0]["trigger"]["position"] = {0, 99};
       },
       "level03.json: traffic[0].trigger.position: lies off the ground (40 x 80, centred)"},
      {[](json& d) { d["floorButtons"][0]["gate"].erase("open"); }, "level03.json: floorButtons[0].gate.open: missing"},
      {[](json& d) { d["line"] = json::array({d["line"][0]}); }, "level03.json: line: expected at least 2 entries"},
      {[](json& d) { d["line"][1]["gear"] = "neutral"; }, "level03.json: line[1].gear: expected forward or reverse"},
      {[](json& d) {
         // The bay is centred on z 20 and 6.5 long, so it covers 16.75 to 23.25, and a line that
         // ends at z 0 never gets there.
         d["line"][2]["at"] = {0, 0};
       },
       "level03.json: line[2].at: must lie inside the bay or the finish"},
      {[](json& d) { d["line"][1]["wait"] = -1; }, "level03.json: line[1].wait: expected a number from 0 to 60"},
      {[](json& d) {
         // The position is valid, so the unknown zoom is the only thing to report.
         d["pathCamera"] = {{"position", {0, 0}}, {"zoom", 2}};
       },
       "level03.json: pathCamera.zoom: unknown field"},
  };
  for (const Case& c : cases) {
    json data = ValidCourse();
    c.breakIt(data);
    Course out;
    // A marked name shows whether a failed parse wrote anything into the course.
    out.name = "untouched";
    std::string error;
    EXPECT_FALSE(CourseSet::Parse(data.dump(), "level03.json", out, error)) << c.message;
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(out.name, "untouched") << "a failed read leaves the course as it was";
  }
  Course out;
  std::string error;
  EXPECT_FALSE(CourseSet::Parse("{\"level\": ", "level03.json", out, error));
  // rfind from position 0 tests for a prefix. The byte number after it comes from the JSON parser,
  // so it is left out of the comparison.
  EXPECT_EQ(error.rfind("level03.json: not JSON (byte ", 0), 0u) << error;
}

// Text no JSON value can produce: numbers past a double's range, keys with control
// characters or of any length. Each is one short line, never an abort.
TEST(CourseSetTest, OutsideTextBeyondRangeOrPrintingIsOneShortLine) {
  // dump() writes no spaces, which is why the searches below look for texts such as "[3.4,6.5]"
  // without any.
  const std::string valid = ValidCourse().dump();
  // Puts the member first: the opening brace of the valid text is dropped and written again before
  // it. Building text rather than JSON values keeps numbers such as 1e309 as written.
  const auto withMember = [&](const std::string& member) { return "{" + member + "," + valid.substr(1); };
  const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    // If the text to replace is gone, the result is not JSON and the case fails on its message,
    // instead of quietly testing an unchanged course.
    return at == std::string::npos ? std::string("missing ") + from : text.replace(at, from.size(), to);
  };
  // Ten million characters, of which the message may show the first 80 and an ellipsis.
  const std::string longKey(10'000'000, 'k');
  // A 1 with 400 zeros is a whole number, yet far past the largest double, about 1.8e308.
  const std::string digits = "1" + std::string(400, '0');
  // Names are shown with control characters escaped: a newline as \n, and U+0085 as its two UTF-8
  // bytes, \xc2\x85. Printable letters such as the accented e stay as they are.
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {withMember(R"("_note": 1e309)"), "level03.json: _note: expected a number, got one too large to read ('1e309')"},
      {withMember(R"("_note": [1, {"a": -1e400}])"),
       "level03.json: _note[1].a: expected a number, got one too large to read ('-1e400')"},
      {replaced(valid, "[3.4,6.5]", "[3.4,1e999]"),
       "level03.json: bay.size[1]: expected a number, got one too large to read ('1e999')"},
      {withMember(R"("level2": )" + digits),
       "level03.json: level2: expected a number, got one too large to read ('" + digits.substr(0, 80) + "\u2026')"},
      {R"(1e309)", "level03.json: top level: expected a number, got one too large to read ('1e309')"},
      {withMember(R"("gro\nund": 1)"), "level03.json: gro\\nund: unknown field"},
      {withMember(R"("\u001b[31mred\t": 1)"), "level03.json: \\x1b[31mred\\t: unknown field"},
      {withMember(R"("caf\u00e9\u0085": 1)"), "level03.json: caf\u00e9\\xc2\\x85: unknown field"},
      {withMember("\"" + longKey + "\": 1"), "level03.json: " + longKey.substr(0, 80) + "\u2026: unknown field"},
      {replaced(valid, R"("kind":"cone")", R"("kind":"cone","ki\rnd":2)"),
       "level03.json: obstacles[0].ki\\rnd: unknown field"},
  };
  for (const auto& c : cases) {
    Course out;
    std::string error;
    EXPECT_FALSE(CourseSet::Parse(c.text, "level03.json", out, error)) << c.message;
    EXPECT_EQ(error, c.message);
    // Checked apart from the exact text: no raw line break or escape character may reach a log or
    // terminal.
    EXPECT_EQ(error.find_first_of("\n\r\x1b"), std::string::npos) << error;
  }
}

TEST(CourseSetTest, AMissingOrBrokenFileFailsTheWholeLoad) {
  CourseSet set;
  std::string error;
  ASSERT_TRUE(set.Load(CURBSIDE_ASSET_DIR "/levels", error)) << error;
  ASSERT_EQ(set.count(), CourseSet::kCourseCount);
  // The set is already full here, so this shows that a failed load neither empties it nor leaves
  // it half replaced.
  EXPECT_FALSE(set.Load("/nonexistent", error));
  EXPECT_EQ(error, "level01.json: cannot read the file in /nonexistent");
  EXPECT_EQ(set.count(), CourseSet::kCourseCount) << "a failed load keeps what was there";
  // Levels count from 1, and a level outside the set gives null.
  EXPECT_EQ(set.Find(0), nullptr);
  EXPECT_EQ(set.Find(21), nullptr);
  EXPECT_EQ(set.Find(7)->file, "level07.json");

  // The files are checked side by side; the error is still the first bad file's, in level order,
  // whether it cannot be read or does not read as a course.
  const auto dir =
      std::filesystem::path(::testing::TempDir()) / ("curbside_courses_first_bad_" + std::to_string(::getpid()));
  struct Case {
    int missing, broken;
    const char* says;  // how the error line starts
  };
  // With 5 missing and 3 broken, level 3 is named; with 5 missing and 12 broken, level 5 is. So
  // the lower level wins whichever kind of failure it has.
  for (const Case& c : {Case{5, 3, "level03.json: "}, Case{5, 12, "level05.json: cannot read"}}) {
    // The folder of the previous round has to go first, because copy reports an error when a file
    // is already there.
    std::filesystem::remove_all(dir);
    std::filesystem::copy(CURBSIDE_ASSET_DIR "/levels", dir);
    std::filesystem::remove(dir / CourseSet::FileName(c.missing));
    // Opening empties the copied file, and the temporary stream closes at the end of the
    // statement, so the lone brace is on disk before Load reads it.
    std::ofstream(dir / CourseSet::FileName(c.broken)) << "{";
    EXPECT_FALSE(set.Load(dir.string(), error));
    EXPECT_EQ(error.rfind(c.says, 0), 0u) << error;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace curbside

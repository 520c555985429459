/*
 * Reads the course files into Course values, refusing a file at the first thing in it that is
 * wrong. Load reads the numbered files side by side, Parse turns one text into a Course, and
 * CourseReader walks the JSON through Node, which checks each value and knows its path. A problem
 * is thrown as a DataError and becomes a message in Parse. Load keeps the new courses only when
 * all of them read well, in level order, which Find relies on for its lookup.
 */
#include "courses/course_set.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <thread>

#include "platform/core/data_error.h"
#include "platform/core/data_json.h"

namespace curbside {

namespace {

using cb::DataError;
using cb::FormatNumber;
using cb::IsNote;
using nlohmann::json;

// A value of the file and the path that names it in errors. The path is put together only when an
// error needs it, from the chain of nodes it was reached through: a node lives no longer than the
// one it came from (a field or entry is read within the call that holds its parent).
class Node {
 public:
  // The top node has no parent and an empty path. A node refers to the JSON value without copying
  // it, so the parsed document must outlive it.
  explicit Node(const json& value) : value_(value) {}

  // Asks the parent first and appends its own step, so the size of the third obstacle reads
  // obstacles[2].size. A top-level field gets no leading dot.
  std::string path() const {
    if (!parent_) return {};
    std::string out = parent_->path();
    if (key_) return out.empty() ? std::string(key_) : out + "." + key_;
    return out + "[" + std::to_string(index_) + "]";
  }
  [[noreturn]] void Fail(const std::string& problem) const { throw DataError{path(), problem}; }

  // An object whose fields are all among `allowed` (notes aside).
  const Node& Object(std::initializer_list<const char*> allowed) const {
    if (!value_.is_object()) Fail("expected an object");
    for (auto it = value_.begin(); it != value_.end(); ++it) {
      if (IsNote(it.key())) continue;
      bool known = false;
      for (const char* a : allowed) known = known || it.key() == a;
      // The path names the unknown field itself, not the object round it, so a misspelt key can be
      // found in the file.
      if (!known) throw DataError{Join(it.key()), "unknown field"};
    }
    // Returning the node lets a caller check the fields and pass it on in one expression, while
    // the temporary from Field is still alive.
    return *this;
  }

  bool Has(const char* key) const { return value_.contains(key); }
  Node Field(const char* key) const {
    auto it = value_.find(key);
    if (it == value_.end()) throw DataError{Join(key), "missing"};
    return Node(*it, this, key, 0);
  }

  float Number(float lo, float hi) const {
    // The range, ends included, is tested on the double before it is narrowed to float.
    if (!value_.is_number() || !std::isfinite(value_.get<double>()) || value_.get<double>() < lo ||
        value_.get<double>() > hi)
      Fail("expected a number from " + FormatNumber(lo) + " to " + FormatNumber(hi));
    return value_.get<float>();
  }
  int Integer(int lo, int hi) const {
    // 3.0 is refused, as JSON parsing makes it a floating-point value. Comparing as long long
    // keeps 5000000000 from wrapping into the range of an int.
    if (!value_.is_number_integer() || value_.get<long long>() < lo || value_.get<long long>() > hi)
      Fail("expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return value_.get<int>();
  }
  std::string Text() const {
    if (!value_.is_string() || value_.get_ref<const std::string&>().empty()) Fail("expected a text");
    return value_.get<std::string>();
  }
  bool Bool() const {
    if (!value_.is_boolean()) Fail("expected true or false");
    return value_.get<bool>();
  }
  // [a, b] or [a, b, c]: each a number within its range.
  std::array<float, 3> Numbers(std::size_t count, float lo, float hi, const char* shape) const {
    // count is at most 3, the room in the result; for a pair the third number stays 0.
    if (!value_.is_array() || value_.size() != count) Fail(std::string("expected ") + shape);
    std::array<float, 3> out{};
    std::size_t i = 0;
    for (const json& v : value_) {
      if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo || v.get<double>() > hi)
        Fail(std::string("expected ") + shape + ", each from " + FormatNumber(lo) + " to " + FormatNumber(hi));
      out[i++] = v.get<float>();
    }
    return out;
  }
  // Each entry of a list, in order; at least `minimum` of them.
  template <class F>
  void ForEach(std::size_t minimum, F&& read) const {
    if (!value_.is_array()) Fail("expected a list");
    if (value_.size() < minimum) Fail("expected at least " + std::to_string(minimum) + " entries");
    // Each node lives only for its call to read, so read must copy what it wants to keep.
    for (std::size_t i = 0; i < value_.size(); ++i) read(Node(value_[i], this, nullptr, i));
  }
  const json& value() const { return value_; }

 private:
  Node(const json& value, const Node* parent, const char* key, std::size_t index)
      : value_(value), parent_(parent), key_(key), index_(index) {}
  std::string Join(const std::string& key) const {
    const std::string p = path();
    return p.empty() ? key : p + "." + key;
  }
  const json& value_;
  const Node* parent_ = nullptr;  // none at the top
  const char* key_ = nullptr;     // this node's field name, or null for a list entry
  std::size_t index_ = 0;         // this node's place in its list
};

// Sizes are limited to what a course can hold; a size of 0 is never meant.
constexpr float kMinSize = 0.05f;
constexpr float kMaxSize = 1000.f;
constexpr float kMaxSpeed = 60.f;  // km/h: a parking course never asks for more

// Fills the Course field by field and throws at the first bad value, so the Course may be half
// filled after a failure. Parse therefore hands it a local one.
class CourseReader {
 public:
  CourseReader(const json& root, Course& out) : root_(root), c_(out) {}

  void Read() {
    root_.Object({"level", "name", "ground", "roads", "start", "bay", "finish", "obstacles", "scenery", "ramps",
                  "signs", "pickups", "savePoints", "traffic", "floorButtons", "pathCamera", "line"});
    c_.level = root_.Field("level").Integer(1, 99);
    c_.name = root_.Field("name").Text();
    // The ground comes before anything with a position, because Point checks positions against
    // groundSize. Read later, they would be checked against the default 60 by 100.
    ReadGround(root_.Field("ground"));
    if (root_.Has("roads")) root_.Field("roads").ForEach(0, [this](const Node& n) { c_.roads.push_back(ReadRoad(n)); });
    c_.start = ReadPlacement(root_.Field("start").Object({"position", "heading"}));
    if (root_.Has("bay")) c_.bay = ReadBay(root_.Field("bay"));
    if (root_.Has("finish")) c_.finish = ReadArea(root_.Field("finish").Object({"position", "heading", "size"}));
    if (!c_.bay && !c_.finish) throw DataError{"bay", "missing (a course ends in a bay or a finish)"};
    ReadList("obstacles", [this](const Node& n) { c_.obstacles.push_back(ReadObstacle(n)); });
    ReadList("scenery", [this](const Node& n) { c_.scenery.push_back(ReadScenery(n)); });
    ReadList("ramps", [this](const Node& n) { c_.ramps.push_back(ReadRamp(n)); });
    ReadList("signs", [this](const Node& n) { c_.signs.push_back(ReadSign(n)); });
    ReadList("pickups", [this](const Node& n) { c_.pickups.push_back(ReadPickup(n)); });
    ReadList("savePoints", [this](const Node& n) {
      c_.savePoints.push_back(ReadArea(n.Object({"position", "heading", "size"})));
    });
    ReadList("traffic", [this](const Node& n) { c_.traffic.push_back(ReadTraffic(n)); });
    ReadList("floorButtons", [this](const Node& n) { c_.floorButtons.push_back(ReadFloorButton(n)); });
    if (root_.Has("pathCamera"))
      c_.pathCamera = ReadPlacement(root_.Field("pathCamera").Object({"position", "heading"}));
    // Last, because the end of the line is checked against the bay and the finish read above.
    ReadLine(root_.Field("line"));
  }

 private:
  template <class F>
  void ReadList(const char* key, F&& read) {
    // A list left out of the file means the same as an empty one.
    if (!root_.Has(key)) return;
    root_.Field(key).ForEach(0, read);
  }

  void ReadGround(const Node& n) {
    n.Object({"size", "colour"});
    const auto s = n.Field("size").Numbers(2, 10.f, kMaxSize, "[width, length]");
    c_.groundSize = {s[0], s[1]};
    if (n.Has("colour")) c_.groundColour = ReadColour(n.Field("colour"));
  }

  // A point of the ground, inside its edges.
  cb::Vec2 Point(const Node& n) const {
    const auto p = n.Numbers(2, -kMaxSize, kMaxSize, "[x, z]");
    if (std::abs(p[0]) > c_.groundSize.x * 0.5f || std::abs(p[1]) > c_.groundSize.y * 0.5f)
      n.Fail("lies off the ground (" + FormatNumber(c_.groundSize.x) + " x " + FormatNumber(c_.groundSize.y) +
             ", centred)");
    return {p[0], p[1]};
  }

  // The caller checks the field names with Object, since placements share their node with other
  // fields. Without a heading it stays 0, facing +z.
  Placement ReadPlacement(const Node& n) const {
    Placement p;
    p.position = Point(n.Field("position"));
    if (n.Has("heading")) p.heading = n.Field("heading").Number(-360.f, 360.f);
    return p;
  }

  Area ReadArea(const Node& n) const {
    Area a;
    a.at = ReadPlacement(n);
    const auto s = n.Field("size").Numbers(2, kMinSize, kMaxSize, "[width, length]");
    a.size = {s[0], s[1]};
    return a;
  }

  Road ReadRoad(const Node& n) const {
    n.Object({"from", "to", "width"});
    Road r;
    r.from = Point(n.Field("from"));
    r.to = Point(n.Field("to"));
    r.width = n.Field("width").Number(1.f, 100.f);
    if (glm::length(r.to - r.from) < 0.5f) n.Field("to").Fail("lies on its start (a road needs a length)");
    return r;
  }

  Bay ReadBay(const Node& n) const {
    n.Object({"position", "heading", "size", "waitFor", "reverse"});
    Bay b;
    b.area = ReadArea(n);
    if (n.Has("waitFor")) b.waitFor = n.Field("waitFor").Text();
    if (n.Has("reverse")) b.reverse = n.Field("reverse").Bool();
    return b;
  }

  Obstacle ReadObstacle(const Node& n) const {
    n.Object({"kind", "position", "heading", "size"});
    Obstacle o;
    const Node kind = n.Field("kind");
    const std::string k = kind.Text();
    // A new kind must be added to the list in this loop as well as to ObstacleKindName, or files
    // that use it are refused.
    bool known = false;
    for (ObstacleKind ok :
         {ObstacleKind::Cone, ObstacleKind::Barrier, ObstacleKind::Wall, ObstacleKind::ParkedCar, ObstacleKind::Block})
      if (k == ObstacleKindName(ok)) {
        o.kind = ok;
        known = true;
      }
    if (!known) kind.Fail("expected cone, barrier, wall, parkedCar or block");
    o.at = ReadPlacement(n);
    // The kind's own size goes in first, and a size in the file replaces all three numbers.
    o.size = DefaultObstacleSize(o.kind);
    if (n.Has("size")) {
      const auto s = n.Field("size").Numbers(3, kMinSize, kMaxSize, "[width, height, length]");
      o.size = {s[0], s[1], s[2]};
    }
    return o;
  }

  // Scenery may stand outside the ground, but wholly on one side of its walls: inside, where it is
  // solid, or outside, where it is only drawn.
  Scenery ReadScenery(const Node& n) const {
    n.Object({"kind", "position", "heading", "size"});
    Scenery s;
    const Node kind = n.Field("kind");
    const std::string k = kind.Text();
    bool known = false;
    for (SceneryKind sk : {SceneryKind::Tree, SceneryKind::Hedge, SceneryKind::LampPost, SceneryKind::Building,
                           SceneryKind::Fence, SceneryKind::ParkedCar, SceneryKind::Barrier})
      if (k == SceneryKindName(sk)) {
        s.kind = sk;
        known = true;
      }
    if (!known) kind.Fail("expected tree, hedge, lampPost, building, fence, parkedCar or barrier");
    const auto p = n.Field("position").Numbers(2, -kMaxSize, kMaxSize, "[x, z]");
    s.at.position = {p[0], p[1]};
    if (n.Has("heading")) s.at.heading = n.Field("heading").Number(-360.f, 360.f);
    s.size = DefaultScenerySize(s.kind);
    if (n.Has("size")) {
      const auto z = n.Field("size").Numbers(3, kMinSize, 100.f, "[width, height, length]");
      s.size = {z[0], z[1], z[2]};
    }
    // The footprint's corners against the ground and against the ground with its walls round it.
    constexpr float kWall = 0.6f;
    const cb::Vec2 half{c_.groundSize.x * 0.5f, c_.groundSize.y * 0.5f};
    bool allIn = true;
    cb::Vec2 lo{1e9f}, hi{-1e9f};
    for (float sx : {-0.5f, 0.5f})
      for (float sz : {-0.5f, 0.5f}) {
        const cb::Vec2 q = ToWorld(s.at, {sx * s.size.x, sz * s.size.z});
        allIn = allIn && std::abs(q.x) <= half.x && std::abs(q.y) <= half.y;
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
      }
    // The walls reach 0.6 m past the ground. On a ground 60 wide, a tree 3 wide with heading 0 at
    // z = 0 is inside at x = 28 (26.5 to 29.5), outside at 33 (from 31.5, past 30.6) and refused
    // at 31 (29.5 to 32.5).
    const bool touchesWalls =
        lo.x < half.x + kWall && hi.x > -half.x - kWall && lo.y < half.y + kWall && hi.y > -half.y - kWall;
    if (!allIn && touchesWalls)
      n.Field("position")
          .Fail("stands across the course's edge (scenery goes wholly inside or wholly outside the walls)");
    s.inside = allIn;
    return s;
  }

  // The length is split into three equal parts, up, flat and down. A height of 1 m needs slopes of
  // 4 m and so a length of at least 12 m.
  Ramp ReadRamp(const Node& n) const {
    n.Object({"position", "heading", "size"});
    Ramp r;
    r.at = ReadPlacement(n);
    const auto s = n.Field("size").Numbers(3, kMinSize, kMaxSize, "[width, height, length]");
    r.size = {s[0], s[1], s[2]};
    // Slopes steeper than 1 in 4 would stop a car or launch it.
    if (r.size.y * 4.f > r.size.z / 3.f)
      n.Field("size").Fail("too steep: each slope (a third of the length) must be at least 4 times the height");
    return r;
  }

  Sign ReadSign(const Node& n) const {
    n.Object({"position", "heading", "size", "direction"});
    Sign s;
    s.area = ReadArea(n);
    // direction is an index into the pictures, 0 to 3 with the four in the list. Reordering that
    // list would change the signs of existing files.
    s.direction = n.Field("direction").Integer(0, static_cast<int>(CourseSet::DirectionPictures().size()) - 1);
    return s;
  }

  Pickup ReadPickup(const Node& n) const {
    n.Object({"kind", "position"});
    Pickup p;
    const Node kind = n.Field("kind");
    const std::string k = kind.Text();
    if (k == "star")
      p.kind = PickupKind::Star;
    else if (k == "cash")
      p.kind = PickupKind::Cash;
    else
      kind.Fail("expected star or cash");
    p.position = Point(n.Field("position"));
    return p;
  }

  Traffic ReadTraffic(const Node& n) const {
    n.Object({"position", "heading", "destination", "speed", "trigger"});
    Traffic t;
    t.start = ReadPlacement(n);
    t.destination = Point(n.Field("destination"));
    t.speed = n.Field("speed").Number(1.f, kMaxSpeed);
    t.trigger = ReadArea(n.Field("trigger").Object({"position", "heading", "size"}));
    return t;
  }

  FloorButton ReadFloorButton(const Node& n) const {
    n.Object({"position", "heading", "size", "gate"});
    FloorButton b;
    b.area = ReadArea(n);
    // Held in a variable because the fields read from it below point back to it for their paths.
    const Node g = n.Field("gate");
    g.Object({"position", "heading", "size", "open"});
    b.gate.at = ReadPlacement(g);
    const auto s = g.Field("size").Numbers(3, kMinSize, kMaxSize, "[width, height, depth]");
    b.gate.size = {s[0], s[1], s[2]};
    // An offset in the gate's own frame, not a ground point, so it may be negative and isn't held
    // to the ground's edges.
    const auto o = g.Field("open").Numbers(2, -kMaxSize, kMaxSize, "[x, z]");
    b.gate.open = {o[0], o[1]};
    return b;
  }

  void ReadLine(const Node& n) {
    // At least two points are required, so there is a stretch to drive and back() below has a
    // point to return.
    n.ForEach(2, [this](const Node& p) {
      p.Object({"at", "speed", "gear", "wait"});
      LinePoint lp;
      lp.at = Point(p.Field("at"));
      lp.speed = p.Field("speed").Number(1.f, kMaxSpeed);
      const Node gear = p.Field("gear");
      const std::string g = gear.Text();
      if (g == "forward")
        lp.gear = Gear::Forward;
      else if (g == "reverse")
        lp.gear = Gear::Reverse;
      else
        gear.Fail("expected forward or reverse");
      if (p.Has("wait")) lp.wait = p.Field("wait").Number(0.f, 60.f);
      c_.line.push_back(lp);
    });
    // The driver stops at the last point: it must lie where the course ends.
    const cb::Vec2 end = c_.line.back().at;
    const bool inBay = c_.bay && Contains(c_.bay->area, end);
    const bool inFinish = c_.finish && Contains(*c_.finish, end);
    // The nodes of the points are gone by now, so the path is put together here; with five points
    // it is line[4].at.
    if (!inBay && !inFinish)
      throw DataError{n.path() + "[" + std::to_string(c_.line.size() - 1) + "].at",
                      "must lie inside the bay or the finish"};
  }

  cb::Color ReadColour(const Node& n) const {
    const std::string text = n.Text();
    auto hex = [](char ch) -> int {
      if (ch >= '0' && ch <= '9') return ch - '0';
      if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
      if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
      return -1;
    };
    if (text.size() != 7 || text[0] != '#') n.Fail("expected a colour \"#rrggbb\"");
    float c[3];
    for (int i = 0; i < 3; ++i) {
      // Colour i takes characters 1 + 2i and 2 + 2i: in "#ff8000" green is 8 and 0, so 8 * 16 + 0
      // = 128, and 128 / 255 is about 0.5.
      const int hi = hex(text[static_cast<std::size_t>(1 + 2 * i)]),
                lo = hex(text[static_cast<std::size_t>(2 + 2 * i)]);
      if (hi < 0 || lo < 0) n.Fail("expected a colour \"#rrggbb\"");
      c[i] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    return {c[0], c[1], c[2], 1.f};
  }

  Node root_;
  Course& c_;
};

// The level number a file name states ("level07.json" -> 7), or 0.
int LevelOfFileName(const std::string& fileName) {
  int level = 0;
  char tail = 0;
  // The name must have exactly 12 characters, so "level7.json" gives 0, which Parse takes as no
  // level stated.
  if (fileName.size() == 12 && std::sscanf(fileName.c_str(), "level%2d.json%c", &level, &tail) == 1) return level;
  return 0;
}

// Runs work(0) .. work(n - 1), on a few threads where the platform has them; each index once.
template <class Work>
void ForEachInParallel(std::size_t n, Work&& work) {
#ifndef __EMSCRIPTEN__
  // At most eight threads, no more than there are items, and one where the hardware count is
  // unknown (0). work must not let an exception out: on a started thread that would end the
  // program.
  const std::size_t threads = std::min<std::size_t>({n, std::max(1u, std::thread::hardware_concurrency()), 8});
  if (threads > 1) {
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
      // next++ is atomic, so no two workers get the same index; the order in which the work
      // finishes is open.
      for (std::size_t i = next++; i < n; i = next++) work(i);
    };
    std::vector<std::thread> pool;
    pool.reserve(threads - 1);
    // Uncaught, the exception could destroy a pool with started threads in it, and destroying a
    // joinable std::thread ends the program.
    try {
      for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(worker);
    } catch (const std::system_error&) {
      // No more threads to be had: the ones started and this one share the rest.
    }
    worker();
    // The threads use next, n and work by reference, so they must end before this call returns.
    for (std::thread& t : pool) t.join();
    return;
  }
#endif
  for (std::size_t i = 0; i < n; ++i) work(i);
}

}  // namespace

const std::vector<std::string>& CourseSet::DirectionPictures() {
  // Built once, on first use; the language guards this even when several reading threads arrive
  // together.
  static const std::vector<std::string> pictures = {"arrowStraight", "arrowLeft", "arrowRight", "arrowUTurn"};
  return pictures;
}

std::string CourseSet::FileName(int level) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "level%02d.json", level);
  return buf;
}

bool CourseSet::Parse(const std::string& text, const std::string& fileName, Course& out, std::string& error) {
  // Reading goes into a local Course, so out is left as it was on failure. error is written only
  // on failure.
  Course c;
  c.file = fileName;
  try {
    const json root = cb::ParseDataJson(text);
    CourseReader(root, c).Read();
    // level07.json with level 8 inside is refused; a name that states no level is not compared.
    if (const int named = LevelOfFileName(fileName); named && named != c.level)
      throw DataError{"level", "expected " + std::to_string(named) + ", as the file name says"};
  } catch (const DataError& e) {
    error = e.Describe(fileName);
    return false;
  } catch (const json::exception& e) {
    error = cb::DataErrorOf(e).Describe(fileName);
    return false;
  }
  out = std::move(c);
  return true;
}

bool CourseSet::Load(const std::string& dir, std::string& error, int count) {
  // A count of 0 or less loads no file and leaves an empty set, which counts as success.
  const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
  // Reading and checking the courses is most of what a launch costs; the files are independent,
  // so they are read and checked side by side. The error reported is still the one of the first
  // bad file. A file's error is empty while it reads well.
  std::vector<std::string> errors(n);
  // Both lists get their full size beforehand and each index writes only its own slot, so the
  // workers need no lock.
  std::vector<Course> loaded(n);
  ForEachInParallel(n, [&](std::size_t i) {
    const std::string name = FileName(static_cast<int>(i) + 1);
    std::ifstream in(dir + "/" + name, std::ios::binary);
    if (!in) {
      errors[i] = name + ": cannot read the file in " + dir;
      return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    Parse(text.str(), name, loaded[i], errors[i]);
  });
  for (const std::string& e : errors)
    if (!e.empty()) {
      error = e;
      return false;
    }
  // Reached only without errors, so a failed load keeps the courses held before.
  courses_ = std::move(loaded);
  return true;
}

// Level 1 is at index 0. The pointer goes into courses_, so a later successful Load leaves it
// dangling.
const Course* CourseSet::Find(int level) const {
  if (level < 1 || level > count()) return nullptr;
  return &courses_[static_cast<std::size_t>(level - 1)];
}

}  // namespace curbside

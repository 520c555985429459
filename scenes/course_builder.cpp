#include "scenes/course_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/nav_agent.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/prop_attachers.h"
#include "scenes/shape.h"

namespace curbside {

namespace {

using cb::Color;
using cb::GameObject;
using cb::Vec2;
using cb::Vec3;
using nlohmann::json;

namespace colour {
const Color kAsphalt{0.3f, 0.31f, 0.34f, 1.f};
const Color kKerb{0.92f, 0.92f, 0.9f, 1.f};
const Color kPaint{1.f, 1.f, 1.f, 1.f};
const Color kBayFloor{0.22f, 0.4f, 0.7f, 1.f};
const Color kWall{0.62f, 0.58f, 0.54f, 1.f};
const Color kCone{1.f, 0.5f, 0.1f, 1.f};
const Color kBarrier{0.9f, 0.2f, 0.2f, 1.f};
const Color kBlock{0.55f, 0.45f, 0.4f, 1.f};
const Color kRamp{0.85f, 0.7f, 0.3f, 1.f};
const Color kSign{0.15f, 0.45f, 0.85f, 1.f};
const Color kStar{1.f, 0.85f, 0.1f, 1.f};
const Color kCash{0.2f, 0.75f, 0.3f, 1.f};
const Color kSavePoint{0.3f, 0.8f, 1.f, 1.f};
const Color kButton{1.f, 0.82f, 0.1f, 1.f};
const Color kGate{0.95f, 0.3f, 0.25f, 1.f};
const Color kFinish{0.98f, 0.98f, 0.98f, 1.f};
const Color kGlass{0.55f, 0.75f, 0.9f, 1.f};
const Color kParked[] = {{0.85f, 0.85f, 0.82f, 1.f}, {0.2f, 0.3f, 0.6f, 1.f}, {0.6f, 0.15f, 0.2f, 1.f},
                         {0.25f, 0.25f, 0.28f, 1.f}, {0.9f, 0.75f, 0.2f, 1.f}};
}  // namespace colour

constexpr float kWallHeight = 1.2f;
constexpr float kWallThickness = 0.6f;
constexpr float kVolumeHeight = 2.f;
constexpr float kLineWidth = 0.12f;
constexpr float kGateHoldSeconds = 6.f;  // a gate stands open this long after its button is left

Vec3 OnGround(Vec2 p, float y = 0.f) { return {p.x, y, p.y}; }
cb::Quat Yaw(float degrees) { return cb::QuatFromEuler({0.f, degrees, 0.f}); }

std::string Numbered(const char* name, std::size_t index) { return name + std::to_string(index + 1); }

// The unit wedge of the "Ramp" mesh: low at -z, high at +z.
const std::vector<Vec3>& WedgePoints() {
  static const std::vector<Vec3> points = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f},
                                           {0.5f, -0.5f, 0.5f},   {-0.5f, 0.5f, 0.5f},  {0.5f, 0.5f, 0.5f}};
  return points;
}

class CourseBuilder {
 public:
  CourseBuilder(cb::Engine& engine, const Course& course) : e_(engine), c_(course) {}

  BuiltCourse Build() {
    root_ = e_.CreateObject(CourseRootName(c_.level));
    BuildGround();
    BuildRoads();
    BuildWalls();
    if (c_.bay) BuildBay(*c_.bay);
    if (c_.finish) BuildFinish(*c_.finish);
    for (std::size_t i = 0; i < c_.obstacles.size(); ++i) BuildObstacle(c_.obstacles[i], i);
    for (std::size_t i = 0; i < c_.ramps.size(); ++i) BuildRamp(c_.ramps[i], i);
    for (std::size_t i = 0; i < c_.signs.size(); ++i) BuildSign(c_.signs[i], i);
    for (std::size_t i = 0; i < c_.pickups.size(); ++i) BuildPickup(c_.pickups[i], i);
    for (std::size_t i = 0; i < c_.savePoints.size(); ++i) BuildSavePoint(c_.savePoints[i], i);
    for (std::size_t i = 0; i < c_.traffic.size(); ++i) BuildTraffic(c_.traffic[i], i);
    for (std::size_t i = 0; i < c_.floorButtons.size(); ++i) BuildFloorButton(c_.floorButtons[i], i);
    if (c_.pathCamera) BuildPathCamera(*c_.pathCamera);
    GameObject* start = Piece("CarPos", root_, c_.start, 0.02f);
    root_->SetActive(false);
    return {root_, start};
  }

 private:
  // An object placed on the ground under `parent`, turned to its heading.
  GameObject* Piece(const std::string& name, GameObject* parent, const Placement& at, float y = 0.f) {
    GameObject* g = e_.CreateObject(name, parent);
    g->transform().localPosition = OnGround(at.position, y);
    g->transform().localRotation = Yaw(at.heading);
    return g;
  }
  // A drawn shape with no collider, sized by its transform.
  GameObject* Shape(const std::string& name, GameObject* parent, const char* mesh, Vec3 at, Vec3 scale, Color c) {
    return MakeShape(e_, name, parent, mesh, at, scale, c);
  }
  // A box collider of `size` standing on the object's ground, a trigger or solid.
  static cb::BoxCollider* Volume(GameObject& g, Vec3 size, bool trigger) {
    auto* box = g.AddComponent<cb::BoxCollider>();
    box->size = size;
    box->center = {0.f, size.y * 0.5f, 0.f};
    box->isTrigger = trigger;
    return box;
  }

  void BuildGround() {
    GameObject* ground = e_.CreateObject("Ground", root_);
    ground->transform().localPosition = {0.f, -0.5f, 0.f};
    ground->transform().localScale = {c_.groundSize.x, 1.f, c_.groundSize.y};
    ground->AddComponent<cb::MeshRenderer>(cb::MeshLibrary::Get("Box"), c_.groundColour);
    ground->AddComponent<cb::BoxCollider>();
  }

  static Area AsphaltOf(const Road& r) {
    const Vec2 d = r.to - r.from;
    return {{(r.from + r.to) * 0.5f, glm::degrees(std::atan2(d.x, d.y))}, {r.width, glm::length(d)}};
  }

  // The shares of the way from a to b that run over the area (Liang-Barsky), or an empty span.
  static std::pair<float, float> SpanInside(const Area& area, Vec2 a, Vec2 b) {
    const Vec2 p = ToLocal(area.at, a), q = ToLocal(area.at, b), d = q - p;
    float t0 = 0.f, t1 = 1.f;
    const float bounds[2] = {area.size.x * 0.5f, area.size.y * 0.5f};
    for (int axis = 0; axis < 2; ++axis)
      for (float sign : {-1.f, 1.f}) {
        // Inside while sign * (p + t d) <= bound.
        const float num = bounds[axis] - sign * p[axis], den = sign * d[axis];
        if (std::abs(den) < 1e-6f) {
          if (num < 0.f) return {1.f, 0.f};
        } else if (den > 0.f) {
          t1 = std::min(t1, num / den);
        } else {
          t0 = std::max(t0, num / den);
        }
      }
    return {t0, t1};
  }

  // Asphalt strips with kerbs along both sides, except where a kerb would run over another strip
  // (junctions, and the joints of a bend).
  void BuildRoads() {
    for (std::size_t i = 0; i < c_.roads.size(); ++i) {
      const Area asphalt = AsphaltOf(c_.roads[i]);
      const float length = asphalt.size.y;
      GameObject* road = Piece(Numbered("Road", i), root_, asphalt.at);
      Shape("Asphalt", road, "Box", {0.f, 0.005f, 0.f}, {asphalt.size.x, 0.01f, length}, colour::kAsphalt);
      for (float side : {-1.f, 1.f}) {
        const float x = side * (asphalt.size.x * 0.5f + 0.15f);
        const Vec2 a = ToWorld(asphalt.at, {x, -length * 0.5f}), b = ToWorld(asphalt.at, {x, length * 0.5f});
        std::vector<std::pair<float, float>> covered;
        for (std::size_t j = 0; j < c_.roads.size(); ++j)
          if (j != i) covered.push_back(SpanInside(AsphaltOf(c_.roads[j]), a, b));
        std::sort(covered.begin(), covered.end());
        float from = 0.f;
        auto kerb = [&](float t0, float t1) {
          if ((t1 - t0) * length < 0.2f) return;
          Shape(side < 0 ? "KerbLeft" : "KerbRight", road, "Box", {x, 0.04f, ((t0 + t1) * 0.5f - 0.5f) * length},
                {0.3f, 0.08f, (t1 - t0) * length}, colour::kKerb);
        };
        for (const auto& [t0, t1] : covered) {
          if (t1 <= t0) continue;
          kerb(from, t0);
          from = std::max(from, t1);
        }
        kerb(from, 1.f);
      }
    }
  }

  void BuildWalls() {
    const float w = c_.groundSize.x, l = c_.groundSize.y, t = kWallThickness;
    struct Side {
      const char* name;
      Vec2 at;
      Vec3 size;
    };
    const Side sides[] = {{"WallNorth", {0.f, l * 0.5f + t * 0.5f}, {w + 2 * t, kWallHeight, t}},
                          {"WallSouth", {0.f, -l * 0.5f - t * 0.5f}, {w + 2 * t, kWallHeight, t}},
                          {"WallEast", {w * 0.5f + t * 0.5f, 0.f}, {t, kWallHeight, l}},
                          {"WallWest", {-w * 0.5f - t * 0.5f, 0.f}, {t, kWallHeight, l}}};
    for (const Side& s : sides) {
      GameObject* wall = Shape(s.name, root_, "Box", OnGround(s.at, kWallHeight * 0.5f), s.size, colour::kWall);
      wall->tag = "Obstacle";
      wall->AddComponent<cb::BoxCollider>();
    }
  }

  void BuildBay(const Bay& bay) {
    const Vec2 size = bay.area.size;
    GameObject* g = Piece("Bay", root_, bay.area.at);
    Shape("BayFloor", g, "Box", {0.f, 0.008f, 0.f}, {size.x, 0.012f, size.y}, colour::kBayFloor);
    // Lines on the two sides and at the end a car does not enter by.
    const float endZ = bay.reverse ? -size.y * 0.5f : size.y * 0.5f;
    for (float side : {-1.f, 1.f})
      Shape(side < 0 ? "BayLineLeft" : "BayLineRight", g, "Box", {side * size.x * 0.5f, 0.012f, 0.f},
            {kLineWidth, 0.014f, size.y}, colour::kPaint);
    Shape("BayLineEnd", g, "Box", {0.f, 0.012f, endZ}, {size.x + kLineWidth, 0.014f, kLineWidth}, colour::kPaint);
    // Three volumes along the bay, each waiting for the car's body.
    const struct {
      const char* part;
      float z;
    } parts[] = {{"Front", size.y / 3.f}, {"Middle", 0.f}, {"Back", -size.y / 3.f}};
    for (const auto& p : parts) {
      GameObject* v = e_.CreateObject(p.part, g);
      v->transform().localPosition = {0.f, 0.f, p.z};
      Volume(*v, {size.x * 0.8f, kVolumeHeight, size.y / 3.f}, true);
      AttachProp("bayVolume", *v, {{"message", p.part}, {"colliderName", bay.waitFor}});
    }
  }

  void BuildFinish(const Area& area) {
    GameObject* g = Piece("Finish", root_, area.at);
    Volume(*g, {area.size.x, 4.f, area.size.y}, true);
    for (float side : {-1.f, 1.f})
      Shape(side < 0 ? "FinishPostLeft" : "FinishPostRight", g, "Box", {side * (area.size.x * 0.5f + 0.3f), 2.f, 0.f},
            {0.4f, 4.f, 0.4f}, colour::kFinish);
    Shape("FinishBanner", g, "Box", {0.f, 4.2f, 0.f}, {area.size.x + 1.f, 0.8f, 0.3f}, colour::kBarrier);
    json effects = json::array();
    for (int i = 0; i < 2; ++i) {
      const std::string name = "FinishEffect" + std::to_string(i + 1);
      GameObject* fx = e_.CreateObject(name, g);
      fx->transform().localPosition = {(i == 0 ? -1.f : 1.f) * area.size.x * 0.3f, 5.f, 0.f};
      for (int k = 0; k < 4; ++k)
        Shape("Confetti", fx, "Box", {0.4f * static_cast<float>(k) - 0.6f, 0.3f * static_cast<float>(k % 2), 0.f},
              cb::Vec3(0.25f), colour::kParked[static_cast<std::size_t>(k + i) % 5]);
      fx->SetActive(false);
      effects.push_back(name);
    }
    AttachProp("finish", *g, {{"effect", effects}});
  }

  void BuildObstacle(const Obstacle& o, std::size_t i) {
    static const char* const names[] = {"Cone", "Barrier", "Wall", "ParkedCar", "Block"};
    GameObject* g = Piece(Numbered(names[static_cast<int>(o.kind)], i), root_, o.at);
    g->tag = "Obstacle";
    Volume(*g, o.size, false);
    const Vec3 s = o.size;
    switch (o.kind) {
      case ObstacleKind::Cone:
        Shape("ConeBase", g, "Box", {0.f, 0.03f, 0.f}, {s.x * 1.2f, 0.06f, s.z * 1.2f}, colour::kCone);
        Shape("ConeBody", g, "Cone", {0.f, s.y * 0.5f, 0.f}, {s.x, s.y, s.z}, colour::kCone);
        break;
      case ObstacleKind::Barrier:
        Shape("BarrierBoard", g, "Box", {0.f, s.y * 0.7f, 0.f}, {s.x, s.y * 0.6f, s.z}, colour::kBarrier);
        for (float side : {-1.f, 1.f})
          Shape("BarrierLeg", g, "Box", {side * s.x * 0.4f, s.y * 0.5f, 0.f}, {0.12f, s.y, s.z * 0.6f}, colour::kKerb);
        break;
      case ObstacleKind::Wall:
        Shape("WallBody", g, "Box", {0.f, s.y * 0.5f, 0.f}, s, colour::kWall);
        break;
      case ObstacleKind::ParkedCar: {
        const Color paint = colour::kParked[(i * 3 + static_cast<std::size_t>(c_.level)) % 5];
        Shape("CarBody", g, "Box", {0.f, 0.2f + s.y * 0.3f, 0.f}, {s.x, s.y * 0.55f, s.z}, paint);
        Shape("CarCabin", g, "Box", {0.f, 0.2f + s.y * 0.75f, -s.z * 0.05f}, {s.x * 0.86f, s.y * 0.4f, s.z * 0.5f},
              colour::kGlass);
        break;
      }
      case ObstacleKind::Block:
        Shape("BlockBody", g, "Box", {0.f, s.y * 0.5f, 0.f}, s, colour::kBlock);
        break;
    }
  }

  void BuildRamp(const Ramp& r, std::size_t i) {
    GameObject* g = Piece(Numbered("Ramp", i), root_, r.at);
    const float third = r.size.z / 3.f;
    const Vec3 part{r.size.x, r.size.y, third};
    for (int k = 0; k < 2; ++k) {
      // The way up faces the start of the ramp; the way down is the same wedge turned round.
      GameObject* wedge = Shape(k == 0 ? "RampUp" : "RampDown", g, "Ramp", {0.f, r.size.y * 0.5f, (k == 0 ? -1.f : 1.f) * third},
                                part, colour::kRamp);
      if (k == 1) wedge->transform().localRotation = Yaw(180.f);
      wedge->AddComponent<cb::MeshCollider>()->points = WedgePoints();
    }
    GameObject* top = Shape("RampTop", g, "Box", {0.f, r.size.y * 0.5f, 0.f}, part, colour::kRamp);
    top->AddComponent<cb::BoxCollider>();
  }

  void BuildSign(const Sign& s, std::size_t i) {
    GameObject* g = Piece(Numbered("Sign", i), root_, s.area.at);
    Volume(*g, {s.area.size.x, 3.f, s.area.size.y}, true);
    const float x = s.area.size.x * 0.5f + 0.6f;
    Shape("SignPost", g, "Box", {x, 1.2f, 0.f}, {0.15f, 2.4f, 0.15f}, colour::kKerb);
    Shape("SignBoard", g, "Box", {x, 2.4f, 0.f}, {1.f, 0.8f, 0.08f}, colour::kSign);
    AttachProp("sign", *g, {{"directionNo", s.direction}});
  }

  void BuildPickup(const Pickup& p, std::size_t i) {
    const bool star = p.kind == PickupKind::Star;
    GameObject* g = Piece(Numbered(star ? "StarPickup" : "CashPickup", i), root_, {p.position, 0.f});
    auto* sphere = g->AddComponent<cb::SphereCollider>();
    sphere->radius = 0.8f;
    sphere->center = {0.f, 1.f, 0.f};
    sphere->isTrigger = true;
    if (star)
      Shape("Star", g, "Cylinder", {0.f, 1.f, 0.f}, {0.9f, 0.15f, 0.9f}, colour::kStar)->transform().localRotation =
          cb::QuatFromEuler({90.f, 0.f, 0.f});
    else
      Shape("Cash", g, "Box", {0.f, 1.f, 0.f}, {0.9f, 0.45f, 0.2f}, colour::kCash);
    AttachProp(star ? "star" : "cash", *g);
  }

  void BuildSavePoint(const Area& a, std::size_t i) {
    GameObject* g = Piece(Numbered("SavePoint", i), root_, a.at);
    g->tag = "SavePoint";
    Volume(*g, {a.size.x, 3.f, a.size.y}, true);
    Shape("SavePointMark", g, "Box", {0.f, 0.01f, 0.f}, {a.size.x, 0.015f, a.size.y}, colour::kSavePoint);
    for (float side : {-1.f, 1.f})
      Shape("SavePointPost", g, "Cylinder", {side * (a.size.x * 0.5f + 0.3f), 1.f, 0.f}, {0.25f, 2.f, 0.25f},
            colour::kSavePoint);
    AttachProp("savePoint", *g);
  }

  void BuildTraffic(const Traffic& t, std::size_t i) {
    const std::string name = Numbered("Traffic", i);
    const Vec3 size = DefaultObstacleSize(ObstacleKind::ParkedCar);
    // The car waits facing where it will drive.
    const Vec2 d = t.destination - t.start.position;
    const Placement start{t.start.position, glm::length(d) > 0.01f ? glm::degrees(std::atan2(d.x, d.y)) : t.start.heading};
    GameObject* car = Piece(name, root_, start);
    car->tag = "Obstacle";
    Volume(*car, size, false);
    Shape("CarBody", car, "Box", {0.f, 0.2f + size.y * 0.3f, 0.f}, {size.x, size.y * 0.55f, size.z},
          colour::kParked[(i + 2) % 5]);
    Shape("CarCabin", car, "Box", {0.f, 0.2f + size.y * 0.75f, 0.f}, {size.x * 0.86f, size.y * 0.4f, size.z * 0.5f},
          colour::kGlass);
    auto* agent = car->AddComponent<cb::NavAgent>();
    agent->speed = t.speed / 3.6f;
    GameObject* destination = Piece(name + "Destination", root_, {t.destination, start.heading});
    GameObject* trigger = Piece(name + "Trigger", root_, t.trigger.at);
    Volume(*trigger, {t.trigger.size.x, 3.f, t.trigger.size.y}, true);
    AttachProp("traffic", *car, {{"destination", destination->name}, {"speed", agent->speed}});
    AttachProp("trafficTrigger", *trigger, {{"objToMove", json::array({name})}});
  }

  void BuildFloorButton(const FloorButton& b, std::size_t i) {
    const std::string gateName = Numbered("Gate", i);
    GameObject* button = Piece(Numbered("FloorButton", i), root_, b.area.at);
    // Tall enough for the body of the highest car to rest in it.
    Volume(*button, {b.area.size.x, 2.5f, b.area.size.y}, true);
    Shape("FloorButtonPlate", button, "Box", {0.f, 0.03f, 0.f}, {b.area.size.x, 0.06f, b.area.size.y}, colour::kButton);

    GameObject* gate = Piece(gateName, root_, b.gate.at);
    const Vec3 s = b.gate.size;
    for (float side : {-1.f, 1.f})
      Shape("GatePost", gate, "Box", {side * (s.x * 0.5f + 0.25f), s.y * 0.6f, 0.f}, {0.3f, s.y * 1.2f, 0.3f},
            colour::kWall);
    GameObject* bar = Shape(gateName + "Bar", gate, "Box", {0.f, s.y * 0.5f, 0.f}, s, colour::kGate);
    bar->tag = "Obstacle";
    bar->AddComponent<cb::BoxCollider>();
    // A gate that nothing could open stands open, so the course stays drivable.
    const bool wired = HasAttacher("floorButton") && HasAttacher("gate");
    auto* anim = gate->AddComponent<cb::Animator>();
    anim->controller = GateController(bar->name, s.y * 0.5f, b.gate.open, wired ? 0 : 1);
    AttachProp("floorButton", *button, {{"messageTo", gateName}});
    AttachProp("gate", *gate);
  }

  // "Index" 1 slides the bar to its open place over a second; 0 lets it stand
  // open a while longer, so the car that pressed the button gets through, then
  // slides it back.
  static std::shared_ptr<cb::AnimatorController> GateController(const std::string& bar, float y, Vec2 open, int index) {
    // A clip that moves the bar from one share of the way open to another in its first second.
    auto clip = [bar, y, open](const char* name, bool loop, float from, float to) {
      cb::AnimationClip c;
      c.name = name;
      c.length = 1.f;
      c.loop = loop;
      c.pose = [bar, y, open, from, to](GameObject& gate, float time) {
        const float share = from + (to - from) * std::min(time, 1.f);
        if (cb::Transform* t = gate.transform().Find(bar)) t->localPosition = {open.x * share, y, open.y * share};
      };
      return c;
    };
    auto ctl = std::make_shared<cb::AnimatorController>();
    ctl->AddInteger("Index", index);
    // The first state is where the gate starts.
    if (index == 0) ctl->AddState("Closed", clip("Closed", true, 0.f, 0.f));
    ctl->AddState("Open", clip("Open", true, 1.f, 1.f));
    if (index != 0) ctl->AddState("Closed", clip("Closed", true, 0.f, 0.f));
    ctl->AddState("Opening", clip("Opening", false, 0.f, 1.f));
    ctl->AddState("Closing", clip("Closing", false, 1.f, 0.f));
    cb::AnimationClip holding = clip("Holding", false, 1.f, 1.f);
    holding.length = kGateHoldSeconds;
    ctl->AddState("Holding", holding);
    using M = cb::ConditionMode;
    ctl->AddTransition("Closed", "Opening", {{"Index", M::Equals, 1}});
    ctl->AddTransition("Opening", "Open", {}, true);
    ctl->AddTransition("Open", "Holding", {{"Index", M::Equals, 0}});
    ctl->AddTransition("Holding", "Open", {{"Index", M::Equals, 1}});
    ctl->AddTransition("Holding", "Closing", {}, true);
    ctl->AddTransition("Closing", "Opening", {{"Index", M::Equals, 1}});
    ctl->AddTransition("Closing", "Closed", {}, true);
    return ctl;
  }

  void BuildPathCamera(const Placement& at) {
    GameObject* g = Piece("PathCamera", root_, at, 6.f);
    AttachProp("pathCamera", *g);
  }

  cb::Engine& e_;
  const Course& c_;
  GameObject* root_ = nullptr;
};

}  // namespace

std::string CourseRootName(int level) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "Level%02d", level);
  return buf;
}

BuiltCourse BuildCourse(cb::Engine& engine, const Course& course) { return CourseBuilder(engine, course).Build(); }

}  // namespace curbside

#include "scenes/course_builder.h"

#include <algorithm>
#include <array>
#include <map>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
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
#include "cars/car_body_mesh.h"
#include "platform/render/mesh_builder.h"
#include "scenes/bay_paint.h"
#include "scenes/ground_textures.h"
#include "scenes/prop_attachers.h"
#include "scenes/shape.h"

namespace curbside {

namespace {

using cb::Color;
using cb::GameObject;
using cb::Vec2;
using cb::Vec3;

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
const Color kGate{0.95f, 0.3f, 0.25f, 1.f};
const Color kButton = kGate;  // a floor button wears the colour of the gate it opens
const Color kFinish{0.98f, 0.98f, 0.98f, 1.f};
const Color kTrunk{0.42f, 0.3f, 0.2f, 1.f};
const Color kLeaves[] = {{0.24f, 0.48f, 0.2f, 1.f}, {0.3f, 0.55f, 0.22f, 1.f}, {0.18f, 0.4f, 0.22f, 1.f}};
const Color kHedge{0.22f, 0.45f, 0.2f, 1.f};
const Color kMetal{0.45f, 0.47f, 0.5f, 1.f};
const Color kLampGlass{1.f, 0.95f, 0.8f, 1.f};
const Color kBuilding[] = {
    {0.92f, 0.86f, 0.74f, 1.f}, {0.8f, 0.55f, 0.45f, 1.f}, {0.75f, 0.8f, 0.86f, 1.f}, {0.95f, 0.92f, 0.88f, 1.f}};
const Color kRoof{0.3f, 0.28f, 0.3f, 1.f};
const Color kFence{0.9f, 0.88f, 0.82f, 1.f};
const Color kParked[] = {{0.85f, 0.85f, 0.82f, 1.f},
                         {0.2f, 0.3f, 0.6f, 1.f},
                         {0.6f, 0.15f, 0.2f, 1.f},
                         {0.25f, 0.25f, 0.28f, 1.f},
                         {0.9f, 0.75f, 0.2f, 1.f}};
}  // namespace colour

constexpr float kWallHeight = 1.2f;
constexpr float kWallThickness = 0.6f;
constexpr float kVolumeHeight = 2.f;
constexpr float kLineWidth = 0.12f;
constexpr float kGateHoldSeconds = 6.f;  // a gate stands open this long after its button is left

Vec3 OnGround(Vec2 p, float y = 0.f) { return {p.x, y, p.y}; }
cb::Quat Yaw(float degrees) { return cb::QuatFromEuler({0.f, degrees, 0.f}); }

std::string Numbered(const char* name, std::size_t index) { return name + std::to_string(index + 1); }

// A unit box whose every face has its first texture coordinate along z, so a stripe texture
// runs along a kerb or a board whichever face is seen.
std::shared_ptr<const cb::Mesh> StripedBox() {
  static const std::shared_ptr<const cb::Mesh> mesh = [] {
    cb::MeshBuilder b;
    const Vec3 corners[8] = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f},
                             {-0.5f, -0.5f, 0.5f},  {0.5f, -0.5f, 0.5f},  {-0.5f, 0.5f, 0.5f},  {0.5f, 0.5f, 0.5f}};
    auto uv = [](const Vec3& p, const Vec3& n) {
      const float across = std::abs(n.x) > 0.5f ? p.y : p.x;
      return std::abs(n.z) > 0.5f ? Vec2{0.25f, p.y + 0.5f}
                                  : Vec2{p.z + 0.5f, across + 0.5f};  // the ends in one colour
    };
    // Each face as four corners in order round its outside.
    const int faces[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3}, {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int f = 0; f < 6; ++f) {
      Vec3 p[4] = {corners[faces[f][0]], corners[faces[f][1]], corners[faces[f][2]], corners[faces[f][3]]};
      // Wound so the face's front is outside.
      if (glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), normals[f]) < 0.f) std::swap(p[1], p[3]);
      b.AddTriangle(p[0], p[1], p[2], uv(p[0], normals[f]), uv(p[1], normals[f]), uv(p[2], normals[f]));
      b.AddTriangle(p[0], p[2], p[3], uv(p[0], normals[f]), uv(p[2], normals[f]), uv(p[3], normals[f]));
    }
    return b.Build();
  }();
  return mesh;
}

// Gives a shape its texture.
cb::MeshRenderer* Textured(GameObject* g, const std::shared_ptr<const cb::Texture>& texture, Vec2 tiling,
                           cb::TextureMapping mapping, float specular = 0.1f, bool castsShadow = true) {
  auto* r = g->GetComponent<cb::MeshRenderer>();
  r->material.texture = texture;
  r->material.tiling = tiling;
  r->material.mapping = mapping;
  r->material.specular = specular;
  r->material.castsShadow = castsShadow;
  return r;
}
constexpr auto kWorld = cb::TextureMapping::World;
constexpr auto kOwn = cb::TextureMapping::Mesh;

// The unit wedge of the "Ramp" mesh: low at -z, high at +z.
const std::vector<Vec3>& WedgePoints() {
  static const std::vector<Vec3> points = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f},
                                           {0.5f, -0.5f, 0.5f},   {-0.5f, 0.5f, 0.5f},  {0.5f, 0.5f, 0.5f}};
  return points;
}

// The merged surroundings of one course, made when one of their meshes is first drawn: a level
// scene holds every course, and only the one played is ever seen.
struct SurroundingsBuild {
  explicit SurroundingsBuild(const Course& c) : course(c) {}
  // Look `k`'s mesh, building all five the first time.
  std::shared_ptr<const cb::Mesh> Make(int k);

  const Course course;  // a copy: the meshes outlive the scene that asked for them
  std::once_flag once;
  std::array<std::shared_ptr<const cb::Mesh>, 5> made;
};

class CourseBuilder {
 public:
  CourseBuilder(cb::Engine& engine, const Course& course) : e_(engine), c_(course) {}

  BuiltCourse Build() {
    root_ = e_.CreateObject(CourseRootName(c_.level));
    BuildGround();
    BuildRoads();
    BuildMarkings();
    BuildWalls();
    if (c_.bay) BuildBay(*c_.bay);
    if (c_.finish) BuildFinish(*c_.finish);
    for (std::size_t i = 0; i < c_.obstacles.size(); ++i) BuildObstacle(c_.obstacles[i], i);
    for (std::size_t i = 0; i < c_.scenery.size(); ++i) BuildScenery(c_.scenery[i], i);
    for (std::size_t i = 0; i < c_.ramps.size(); ++i) BuildRamp(c_.ramps[i], i);
    for (std::size_t i = 0; i < c_.signs.size(); ++i) BuildSign(c_.signs[i], i);
    for (std::size_t i = 0; i < c_.pickups.size(); ++i) BuildPickup(c_.pickups[i], i);
    for (std::size_t i = 0; i < c_.savePoints.size(); ++i) BuildSavePoint(c_.savePoints[i], i);
    for (std::size_t i = 0; i < c_.traffic.size(); ++i) BuildTraffic(c_.traffic[i], i);
    for (std::size_t i = 0; i < c_.floorButtons.size(); ++i) BuildFloorButton(c_.floorButtons[i], i);
    if (c_.pathCamera) BuildPathCamera(*c_.pathCamera);
    BuildSurroundings();
    GameObject* start = Piece("CarPos", root_, c_.start, 0.02f);
    root_->SetActive(false);
    return {root_, start};
  }

 private:
  // An object placed on the ground under `parent`, turned to its heading.
  GameObject* Piece(const std::string& name, GameObject* parent, const Placement& at, float y = 0.f) {
    GameObject* g = e_.CreateObject(name, parent);
    g->transform().SetLocalPosition(OnGround(at.position, y));
    g->transform().SetLocalRotation(Yaw(at.heading));
    return g;
  }
  // A drawn shape with no collider, sized by its transform.
  GameObject* Shape(const std::string& name, GameObject* parent, const char* mesh, Vec3 at, Vec3 scale, Color c) {
    return MakeShape(e_, name, parent, mesh, at, scale, c);
  }
  // A painted line on a road, in the road's frame: all of a course's lines are one mesh.
  void Marking(const Placement& road, Vec3 at, Vec3 size) {
    markings_.push_back({glm::translate(cb::Mat4{1.f}, OnGround(road.position)) * glm::mat4_cast(Yaw(road.heading)) *
                             glm::translate(cb::Mat4{1.f}, at),
                         size});
  }
  // The painted lines of all the roads as one mesh, made when first drawn (a level scene holds
  // every course).
  void BuildMarkings() {
    if (markings_.empty()) return;
    GameObject* g = e_.CreateObject("RoadMarkings", root_);
    auto paint = cb::Mesh::Later([boxes = markings_] {
      cb::MeshBuilder b;
      for (const MarkingBox& m : boxes) b.SetColor(colour::kPaint).SetTransform(m.frame).AddBox(m.size);
      return b.Build();
    });
    auto* r = g->AddComponent<cb::MeshRenderer>(paint);
    r->material.texture = Ground().paint;
    r->material.tiling = Vec2{0.5f};
    r->material.mapping = kWorld;
    r->material.specular = 0.1f;
    r->material.castsShadow = false;
  }

  // How a part of the scenery is painted.
  enum class Look { Plain, Paint, Facade, Hedge, Lamp };

  // One drawn part: a child shape of `parent`, or, with no parent (scenery outside the walls,
  // which nothing touches), a piece of one mesh per look for the whole surroundings, placed by
  // `frame`: a few objects and draw calls instead of thousands.
  void Part(GameObject* parent, const cb::Mat4& frame, Look look, const char* name,
            std::shared_ptr<const cb::Mesh> mesh, Vec3 at, Vec3 scale, Color c,
            cb::Quat rotation = cb::Quat{1.f, 0.f, 0.f, 0.f}) {
    if (!parent) {
      if (surveying_) {
        looksUsed_[static_cast<int>(look)] = true;
        return;
      }
      Surround(look).SetColor(c).SetTransform(frame * glm::translate(cb::Mat4{1.f}, at) * glm::mat4_cast(rotation) *
                                              glm::scale(cb::Mat4{1.f}, scale));
      Surround(look).AddMesh(*mesh);
      return;
    }
    GameObject* g = MakeShape(e_, name, parent, std::move(mesh), at, scale, c);
    g->transform().SetLocalRotation(rotation);
    Paint(g->GetComponent<cb::MeshRenderer>()->material, look);
  }
  void Part(GameObject* parent, const cb::Mat4& frame, Look look, const char* name, const char* mesh, Vec3 at,
            Vec3 scale, Color c, cb::Quat rotation = cb::Quat{1.f, 0.f, 0.f, 0.f}) {
    Part(parent, frame, look, name, cb::MeshLibrary::Get(mesh), at, scale, c, rotation);
  }
  static void Paint(cb::Material& m, Look look) {
    switch (look) {
      case Look::Plain: m.specular = 0.15f; break;
      case Look::Paint: m.specular = 0.75f; break;
      case Look::Facade:
        m.texture = Ground().facade;
        m.tiling = Vec2{1.f / 3.f};
        m.mapping = kWorld;
        m.specular = 0.15f;
        break;
      case Look::Hedge:
        m.texture = Ground().grass;
        m.tiling = Vec2{0.5f};
        m.mapping = kWorld;
        m.specular = 0.05f;
        break;
      case Look::Lamp:
        m.emission = Color{1.6f, 1.35f, 0.9f, 1.f};
        m.castsShadow = false;
        break;
    }
  }
  cb::MeshBuilder& Surround(Look look) { return surroundings_[static_cast<int>(look)]; }
  // The scenery outside the walls, into the surroundings (or, surveying, only noting the looks).
  // It makes no objects, so it may run again when the surroundings are first drawn.
  void BuildOutside() {
    skipSurroundings_ = false;
    for (std::size_t i = 0; i < c_.scenery.size(); ++i)
      if (!c_.scenery[i].inside) BuildScenery(c_.scenery[i], i);
  }
  friend struct SurroundingsBuild;
  // The merged surroundings as objects under "Surroundings". Their meshes are made once per
  // course and kept: every load of the level scene builds all the courses again.
  void BuildSurroundings() {
    static const char* const names[] = {"SurroundingsPlain", "SurroundingsPaint", "SurroundingsFacades",
                                        "SurroundingsHedges", "SurroundingsLamps"};
    using Meshes = std::array<std::shared_ptr<const cb::Mesh>, 5>;
    // Keyed by the course and the numbers of its scenery, exactly (a test may build a course of
    // the same name with other scenery).
    using Key = std::pair<std::string, std::vector<float>>;
    static std::map<Key, Meshes> made;
    Key key{c_.file + ":" + std::to_string(c_.level), {}};
    key.second.reserve(c_.scenery.size() * 7);
    for (const Scenery& s : c_.scenery)
      for (float v :
           {static_cast<float>(s.kind), s.at.position.x, s.at.position.y, s.at.heading, s.size.x, s.size.y, s.size.z})
        key.second.push_back(v);
    auto it = made.find(key);
    if (it == made.end()) {
      // Which looks there are, without their geometry: that is made when first drawn.
      surveying_ = true;
      BuildOutside();
      surveying_ = false;
      auto build = std::make_shared<SurroundingsBuild>(c_);
      Meshes m;
      for (int k = 0; k < 5; ++k)
        if (looksUsed_[k]) m[static_cast<std::size_t>(k)] = cb::Mesh::Later([build, k] { return build->Make(k); });
      it = made.emplace(key, m).first;
    }
    GameObject* holder = nullptr;
    for (int k = 0; k < 5; ++k) {
      const auto& mesh = it->second[static_cast<std::size_t>(k)];
      if (!mesh) continue;
      if (!holder) holder = e_.CreateObject("Surroundings", root_);
      GameObject* g = e_.CreateObject(names[k], holder);
      auto* r = g->AddComponent<cb::MeshRenderer>(mesh);
      Paint(r->material, static_cast<Look>(k));
    }
  }

  // A car drawn inside the box `size` stands in (from the ground up): body, glass, lamps, wheels.
  void AddCarLooks(GameObject* g, const cb::Mat4& frame, Vec3 size, Color paint, std::size_t variety) {
    static const BodyStyle styles[] = {BodyStyle::Hatchback, BodyStyle::Saloon, BodyStyle::Estate, BodyStyle::Suv,
                                       BodyStyle::Van};
    CarBody body;
    body.style = styles[variety % 5];
    body.cabinOffset = body.style == BodyStyle::Van ? -0.04f : -0.06f;
    body.cabinLength = body.style == BodyStyle::Van ? 0.84f : body.style == BodyStyle::Saloon ? 0.46f : 0.56f;
    const float wheel = std::min(0.34f, size.y * 0.25f), clearance = wheel * 0.6f;
    const Vec3 bodySize{size.x, size.y - clearance, size.z};
    const CarBodyMeshes meshes = CarBodyMesh::Get(body, bodySize, clearance, wheel);
    Part(g, frame, Look::Paint, "CarBody", meshes.paint, Vec3{0.f}, Vec3{1.f}, paint);
    Part(g, frame, Look::Paint, "CarCabin", meshes.details, Vec3{0.f}, Vec3{1.f}, Color{1.f});
    for (float side : {-1.f, 1.f})
      for (float end : {-1.f, 1.f})
        Part(g, frame, Look::Plain, "CarWheel", CarBodyMesh::Wheel(),
             {side * (size.x * 0.5f - 0.16f), wheel, end * (size.z * 0.5f - wheel - 0.45f)},
             {0.22f, wheel * 2.f, wheel * 2.f}, Color{1.f});
  }
  void AddCarLooks(GameObject& g, Vec3 size, Color paint, std::size_t variety) {
    AddCarLooks(&g, cb::Mat4{1.f}, size, paint, variety);
  }

  // A box collider of `size` standing on the object's ground, a trigger or solid.
  static cb::BoxCollider* Volume(GameObject& g, Vec3 size, bool trigger) {
    auto* box = g.AddComponent<cb::BoxCollider>();
    box->size = size;
    box->center = {0.f, size.y * 0.5f, 0.f};
    box->SetTrigger(trigger);
    return box;
  }

  void BuildGround() {
    GameObject* ground = e_.CreateObject("Ground", root_);
    ground->transform().SetLocalPosition({0.f, -0.5f, 0.f});
    ground->transform().SetLocalScale({c_.groundSize.x, 1.f, c_.groundSize.y});
    ground->AddComponent<cb::MeshRenderer>(cb::MeshLibrary::Get("Box"), c_.groundColour);
    Textured(ground, Ground().grass, Vec2{1.f / 9.f}, kWorld, 0.f, false);
    ground->AddComponent<cb::BoxCollider>();
    // The land round the course, so it does not end at its walls: looks only, into the fog.
    GameObject* land = Shape("Outskirts", root_, "Plane", {0.f, -0.03f, 0.f}, {900.f, 1.f, 900.f},
                             Color{Vec3{c_.groundColour} * 0.92f, 1.f});
    Textured(land, Ground().grass, Vec2{1.f / 9.f}, kWorld, 0.f, false);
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

  // The roads as drawn: the one the car starts on runs on a few metres behind its start, so the
  // car stands on asphalt rather than with its back wheels on the grass (looks only: the ground
  // box is what it drives on).
  std::vector<Road> DrawnRoads() const {
    constexpr float kApron = 4.f;
    std::vector<Road> roads = c_.roads;
    for (Road& r : roads) {
      const Area asphalt = AsphaltOf(r);
      if (asphalt.size.y < 1e-3f) continue;
      // The start in the road's frame: a little way in from its first end, between its edges.
      const Vec2 start = ToLocal(asphalt.at, c_.start.position);
      const float ahead = start.y + asphalt.size.y * 0.5f;
      if (ahead < -0.1f || ahead > 3.f || std::abs(start.x) > r.width * 0.5f) continue;  // not starting here
      const Vec2 along = (r.to - r.from) / asphalt.size.y;
      // As far back as the ground allows, short of its walls.
      const Vec2 room = c_.groundSize * 0.5f - Vec2{1.5f};
      float back = kApron;
      for (int axis = 0; axis < 2; ++axis)
        if (along[axis] != 0.f)
          back = std::min(back, (room[axis] + r.from[axis] * (along[axis] > 0.f ? 1.f : -1.f)) / std::abs(along[axis]));
      if (back > 0.f) r.from -= along * back;
      break;
    }
    return roads;
  }

  // Asphalt strips with kerbs along both sides, except where a kerb would run over another strip
  // (junctions, and the joints of a bend).
  void BuildRoads() {
    const std::vector<Road> roads = DrawnRoads();
    for (std::size_t i = 0; i < roads.size(); ++i) {
      const Area asphalt = AsphaltOf(roads[i]);
      const float length = asphalt.size.y;
      GameObject* road = Piece(Numbered("Road", i), root_, asphalt.at);
      Textured(Shape("Asphalt", road, "Box", {0.f, 0.005f, 0.f}, {asphalt.size.x, 0.01f, length}, colour::kAsphalt),
               Ground().asphalt, Vec2{1.f / 6.f}, kWorld, 0.15f, false);
      // Calls `piece` for each stretch of the line at `x` across the road that no other road covers.
      auto uncovered = [&](float x, auto&& piece) {
        const Vec2 a = ToWorld(asphalt.at, {x, -length * 0.5f}), b = ToWorld(asphalt.at, {x, length * 0.5f});
        std::vector<std::pair<float, float>> covered;
        for (std::size_t j = 0; j < roads.size(); ++j)
          if (j != i) covered.push_back(SpanInside(AsphaltOf(roads[j]), a, b));
        std::sort(covered.begin(), covered.end());
        float from = 0.f;
        for (const auto& [t0, t1] : covered) {
          if (t1 <= t0) continue;
          if (t0 > from) piece(from, t0);
          from = std::max(from, t1);
        }
        if (from < 1.f) piece(from, 1.f);
      };
      for (float side : {-1.f, 1.f}) {
        const float x = side * (asphalt.size.x * 0.5f + 0.15f);
        uncovered(x, [&](float t0, float t1) {
          if ((t1 - t0) * length < 0.2f) return;
          const float run = (t1 - t0) * length;
          GameObject* k = MakeShape(e_, side < 0 ? "KerbLeft" : "KerbRight", road, StripedBox(),
                                    {x, 0.04f, ((t0 + t1) * 0.5f - 0.5f) * length}, {0.3f, 0.08f, run}, Color{1.f});
          Textured(k, Ground().kerb, Vec2{run / 2.f, 1.f}, kOwn, 0.2f, true);
        });
        // The painted edge line, a little in from the kerb.
        if (asphalt.size.x >= 4.f)
          uncovered(side * (asphalt.size.x * 0.5f - 0.35f), [&](float t0, float t1) {
            if ((t1 - t0) * length < 0.5f) return;
            Marking(asphalt.at, {side * (asphalt.size.x * 0.5f - 0.35f), 0.011f, ((t0 + t1) * 0.5f - 0.5f) * length},
                    {0.14f, 0.004f, (t1 - t0) * length});
          });
      }
      // A dashed centre line on the wider roads.
      if (asphalt.size.x >= 6.f)
        uncovered(0.f, [&](float t0, float t1) {
          const float from = (t0 - 0.5f) * length, to = (t1 - 0.5f) * length;
          for (float z = from + 1.f; z + 1.5f <= to - 1.f; z += 4.f)
            Marking(asphalt.at, {0.f, 0.011f, z + 0.75f}, {0.12f, 0.004f, 1.5f});
        });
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
      Textured(wall, Ground().concrete, Vec2{0.25f}, kWorld, 0.1f);
      wall->tag = "Obstacle";
      wall->AddComponent<cb::BoxCollider>();
    }
  }

  void BuildBay(const Bay& bay) {
    const Vec2 size = bay.area.size;
    GameObject* g = Piece("Bay", root_, bay.area.at);
    GameObject* floor = Shape("BayFloor", g, "Box", {0.f, 0.008f, 0.f}, {size.x, 0.012f, size.y}, colour::kBayFloor);
    Textured(floor, Ground().concrete, Vec2{0.5f}, kWorld, 0.1f, false);
    // Lines on the two sides and at the end a car does not enter by.
    const float endZ = bay.reverse ? -size.y * 0.5f : size.y * 0.5f;
    for (float side : {-1.f, 1.f})
      Textured(Shape(side < 0 ? "BayLineLeft" : "BayLineRight", g, "Box", {side * size.x * 0.5f, 0.012f, 0.f},
                     {kLineWidth, 0.014f, size.y}, colour::kPaint),
               Ground().paint, Vec2{0.5f}, kWorld, 0.1f, false);
    Textured(
        Shape("BayLineEnd", g, "Box", {0.f, 0.012f, endZ}, {size.x + kLineWidth, 0.014f, kLineWidth}, colour::kPaint),
        Ground().paint, Vec2{0.5f}, kWorld, 0.1f, false);
    // Hatching at the closed end and a large P, read from the open end.
    GameObject* marks =
        Shape("BayMarkings", g, "Plane", {0.f, 0.0155f, 0.f}, {size.x - kLineWidth, 1.f, size.y}, colour::kPaint);
    if (bay.reverse) marks->transform().SetLocalRotation(Yaw(180.f));
    Textured(marks, Ground().bay, Vec2{1.f}, kOwn, 0.1f, false);
    auto* paint = g->AddComponent<BayPaint>();
    paint->fill = floor;
    paint->colour = colour::kBayFloor;
    // Three volumes along the bay, each waiting for the car's body.
    const struct {
      const char* part;
      float z;
    } parts[] = {{"Front", size.y / 3.f}, {"Middle", 0.f}, {"Back", -size.y / 3.f}};
    for (const auto& p : parts) {
      GameObject* v = e_.CreateObject(p.part, g);
      v->transform().SetLocalPosition({0.f, 0.f, p.z});
      Volume(*v, {size.x * 0.8f, kVolumeHeight, size.y / 3.f}, true);
      AttachProp(*v, BayVolumeProp{p.part, bay.waitFor});
    }
  }

  void BuildFinish(const Area& area) {
    GameObject* g = Piece("Finish", root_, area.at);
    Volume(*g, {area.size.x, 4.f, area.size.y}, true);
    for (float side : {-1.f, 1.f})
      Shape(side < 0 ? "FinishPostLeft" : "FinishPostRight", g, "Box", {side * (area.size.x * 0.5f + 0.3f), 2.f, 0.f},
            {0.4f, 4.f, 0.4f}, colour::kFinish);
    Shape("FinishBanner", g, "Box", {0.f, 4.2f, 0.f}, {area.size.x + 1.f, 0.8f, 0.3f}, colour::kBarrier);
    FinishProp finish;
    for (int i = 0; i < 2; ++i) {
      const std::string name = "FinishEffect" + std::to_string(i + 1);
      GameObject* fx = e_.CreateObject(name, g);
      fx->transform().SetLocalPosition({(i == 0 ? -1.f : 1.f) * area.size.x * 0.3f, 5.f, 0.f});
      for (int k = 0; k < 4; ++k)
        Shape("Confetti", fx, "Box", {0.4f * static_cast<float>(k) - 0.6f, 0.3f * static_cast<float>(k % 2), 0.f},
              cb::Vec3(0.25f), colour::kParked[static_cast<std::size_t>(k + i) % 5]);
      fx->SetActive(false);
      finish.effect.push_back(fx);
    }
    AttachProp(*g, finish);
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
        Shape("ConeBody", g, "Cone", {0.f, s.y * 0.5f, 0.f}, {s.x, s.y, s.z}, colour::kCone)
            ->GetComponent<cb::MeshRenderer>()
            ->material.specular = 0.4f;
        // The white reflective band.
        Shape("ConeBand", g, "Cylinder", {0.f, s.y * 0.55f, 0.f}, {s.x * 0.47f, s.y * 0.12f, s.z * 0.47f},
              colour::kKerb);
        break;
      case ObstacleKind::Barrier: {
        // Red and white stripes along the board.
        GameObject* board =
            MakeShape(e_, "BarrierBoard", g, StripedBox(), {0.f, s.y * 0.7f, 0.f}, {s.z, s.y * 0.6f, s.x}, Color{1.f});
        board->transform().SetLocalRotation(Yaw(90.f));
        Textured(board, Ground().kerb, Vec2{s.x, 1.f}, kOwn, 0.3f);
        for (float side : {-1.f, 1.f})
          Shape("BarrierLeg", g, "Box", {side * s.x * 0.4f, s.y * 0.5f, 0.f}, {0.12f, s.y, s.z * 0.6f}, colour::kKerb);
        break;
      }
      case ObstacleKind::Wall:
        Textured(Shape("WallBody", g, "Box", {0.f, s.y * 0.5f, 0.f}, s, colour::kWall), Ground().concrete, Vec2{0.25f},
                 kWorld);
        break;
      case ObstacleKind::ParkedCar:
        AddCarLooks(*g, s, colour::kParked[(i * 3 + static_cast<std::size_t>(c_.level)) % 5],
                    i + static_cast<std::size_t>(c_.level));
        break;
      case ObstacleKind::Block:
        Textured(Shape("BlockBody", g, "Box", {0.f, s.y * 0.5f, 0.f}, s, colour::kBlock), Ground().concrete, Vec2{0.5f},
                 kWorld);
        break;
    }
  }

  // Inside the walls scenery is as solid as an obstacle; outside, where no car can reach, it is only
  // drawn, merged into the surroundings.
  void BuildScenery(const Scenery& sc, std::size_t i) {
    // Outside scenery goes into the surroundings, made once (see BuildSurroundings).
    if (!sc.inside && skipSurroundings_ && sc.kind != SceneryKind::Barrier) return;
    static const char* const names[] = {"Tree",  "Hedge",      "LampPost",      "Building",
                                        "Fence", "SceneryCar", "SceneryBarrier"};
    GameObject* g = nullptr;
    const cb::Mat4 frame = glm::translate(cb::Mat4{1.f}, OnGround(sc.at.position)) * glm::mat4_cast(Yaw(sc.at.heading));
    if (sc.inside) {
      g = Piece(Numbered(names[static_cast<int>(sc.kind)], i), root_, sc.at);
      g->tag = "Obstacle";
      Volume(*g, sc.size, false);
    }
    const Vec3 s = sc.size;
    // A little variety from the place, the same every time.
    const std::size_t variety =
        static_cast<std::size_t>(std::abs(sc.at.position.x * 7.f + sc.at.position.y * 13.f)) + i;
    switch (sc.kind) {
      case SceneryKind::Tree: {
        Part(g, frame, Look::Plain, "Trunk", "Cylinder", {0.f, s.y * 0.2f, 0.f}, {s.x * 0.12f, s.y * 0.4f, s.z * 0.12f},
             colour::kTrunk);
        const Color leaves = colour::kLeaves[variety % 3];
        if (variety % 2 == 0) {
          // A fir: two cones.
          Part(g, frame, Look::Plain, "Crown", "Cone", {0.f, s.y * 0.52f, 0.f}, {s.x, s.y * 0.55f, s.z}, leaves);
          Part(g, frame, Look::Plain, "CrownTop", "Cone", {0.f, s.y * 0.78f, 0.f},
               {s.x * 0.7f, s.y * 0.44f, s.z * 0.7f}, leaves);
        } else {
          // A broad tree: a many-sided crown, rounded off above and below.
          Part(g, frame, Look::Plain, "Crown", "Cylinder", {0.f, s.y * 0.62f, 0.f}, {s.x, s.y * 0.36f, s.z}, leaves);
          Part(g, frame, Look::Plain, "CrownTop", "Cone", {0.f, s.y * 0.9f, 0.f},
               {s.x * 0.96f, s.y * 0.2f, s.z * 0.96f}, leaves);
          Part(g, frame, Look::Plain, "CrownFoot", "Cone", {0.f, s.y * 0.37f, 0.f},
               {s.x * 0.96f, s.y * 0.14f, s.z * 0.96f}, leaves, cb::QuatFromEuler({180.f, 0.f, 0.f}));
        }
        break;
      }
      case SceneryKind::Hedge:
        Part(g, frame, Look::Hedge, "HedgeBody", "Box", {0.f, s.y * 0.5f, 0.f}, s, colour::kHedge);
        break;
      case SceneryKind::LampPost:
        Part(g, frame, Look::Plain, "Pole", "Cylinder", {0.f, s.y * 0.5f, 0.f}, {0.16f, s.y, 0.16f}, colour::kMetal);
        Part(g, frame, Look::Plain, "Arm", "Box", {0.f, s.y - 0.1f, 0.4f}, {0.1f, 0.08f, 0.9f}, colour::kMetal);
        Part(g, frame, Look::Lamp, "Lamp", "Box", {0.f, s.y - 0.2f, 0.8f}, {0.3f, 0.12f, 0.5f}, colour::kLampGlass);
        break;
      case SceneryKind::Building:
        Part(g, frame, Look::Facade, "BuildingWalls", "Box", {0.f, s.y * 0.5f, 0.f}, s, colour::kBuilding[variety % 4]);
        Part(g, frame, Look::Plain, "Roof", "Box", {0.f, s.y + 0.15f, 0.f}, {s.x + 0.4f, 0.3f, s.z + 0.4f},
             colour::kRoof);
        Part(g, frame, Look::Plain, "RoofBox", "Box", {s.x * 0.2f, s.y + 0.6f, -s.z * 0.15f},
             {s.x * 0.25f, 0.6f, s.z * 0.3f}, colour::kWall);
        break;
      case SceneryKind::Fence: {
        const int posts = std::max(2, static_cast<int>(s.x / 2.f) + 1);
        for (int k = 0; k < posts; ++k)
          Part(g, frame, Look::Plain, "FencePost", "Box",
               {-s.x * 0.5f + s.x * static_cast<float>(k) / static_cast<float>(posts - 1), s.y * 0.5f, 0.f},
               {0.12f, s.y, 0.12f}, colour::kFence);
        for (float y : {0.35f, 0.8f})
          Part(g, frame, Look::Plain, "FenceRail", "Box", {0.f, s.y * y, 0.f}, {s.x, 0.1f, s.z * 0.5f}, colour::kFence);
        break;
      }
      case SceneryKind::ParkedCar: AddCarLooks(g, frame, s, colour::kParked[variety % 5], variety); break;
      case SceneryKind::Barrier: {
        // The stripes need the board's own texture: it stays an object of its own, made with the
        // course's objects; the legs join the surroundings.
        if (sc.inside || skipSurroundings_) {
          GameObject* holder = g ? g : Piece(Numbered("SceneryBarrier", i), root_, sc.at);
          GameObject* board = MakeShape(e_, "BarrierBoard", holder, StripedBox(), {0.f, s.y * 0.7f, 0.f},
                                        {s.z, s.y * 0.6f, s.x}, Color{1.f});
          board->transform().SetLocalRotation(Yaw(90.f));
          Textured(board, Ground().kerb, Vec2{s.x, 1.f}, kOwn, 0.3f);
        }
        if (!sc.inside && skipSurroundings_) break;
        for (float side : {-1.f, 1.f})
          Part(g, frame, Look::Plain, "BarrierLeg", "Box", {side * s.x * 0.4f, s.y * 0.5f, 0.f},
               {0.12f, s.y, s.z * 0.6f}, colour::kKerb);
        break;
      }
    }
  }

  void BuildRamp(const Ramp& r, std::size_t i) {
    GameObject* g = Piece(Numbered("Ramp", i), root_, r.at);
    const float third = r.size.z / 3.f;
    const Vec3 part{r.size.x, r.size.y, third};
    for (int k = 0; k < 2; ++k) {
      // The way up faces the start of the ramp; the way down is the same wedge turned round.
      GameObject* wedge = Shape(k == 0 ? "RampUp" : "RampDown", g, "Ramp",
                                {0.f, r.size.y * 0.5f, (k == 0 ? -1.f : 1.f) * third}, part, colour::kRamp);
      if (k == 1) wedge->transform().SetLocalRotation(Yaw(180.f));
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
    AttachProp(*g, SignProp{s.direction});
  }

  void BuildPickup(const Pickup& p, std::size_t i) {
    const bool star = p.kind == PickupKind::Star;
    GameObject* g = Piece(Numbered(star ? "StarPickup" : "CashPickup", i), root_, {p.position, 0.f});
    auto* sphere = g->AddComponent<cb::SphereCollider>();
    sphere->radius = 0.8f;
    sphere->center = {0.f, 1.f, 0.f};
    sphere->SetTrigger(true);
    if (star)
      Shape("Star", g, "Cylinder", {0.f, 1.f, 0.f}, {0.9f, 0.15f, 0.9f}, colour::kStar)
          ->transform()
          .SetLocalRotation(cb::QuatFromEuler({90.f, 0.f, 0.f}));
    else
      Shape("Cash", g, "Box", {0.f, 1.f, 0.f}, {0.9f, 0.45f, 0.2f}, colour::kCash);
    AttachProp(*g, star ? Prop(StarProp{}) : Prop(CashProp{}));
  }

  void BuildSavePoint(const Area& a, std::size_t i) {
    GameObject* g = Piece(Numbered("SavePoint", i), root_, a.at);
    g->tag = "SavePoint";
    Volume(*g, {a.size.x, 3.f, a.size.y}, true);
    Shape("SavePointMark", g, "Box", {0.f, 0.01f, 0.f}, {a.size.x, 0.015f, a.size.y}, colour::kSavePoint);
    for (float side : {-1.f, 1.f})
      Shape("SavePointPost", g, "Cylinder", {side * (a.size.x * 0.5f + 0.3f), 1.f, 0.f}, {0.25f, 2.f, 0.25f},
            colour::kSavePoint);
    AttachProp(*g, SavePointProp{});
  }

  void BuildTraffic(const Traffic& t, std::size_t i) {
    const std::string name = Numbered("Traffic", i);
    const Vec3 size = DefaultObstacleSize(ObstacleKind::ParkedCar);
    // The car waits facing where it will drive.
    const Vec2 d = t.destination - t.start.position;
    const Placement start{t.start.position,
                          glm::length(d) > 0.01f ? glm::degrees(std::atan2(d.x, d.y)) : t.start.heading};
    GameObject* car = Piece(name, root_, start);
    car->tag = "Obstacle";
    Volume(*car, size, false);
    AddCarLooks(*car, size, colour::kParked[(i + 2) % 5], i + 1);
    auto* agent = car->AddComponent<cb::NavAgent>();
    agent->speed = t.speed / 3.6f;
    GameObject* destination = Piece(name + "Destination", root_, {t.destination, start.heading});
    GameObject* trigger = Piece(name + "Trigger", root_, t.trigger.at);
    Volume(*trigger, {t.trigger.size.x, 3.f, t.trigger.size.y}, true);
    AttachProp(*car, TrafficProp{destination});
    AttachProp(*trigger, TrafficTriggerProp{{car}});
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
    auto* anim = gate->AddComponent<cb::Animator>();
    anim->controller = GateController(bar->name, s.y * 0.5f, b.gate.open, 0);
    AttachProp(*button, FloorButtonProp{gate});
    AttachProp(*gate, GateProp{});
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
      // The bar is found by name once, not every frame the clip plays (found again if it went or
      // is not this gate's: a controller may be given to another gate).
      c.pose = [bar, y, open, from, to, found = cb::Ref<GameObject>()](GameObject& gate, float time) mutable {
        const float share = from + (to - from) * std::min(time, 1.f);
        GameObject* g = found.get();
        if (!g || g->transform().parent() != &gate.transform()) {
          cb::Transform* t = gate.transform().Find(bar);
          g = t ? &t->gameObject() : nullptr;
          found = g;
        }
        if (g) g->transform().SetLocalPosition({open.x * share, y, open.y * share});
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
    AttachProp(*g, PathCameraProp{});
  }

  cb::Engine& e_;
  const Course& c_;
  cb::MeshBuilder surroundings_[5];
  struct MarkingBox {
    cb::Mat4 frame;
    Vec3 size;
  };
  std::vector<MarkingBox> markings_;
  bool skipSurroundings_ = true;  // while building the course's own objects
  bool surveying_ = false;        // noting which looks the surroundings have, drawing none
  bool looksUsed_[5] = {};
  GameObject* root_ = nullptr;
};

std::shared_ptr<const cb::Mesh> SurroundingsBuild::Make(int k) {
  std::call_once(once, [this] {
    CourseBuilder builder(cb::Engine::Get(), course);
    builder.BuildOutside();
    for (std::size_t i = 0; i < made.size(); ++i)
      if (builder.surroundings_[i].vertexCount() > 0) made[i] = builder.surroundings_[i].Build();
  });
  return made[static_cast<std::size_t>(k)];
}

}  // namespace

std::string CourseRootName(int level) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "Level%02d", level);
  return buf;
}

BuiltCourse BuildCourse(cb::Engine& engine, const Course& course) { return CourseBuilder(engine, course).Build(); }

}  // namespace curbside

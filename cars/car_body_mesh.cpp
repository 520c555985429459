#include "cars/car_body_mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

#include "platform/render/mesh_builder.h"

namespace curbside {

namespace {

const cb::Color kGlass{0.16f, 0.22f, 0.3f, 1.f};
const cb::Color kHeadlight{0.96f, 0.95f, 0.86f, 1.f};
const cb::Color kTailLens{0.45f, 0.05f, 0.06f, 1.f};
const cb::Color kTyre{0.09f, 0.09f, 0.1f, 1.f};
const cb::Color kRim{0.78f, 0.8f, 0.83f, 1.f};
const cb::Color kChassis{0.16f, 0.16f, 0.17f, 1.f};

// The faces of the convex hull of a few points, each turned outwards. Enough for
// the dozen corners of a bevelled body part; points lying on a face's plane may
// give it overlapping triangles, which draw the same.
void AddHull(cb::MeshBuilder& b, const std::vector<cb::Vec3>& p) {
  const std::size_t n = p.size();
  cb::Vec3 centre{0.f};
  for (const cb::Vec3& q : p) centre += q / static_cast<float>(n);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      for (std::size_t k = j + 1; k < n; ++k) {
        cb::Vec3 normal = glm::cross(p[j] - p[i], p[k] - p[i]);
        const float len = glm::length(normal);
        if (len < 1e-7f) continue;
        normal /= len;
        bool above = false, below = false;
        for (std::size_t m = 0; m < n && !(above && below); ++m) {
          const float d = glm::dot(normal, p[m] - p[i]);
          above |= d > 1e-4f;
          below |= d < -1e-4f;
        }
        if (above && below) continue;
        if (glm::dot(normal, p[i] - centre) >= 0.f)
          b.AddTriangle(p[i], p[j], p[k]);
        else
          b.AddTriangle(p[i], p[k], p[j]);
      }
}

// A rectangle of corners at height y: half width w, from z0 (rear) to z1 (front).
void Ring(std::vector<cb::Vec3>& out, float y, float w, float z0, float z1) {
  out.insert(out.end(), {{-w, y, z0}, {w, y, z0}, {-w, y, z1}, {w, y, z1}});
}

void Box(cb::MeshBuilder& b, const cb::Color& c, const cb::Vec3& at, const cb::Vec3& size) {
  b.SetColor(c).Place(at).AddBox(size);
}

struct Shape {
  float belt;       // share of the height where the glass starts
  float frontRake;  // share of the cabin's length the windscreen leans over
  float rearRake;
  float topWidth;  // share of the cabin's width at the roof
  float hoodDrop;  // how much lower the front of the bonnet is than the belt, metres
};

Shape ShapeOf(BodyStyle s) {
  switch (s) {
    case BodyStyle::Hatchback: return {0.52f, 0.32f, 0.12f, 0.84f, 0.06f};
    case BodyStyle::Saloon: return {0.5f, 0.3f, 0.24f, 0.84f, 0.06f};
    case BodyStyle::Estate: return {0.5f, 0.28f, 0.06f, 0.86f, 0.06f};
    case BodyStyle::Suv: return {0.56f, 0.22f, 0.06f, 0.88f, 0.04f};
    case BodyStyle::Pickup: return {0.56f, 0.2f, 0.06f, 0.88f, 0.04f};
    case BodyStyle::Van: return {0.42f, 0.12f, 0.03f, 0.92f, 0.02f};
    case BodyStyle::Bus: return {0.36f, 0.04f, 0.02f, 0.95f, 0.f};
    case BodyStyle::Sports: return {0.56f, 0.45f, 0.4f, 0.8f, 0.1f};
    case BodyStyle::Monster: return {0.55f, 0.2f, 0.08f, 0.88f, 0.04f};
  }
  return {0.5f, 0.3f, 0.2f, 0.84f, 0.06f};
}

// The body's main heights, from the ground.
struct Heights {
  float bottom, belt, roof;
};
Heights HeightsOf(const CarBody& body, const cb::Vec3& size, float clearance) {
  const Shape s = ShapeOf(body.style);
  return {clearance, clearance + size.y * s.belt, clearance + size.y};
}

CarBodyMeshes BuildBody(const CarBody& body, const cb::Vec3& size, float clearance, float wheelRadius) {
  const Shape s = ShapeOf(body.style);
  const Heights h = HeightsOf(body, size, clearance);
  const float w = size.x * 0.5f, l = size.z * 0.5f;
  const float bevel = std::min(0.1f, size.y * 0.08f);
  const float bumper = 0.12f;  // how far the bumpers stand out of the body's ends

  cb::MeshBuilder paint;
  {
    // The lower body: chamfered all round, the bonnet a little lower at the front.
    std::vector<cb::Vec3> p;
    Ring(p, h.bottom + 0.04f, w - bevel, -l + bumper + bevel, l - bumper - bevel);
    Ring(p, h.bottom + bevel + 0.04f, w - 0.01f, -l + bumper, l - bumper);
    Ring(p, h.belt - bevel, w - 0.01f, -l + bumper, l - bumper);
    p.insert(p.end(), {{-w + bevel, h.belt, -l + bumper + bevel},
                       {w - bevel, h.belt, -l + bumper + bevel},
                       {-w + bevel, h.belt - s.hoodDrop, l - bumper - bevel * 1.5f},
                       {w - bevel, h.belt - s.hoodDrop, l - bumper - bevel * 1.5f}});
    paint.SetColor(cb::Color{1.f});
    AddHull(paint, p);
  }
  const float cabinMid = body.cabinOffset * size.z;
  const float cabinHalf = body.cabinLength * size.z * 0.5f;
  const float c0 = std::max(-l + bumper, cabinMid - cabinHalf), c1 = std::min(l - bumper, cabinMid + cabinHalf);
  const float roofThickness = std::min(0.08f, (h.roof - h.belt) * 0.15f);
  const float glassTop = h.roof - roofThickness;
  const float cabinLength = c1 - c0;
  const float t0 = c0 + cabinLength * s.rearRake, t1 = c1 - cabinLength * s.frontRake;
  const float wBase = w - bevel * 0.9f, wTop = wBase * s.topWidth;
  {
    // The roof over the glass band.
    std::vector<cb::Vec3> p;
    Ring(p, glassTop, wTop + 0.01f, t0 - 0.01f, t1 + 0.01f);
    Ring(p, h.roof, wTop - 0.04f, t0 + 0.04f, t1 - 0.04f);
    AddHull(paint, p);
  }
  cb::MeshBuilder details;
  {
    // The glass band: from the belt to the roof, leaning in at the windscreen and the back.
    std::vector<cb::Vec3> p;
    Ring(p, h.belt, wBase, c0, c1);
    Ring(p, glassTop, wTop, t0, t1);
    details.SetColor(kGlass);
    AddHull(details, p);
  }
  const cb::Color trim = body.trim;
  const float bumperHeight = std::min(0.22f, (h.belt - h.bottom) * 0.45f);
  const float bumperY = h.bottom + bumperHeight * 0.5f + 0.03f;
  for (float end : {-1.f, 1.f}) {
    Box(details, trim, {0.f, bumperY, end * (l - bumper * 0.5f - 0.005f)}, {size.x - 0.06f, bumperHeight, bumper});
    // Bumper corners wrap round a little.
    for (float side : {-1.f, 1.f})
      Box(details, trim, {side * (w - 0.05f), bumperY, end * (l - bumper - 0.08f)}, {0.1f, bumperHeight * 0.9f, 0.2f});
  }
  const float lampY = h.belt - std::max(0.1f, (h.belt - h.bottom) * 0.22f) - s.hoodDrop * 0.5f;
  const float face = l - bumper;  // the front and back faces of the body
  for (float side : {-1.f, 1.f}) {
    Box(details, kHeadlight, {side * w * 0.64f, lampY, face + 0.005f}, {size.x * 0.2f, 0.11f, 0.04f});
    Box(details, kTailLens, {side * w * 0.64f, lampY + s.hoodDrop * 0.5f, -face - 0.005f},
        {size.x * 0.22f, 0.12f, 0.03f});
    // Mirrors at the foot of the windscreen.
    Box(details, trim, {side * (w - 0.07f), h.belt + 0.07f, c1 - cabinLength * s.frontRake * 0.5f - 0.05f},
        {0.12f, 0.09f, 0.12f});
    // Sills along the sides.
    Box(details, trim, {side * (w - 0.02f), h.bottom + 0.07f, 0.f}, {0.04f, 0.08f, size.z - 2.f * bumper - 0.5f});
  }
  // The grille between the headlights.
  Box(details, trim, {0.f, lampY - 0.01f, face + 0.004f}, {size.x * 0.34f, 0.1f, 0.03f});
  if (body.style == BodyStyle::Pickup || body.style == BodyStyle::Monster) {
    // The load bed behind the cabin: a dark floor with the body's sides standing round it.
    const float bedFront = c0 - 0.06f, bedBack = -l + bumper + 0.12f;
    if (bedFront - bedBack > 0.3f)
      Box(details, trim, {0.f, h.belt + 0.005f, (bedFront + bedBack) * 0.5f},
          {size.x - 0.3f, 0.02f, bedFront - bedBack});
  }
  if (body.style == BodyStyle::Sports) {
    // A low wing over the boot.
    const float z = -l + bumper + 0.16f;
    Box(details, trim, {0.f, h.belt + 0.12f, z}, {size.x * 0.8f, 0.03f, 0.22f});
    for (float side : {-1.f, 1.f}) Box(details, trim, {side * w * 0.6f, h.belt + 0.06f, z}, {0.04f, 0.1f, 0.1f});
  }
  if (body.style == BodyStyle::Monster) {
    // The frame and axles under the raised body.
    const float frameY = std::max(wheelRadius * 0.9f, h.bottom * 0.6f);
    for (float side : {-1.f, 1.f})
      Box(details, kChassis, {side * w * 0.45f, frameY, 0.f}, {0.14f, 0.16f, size.z * 0.8f});
    for (float end : {-1.f, 1.f})
      Box(details, kChassis, {0.f, wheelRadius, end * size.z * 0.3f}, {size.x * 0.95f, 0.12f, 0.12f});
    Box(details, kChassis, {0.f, (frameY + h.bottom) * 0.5f, 0.f}, {size.x * 0.5f, h.bottom - frameY, size.z * 0.4f});
  }
  return {paint.Build(), details.Build()};
}

}  // namespace

CarBodyMeshes CarBodyMesh::Get(const CarBody& body, const cb::Vec3& size, float groundClearance, float wheelRadius) {
  using Key = std::tuple<int, float, float, float, float, float, float, float, float, float, float, float>;
  static std::map<Key, CarBodyMeshes> cache;
  const Key key{static_cast<int>(body.style),
                body.cabinOffset,
                body.cabinLength,
                body.trim.r,
                body.trim.g,
                body.trim.b,
                size.x,
                size.y,
                size.z,
                groundClearance,
                wheelRadius,
                0.f};
  auto it = cache.find(key);
  if (it == cache.end()) {
    // Made when first drawn: a headless run, or a course never shown, builds no body. The two
    // meshes come out of one build, done for whichever is read first.
    struct Build {
      std::once_flag once;
      CarBodyMeshes made;
    };
    auto build = std::make_shared<Build>();
    auto part = [build, body, size, groundClearance, wheelRadius](bool paint) {
      return cb::Mesh::Later([build, body, size, groundClearance, wheelRadius, paint] {
        std::call_once(build->once, [&] { build->made = BuildBody(body, size, groundClearance, wheelRadius); });
        return paint ? build->made.paint : build->made.details;
      });
    };
    it = cache.emplace(key, CarBodyMeshes{part(true), part(false)}).first;
  }
  return it->second;
}

CarLampPlaces CarBodyMesh::Lamps(const CarBody& body, const cb::Vec3& size, float groundClearance) {
  const Shape s = ShapeOf(body.style);
  const Heights h = HeightsOf(body, size, groundClearance);
  const float w = size.x * 0.5f, face = size.z * 0.5f - 0.12f;
  const float lampY = h.belt - std::max(0.1f, (h.belt - h.bottom) * 0.22f);
  CarLampPlaces p;
  p.brakeSize = {size.x * 0.2f, 0.1f, 0.03f};
  p.reverseSize = {size.x * 0.07f, 0.07f, 0.03f};
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.f : 1.f;
    p.brake[i] = {side * w * 0.64f, lampY, -face - 0.02f};
    p.reverse[i] = {side * w * 0.3f, lampY, -face - 0.02f};
  }
  (void)s;
  return p;
}

std::shared_ptr<const cb::Mesh> CarBodyMesh::Wheel() {
  static const std::shared_ptr<const cb::Mesh> mesh = cb::Mesh::Later([] {
    cb::MeshBuilder b;
    // The cylinders' axis Y turned onto X.
    const cb::Quat turn = glm::angleAxis(glm::radians(-90.f), cb::Vec3{0.f, 0.f, 1.f});
    b.SetColor(kTyre).Place(cb::Vec3{0.f}, turn).AddCylinder(0.5f, 1.f, 20);
    b.SetColor(kRim).Place(cb::Vec3{0.f}, turn).AddCylinder(0.31f, 1.04f, 20);
    b.SetColor(kChassis).Place(cb::Vec3{0.f}, turn).AddCylinder(0.09f, 1.1f, 8);
    // Five spokes on each face, so a turning wheel is seen to turn.
    for (int k = 0; k < 5; ++k) {
      const float a = glm::radians(72.f * static_cast<float>(k));
      for (float side : {-1.f, 1.f})
        b.SetColor(kChassis)
            .Place(cb::Vec3{side * 0.53f, -std::sin(a) * 0.17f, std::cos(a) * 0.17f},
                   glm::angleAxis(a, cb::Vec3{1.f, 0.f, 0.f}))
            .AddBox(cb::Vec3{0.04f, 0.06f, 0.3f});
    }
    return b.Build();
  });
  return mesh;
}

}  // namespace curbside

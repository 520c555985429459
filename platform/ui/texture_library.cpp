/*
 * Hands out pictures by name from two tables, one of finished pixels and one of painters still
 * waiting to run. Find looks in the finished table first, then runs a waiting painter, then tries
 * the built-in shapes, and stores what it drew so the next call returns the same object.
 * Registering a name in one table erases it from the other. The built-in shapes are point tests on
 * a square from -1 to 1 with y up, which DrawBuiltin samples into alpha.
 */
#include "platform/ui/texture_library.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "platform/core/log.h"
#include "platform/core/math.h"

namespace cb {

namespace {

// A static inside a function is built on first call, so other files may register pictures during
// their own static set-up. std::less<> lets find take a string_view without making a string.
std::map<std::string, std::shared_ptr<const TextureData>, std::less<>>& Textures() {
  static std::map<std::string, std::shared_ptr<const TextureData>, std::less<>> textures;
  return textures;
}

// Pictures registered as drawn in code and not yet asked for.
std::map<std::string, TextureLibrary::Painter, std::less<>>& Painters() {
  static std::map<std::string, TextureLibrary::Painter, std::less<>> painters;
  return painters;
}

int g_drawn = 0;

bool Matches(const TextureData& t) {
  return t.width > 0 && t.height > 0 &&
         t.rgba.size() == static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4;
}

constexpr int kBuiltinSize = 128;

// Counts the edges crossed by a ray from p towards +x; an odd count means inside. An edge passes
// the first test only if its ends differ in y, so the division never meets zero.
bool InPolygon(Vec2 p, const std::vector<Vec2>& poly) {
  bool inside = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2 a = poly[i], b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// Measures the distance to a box shrunk by the radius. With half 0.98 and radius 0.36, the corner
// (0.98, 0.98) gives q = (0.36, 0.36), length about 0.51, so it is cut off.
bool InRoundedBox(Vec2 p, Vec2 half, float radius) {
  const Vec2 q = glm::abs(p) - (half - Vec2{radius});
  return glm::length(glm::max(q, Vec2{0.f})) + std::min(std::max(q.x, q.y), 0.f) <= radius;
}

// An arrow pointing along +x; the others are it turned.
bool InArrow(Vec2 p) {
  static const std::vector<Vec2> shape = {{-0.85f, 0.26f}, {0.05f, 0.26f},  {0.05f, 0.72f},  {0.9f, 0.f},
                                          {0.05f, -0.72f}, {0.05f, -0.26f}, {-0.85f, -0.26f}};
  return InPolygon(p, shape);
}

const std::vector<Vec2>& StarShape() {
  static const std::vector<Vec2> shape = [] {
    std::vector<Vec2> s;
    for (int k = 0; k < 10; ++k) {
      // Starts at the top and goes round in steps of 36 degrees, even points being tips and odd
      // ones notches.
      const float a = 3.14159265f * 0.5f + static_cast<float>(k) * 3.14159265f / 5.f;
      const float r = k % 2 ? 0.4f : 0.97f;
      s.push_back(Vec2{std::cos(a), std::sin(a) - 0.06f} * r);
    }
    return s;
  }();
  return shape;
}

bool InWheel(Vec2 p) {
  const float r = glm::length(p);
  if (r >= 0.76f && r <= 0.97f) return true;  // rim
  if (r <= 0.24f) return true;                // hub
  // Past the rim test, r is either below 0.76 or above 0.97, so this only rejects points outside
  // the wheel, where the spokes would otherwise run on.
  if (r > 0.8f) return false;
  // Three spokes: left, right and down.
  return (std::abs(p.y) <= 0.09f) || (p.y < 0.f && std::abs(p.x) <= 0.09f);
}

// A plain function: it is called sixteen times a pixel.
using Shape = bool (*)(Vec2);

// Names match exactly, case included. A new shape needs an entry here and in BuiltinNames, as
// neither is derived from the other.
Shape ShapeOf(std::string_view name) {
  if (name == "White") return [](Vec2) { return true; };
  if (name == "Circle") return [](Vec2 p) { return glm::length(p) <= 0.97f; };
  if (name == "Ring")
    return [](Vec2 p) {
      const float r = glm::length(p);
      return r >= 0.7f && r <= 0.97f;
    };
  if (name == "RoundedRect") return [](Vec2 p) { return InRoundedBox(p, Vec2{0.98f}, 0.36f); };
  if (name == "Star") return [](Vec2 p) { return InPolygon(p, StarShape()); };
  if (name == "SteeringWheel") return InWheel;
  if (name == "ArrowRight") return InArrow;
  if (name == "ArrowLeft") return [](Vec2 p) { return InArrow({-p.x, p.y}); };
  // The point is turned, not the arrow: the up arrow's tip (0, 0.9) becomes (0.9, 0), the tip of
  // InArrow's shape.
  if (name == "ArrowUp") return [](Vec2 p) { return InArrow({p.y, -p.x}); };
  if (name == "ArrowDown") return [](Vec2 p) { return InArrow({-p.y, p.x}); };
  return nullptr;
}

}  // namespace

const std::vector<std::string>& TextureLibrary::BuiltinNames() {
  static const std::vector<std::string> names = {"White",         "Circle",  "Ring",      "RoundedRect", "Star",
                                                 "SteeringWheel", "ArrowUp", "ArrowDown", "ArrowLeft",   "ArrowRight"};
  return names;
}

bool TextureLibrary::DrawBuiltin(std::string_view name, int size, TextureData& out) {
  const Shape inside = ShapeOf(name);
  if (!inside || size <= 0) return false;
  out.width = out.height = size;
  // Every pixel starts opaque white and only alpha is rewritten below, so soft edges carry no dark
  // fringe.
  out.rgba.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 255);
  // Four by four samples a pixel give the edges their soft coverage.
  constexpr int kSamples = 4;
  const float n = static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const float px = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / n * 2.f - 1.f;
          // Rows run downwards while shapes have y up, hence the flip: at size 4 the first sample
          // of row 0 lies at y = 0.9375.
          const float py = 1.f - (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / n * 2.f;
          hits += inside(Vec2{px, py}) ? 1 : 0;
        }
      // Whole-number division rounds down: 8 hits of 16 give alpha 127.
      out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4 + 3] =
          static_cast<std::uint8_t>(hits * 255 / (kSamples * kSamples));
    }
  return true;
}

bool TextureLibrary::Register(const std::string& name, int width, int height, std::vector<std::uint8_t> rgba,
                              int border) {
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    log::Error("TextureLibrary.Register: " + name + " has " + std::to_string(rgba.size()) + " bytes, not " +
               std::to_string(width) + "x" + std::to_string(height) + " RGBA pixels");
    return false;
  }
  auto t = std::make_shared<TextureData>();
  t->width = width;
  t->height = height;
  t->rgba = std::move(rgba);
  // Opposite borders may meet but not overlap: a 32 x 20 picture asked for 16 gets 10.
  t->border = std::clamp(border, 0, std::min(width, height) / 2);
  Painters().erase(name);
  Textures()[name] = std::move(t);
  return true;
}

void TextureLibrary::RegisterDrawn(const std::string& name, Painter paint) {
  // Find looks at finished textures first, so an old one left here would keep the new painter from
  // running.
  Textures().erase(name);
  Painters()[name] = std::move(paint);
}

void TextureLibrary::RegisterShape(const std::string& name, std::string_view shape, int size) {
  // The shape's name is copied into the painter, because the caller's view may be gone by the time
  // it runs.
  RegisterDrawn(name, [shape = std::string(shape), size](TextureData& out) { return DrawBuiltin(shape, size, out); });
}

std::shared_ptr<const TextureData> TextureLibrary::Find(std::string_view name) {
  auto& all = Textures();
  if (auto it = all.find(name); it != all.end()) return it->second;
  auto& painters = Painters();
  if (auto it = painters.find(name); it != painters.end()) {
    // The painter leaves the table before it runs, so a failed one is not tried again, and it may
    // itself change the table without upsetting the iterator.
    const Painter paint = std::move(it->second);
    painters.erase(it);
    auto t = std::make_shared<TextureData>();
    if (!paint || !paint(*t) || !Matches(*t)) {
      log::Error("TextureLibrary: " + std::string(name) + " could not be drawn");
      return nullptr;
    }
    ++g_drawn;
    t->border = std::clamp(t->border, 0, std::min(t->width, t->height) / 2);
    return all.emplace(std::string(name), std::move(t)).first->second;
  }
  auto t = std::make_shared<TextureData>();
  // White is the same everywhere, so a tiny picture is enough.
  if (!DrawBuiltin(name, name == "White" ? 4 : kBuiltinSize, *t)) return nullptr;
  ++g_drawn;
  // 24 pixels at size 128. DrawBuiltin sets no border, so a RoundedRect made through RegisterShape
  // stretches whole.
  if (name == "RoundedRect") t->border = kBuiltinSize * 3 / 16;  // just past the corners' curve
  all.emplace(std::string(name), t);
  return t;
}

bool TextureLibrary::Has(std::string_view name) {
  // Draws nothing, so a waiting painter counts even if it fails later.
  return Textures().count(name) > 0 || Painters().count(name) > 0 || ShapeOf(name) != nullptr;
}

void TextureLibrary::Remove(std::string_view name) {
  auto& all = Textures();
  if (auto it = all.find(name); it != all.end()) all.erase(it);
  auto& painters = Painters();
  if (auto it = painters.find(name); it != painters.end()) painters.erase(it);
}

int TextureLibrary::DrawnCount() { return g_drawn; }

}  // namespace cb

/*
 * Draws icons from point tests: small builders make shapes that tell whether a point lies inside,
 * others combine, turn or mirror them, and an icon is a stack of coloured layers of such shapes.
 * The stacks are built once into a static map, and the drawing functions hold pointers into it.
 * Asking for a sprite only registers a name and a drawing function with the texture library. When
 * that function runs, Paint turns layer hits into antialiased pixels; PaintIcon calls the same
 * painter directly.
 */
#include "scenes/game_icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "platform/ui/texture_library.h"

namespace curbside {

namespace {

using cb::Color;
using cb::Vec2;

constexpr float kPi = 3.14159265f;
// Pixels of the picture per UI unit it is shown at.
constexpr float kSharpness = 2.f;

// A shape: whether a point of the icon's square (-1..1 each way, y up) lies in it.
using Shape = std::function<bool(Vec2)>;

Shape Circle(Vec2 c, float r) {
  return [=](Vec2 p) { return glm::length(p - c) <= r; };
}
Shape Ring(Vec2 c, float r0, float r1) {
  return [=](Vec2 p) {
    const float d = glm::length(p - c);
    return d >= r0 && d <= r1;
  };
}
// A ring between angles a0 and a1 (radians, counter-clockwise from +x).
Shape Arc(Vec2 c, float r0, float r1, float a0, float a1) {
  return [=](Vec2 p) {
    const Vec2 d = p - c;
    const float r = glm::length(d);
    if (r < r0 || r > r1) return false;
    // atan2 gives -pi to pi, so the angle is raised by whole turns until it reaches a0, which lets
    // an arc run past pi. With a0 2.2 and a1 4.1, a point at -2.5 becomes 3.78 and counts. Angles
    // are only raised, so a0 must not lie below -pi.
    float a = std::atan2(d.y, d.x);
    while (a < a0) a += 2.f * kPi;
    return a <= a1;
  };
}
Shape Box(Vec2 c, Vec2 half, float radius = 0.f) {
  return [=](Vec2 p) {
    // q is measured from a box shrunk by the radius, so rounding cuts the corners and never grows
    // the box past `half`. With half 0.96 and radius 0.2, the point (0.95, 0) gives 0.19 and is
    // in, while (0.95, 0.95) gives about 0.27 and is out.
    const Vec2 q = glm::abs(p - c) - (half - Vec2{radius});
    return glm::length(glm::max(q, Vec2{0.f})) + std::min(std::max(q.x, q.y), 0.f) <= radius;
  };
}
Shape Polygon(std::vector<Vec2> pts) {
  return [pts = std::move(pts)](Vec2 p) {
    bool inside = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const Vec2 a = pts[i], b = pts[j];
      // Even-odd test: an edge crossed to the right of the point flips the answer. Comparing both
      // ends with the same strict > keeps a corner from counting twice where the outline passes
      // through it, and skips level edges, which would divide by zero.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
  };
}
// A stroke from a to b, `w` wide, with round ends.
Shape Line(Vec2 a, Vec2 b, float w) {
  return [=](Vec2 p) {
    const Vec2 ab = b - a;
    // The nearest place on the stroke, as a fraction from a to b; clamping it gives the round
    // ends. a and b must differ, or this divides zero by zero.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
    return glm::length(p - (a + ab * t)) <= w * 0.5f;
  };
}
Shape Union(std::vector<Shape> parts) {
  return [parts = std::move(parts)](Vec2 p) {
    return std::any_of(parts.begin(), parts.end(), [&](const Shape& s) { return s(p); });
  };
}
Shape Minus(Shape a, Shape b) {
  return [=](Vec2 p) { return a(p) && !b(p); };
}
Shape Turned(Shape s, float radians) {
  // The shape turns counter-clockwise because the tested point is turned the other way. For a
  // quarter turn the point (0, 0.8) is looked up at (0.8, 0), so an arrow along +x points up.
  const float c = std::cos(-radians), si = std::sin(-radians);
  return [=](Vec2 p) { return s(Vec2{p.x * c - p.y * si, p.x * si + p.y * c}); };
}
Shape Mirrored(Shape s) {
  return [=](Vec2 p) { return s(Vec2{-p.x, p.y}); };
}

// One coat of an icon. Its place in the vector is its depth: later layers cover earlier ones.
struct Layer {
  Shape shape;
  Color color;
};

const Color kW{1.f, 1.f, 1.f, 1.f};
Color Grey(float v, float a = 1.f) { return Color{v, v, v, a}; }

// An arrow along +x: a shaft and a head.
Shape Arrow(float shaft = 0.2f) {
  return Polygon(
      {{-0.8f, shaft}, {0.05f, shaft}, {0.05f, 0.6f}, {0.85f, 0.f}, {0.05f, -0.6f}, {0.05f, -shaft}, {-0.8f, -shaft}});
}

Shape Chevron() { return Union({Line({-0.3f, 0.65f}, {0.35f, 0.f}, 0.3f), Line({0.35f, 0.f}, {-0.3f, -0.65f}, 0.3f)}); }

Shape Gear(float teeth = 8) {
  return [=](Vec2 p) {
    const float r = glm::length(p), a = std::atan2(p.y, p.x);
    // The cosine peaks `teeth` times round the circle, and the rim stands out to 0.92 near each
    // peak. With eight teeth, angle 0 gives 1, a tooth, and pi/8 gives -1, a gap at 0.72.
    const float tooth = std::cos(a * teeth) > 0.2f ? 0.92f : 0.72f;
    return r <= tooth && r >= 0.3f;
  };
}

Shape Speaker() {
  return Union({Box({-0.55f, 0.f}, {0.17f, 0.25f}, 0.04f),
                Polygon({{-0.45f, 0.25f}, {0.05f, 0.62f}, {0.05f, -0.62f}, {-0.45f, -0.25f}})});
}

Shape Note() {
  // A tilted oval head, its stem and a flag.
  const Shape head = [](Vec2 p) {
    const Vec2 q = p - Vec2{-0.25f, -0.5f};
    const float c = std::cos(0.45f), s = std::sin(0.45f);
    const Vec2 r{q.x * c + q.y * s, -q.x * s + q.y * c};
    return (r.x * r.x) / 0.075f + (r.y * r.y) / 0.035f <= 1.f;
  };
  return Union({head, Box({-0.03f, 0.1f}, {0.06f, 0.6f}),
                Polygon({{-0.09f, 0.7f}, {0.5f, 0.45f}, {0.5f, 0.22f}, {-0.09f, 0.44f}})});
}

Shape Padlock(bool open) {
  const Shape body = Box({0.f, -0.3f}, {0.55f, 0.42f}, 0.12f);
  const Shape keyhole = Union({Circle({0.f, -0.22f}, 0.12f), Box({0.f, -0.42f}, {0.05f, 0.14f})});
  const Shape shackle = open ? Union({Arc({0.32f, 0.3f}, 0.26f, 0.4f, 0.f, kPi), Box({0.66f, 0.28f}, {0.07f, 0.1f})})
                             : Union({Arc({0.f, 0.18f}, 0.26f, 0.4f, 0.f, kPi), Box({-0.33f, 0.12f}, {0.07f, 0.1f}),
                                      Box({0.33f, 0.12f}, {0.07f, 0.1f})});
  return Union({Minus(body, keyhole), shackle});
}

// A pedal seen from the driver's seat: a rounded plate, wider at the top, with ridges.
std::vector<Layer> Pedal(float width) {
  const Shape plate = Polygon({{-width, 0.9f}, {width, 0.9f}, {width * 0.8f, -0.9f}, {-width * 0.8f, -0.9f}});
  std::vector<Layer> l = {{plate, kW}};
  for (int i = 0; i < 5; ++i) {
    // Ridges lie at 0.6, 0.3, 0, -0.3 and -0.6. Their half-width, 0.72 of `width`, stays inside
    // the plate even at its foot, which narrows to 0.8.
    const float y = 0.6f - 0.3f * static_cast<float>(i);
    l.push_back({Box({0.f, y}, {width * 0.72f, 0.045f}, 0.04f), Grey(0.62f)});
  }
  return l;
}

std::vector<Layer> Wheel() {
  return {{Union({Ring({0.f, 0.f}, 0.74f, 0.96f), Circle({0.f, 0.f}, 0.22f), Box({0.f, 0.05f}, {0.78f, 0.08f}),
                  Box({0.f, -0.45f}, {0.08f, 0.45f})}),
           kW},
          {Ring({0.f, 0.f}, 0.8f, 0.9f), Grey(0.78f)},
          {Circle({0.f, 0.f}, 0.1f), Grey(0.6f)}};
}

// A blue road sign with a white arrow.
std::vector<Layer> Sign(Shape arrow) {
  // The blue plate leaves a white border 0.1 wide. The arrow shares the same square and must stay
  // within 0.86 to keep off that border; the tip of Arrow reaches 0.85.
  return {{Box({0.f, 0.f}, {0.96f, 0.96f}, 0.2f), kW},
          {Box({0.f, 0.f}, {0.86f, 0.86f}, 0.14f), Color{0.13f, 0.38f, 0.78f, 1.f}},
          {arrow, kW}};
}

Shape UTurn() {
  return Union({Arc({0.f, 0.1f}, 0.22f, 0.48f, 0.f, kPi), Box({0.35f, -0.25f}, {0.13f, 0.35f}),
                Polygon({{-0.65f, 0.1f}, {-0.05f, 0.1f}, {-0.35f, -0.55f}})});
}

std::map<std::string, std::vector<Layer>> MakeIcons() {
  std::map<std::string, std::vector<Layer>> m;
  m["gas"] = Pedal(0.42f);
  m["brake"] = Pedal(0.62f);
  m["left"] = {{Mirrored(Chevron()), kW}};
  m["right"] = {{Chevron(), kW}};
  // The handbrake: a circle in brackets with a mark in it.
  m["handbrake"] = {{Union({Ring({0.f, 0.f}, 0.42f, 0.56f), Arc({0.f, 0.f}, 0.72f, 0.86f, 2.2f, 4.1f),
                            Arc({0.f, 0.f}, 0.72f, 0.86f, -0.94f, 0.94f), Box({0.f, 0.08f}, {0.07f, 0.2f}),
                            Circle({0.f, -0.22f}, 0.08f)}),
                     kW}};
  m["boost"] = {
      {Polygon({{0.15f, 0.95f}, {-0.55f, -0.05f}, {-0.05f, -0.05f}, {-0.2f, -0.95f}, {0.55f, 0.15f}, {0.05f, 0.15f}}),
       kW}};
  m["pause"] = {{Union({Box({-0.3f, 0.f}, {0.14f, 0.6f}, 0.05f), Box({0.3f, 0.f}, {0.14f, 0.6f}, 0.05f)}), kW}};
  m["camera"] = {{Minus(Union({Box({0.f, -0.1f}, {0.85f, 0.55f}, 0.15f), Box({-0.2f, 0.5f}, {0.3f, 0.12f}, 0.05f)}),
                        Ring({0.f, -0.1f}, 0.22f, 0.4f)),
                  kW}};
  m["settings"] = {{Gear(), kW}};
  m["sound_on"] = {
      {Union({Speaker(), Arc({0.05f, 0.f}, 0.3f, 0.42f, -0.8f, 0.8f), Arc({0.05f, 0.f}, 0.55f, 0.67f, -0.85f, 0.85f)}),
       kW}};
  m["sound_off"] = {
      {Union({Speaker(), Line({0.3f, 0.3f}, {0.85f, -0.3f}, 0.14f), Line({0.3f, -0.3f}, {0.85f, 0.3f}, 0.14f)}), kW}};
  m["music_on"] = {{Note(), kW}};
  // The slash is cut 0.3 wide but painted 0.14 wide, so a clear gap of 0.08 on each side keeps it
  // apart from the note.
  m["music_off"] = {{Minus(Note(), Line({-0.9f, 0.9f}, {0.9f, -0.9f}, 0.3f)), kW},
                    {Line({-0.8f, 0.8f}, {0.8f, -0.8f}, 0.14f), kW}};
  m["lock"] = {{Padlock(false), kW}};
  m["unlock"] = {{Padlock(true), kW}};
  // The coin keeps its own gold: a rim, a face a shade lighter, a raised mark.
  m["coin"] = {{Circle({0.f, 0.f}, 0.95f), Color{0.72f, 0.46f, 0.05f, 1.f}},
               {Circle({0.f, 0.f}, 0.8f), Color{1.f, 0.8f, 0.2f, 1.f}},
               {Ring({0.f, 0.f}, 0.62f, 0.7f), Color{0.9f, 0.62f, 0.1f, 1.f}},
               {Box({0.f, 0.f}, {0.11f, 0.38f}, 0.06f), Color{0.86f, 0.56f, 0.08f, 1.f}}};
  m["star"] = {{[](Vec2 p) {
                  std::vector<Vec2> s;
                  for (int k = 0; k < 10; ++k) {
                    // Ten corners 36 degrees apart, starting at the top: even ones are tips at
                    // 0.97, odd ones notches at 0.42.
                    const float a = kPi * 0.5f + static_cast<float>(k) * kPi / 5.f;
                    s.push_back(Vec2{std::cos(a), std::sin(a) - 0.06f} * (k % 2 ? 0.42f : 0.97f));
                  }
                  return Polygon(s)(p);
                },
                kW}};
  m["video"] = {
      {Minus(Box({0.f, 0.05f}, {0.9f, 0.65f}, 0.12f), Polygon({{-0.22f, 0.38f}, {0.36f, 0.05f}, {-0.22f, -0.28f}})),
       kW}};
  m["check"] = {
      {Union({Line({-0.6f, 0.f}, {-0.15f, -0.45f}, 0.26f), Line({-0.15f, -0.45f}, {0.65f, 0.5f}, 0.26f)}), kW}};
  m["home"] = {
      {Minus(Union({Polygon({{-0.85f, 0.05f}, {0.f, 0.85f}, {0.85f, 0.05f}}), Box({0.f, -0.35f}, {0.6f, 0.45f})}),
             Box({0.f, -0.5f}, {0.16f, 0.3f})),
       kW}};
  m["retry"] = {{Union({Arc({0.f, 0.f}, 0.45f, 0.65f, 0.6f, 2.f * kPi - 0.1f),
                        Polygon({{0.2f, 0.25f}, {0.9f, 0.3f}, {0.6f, 0.85f}})}),
                 kW}};
  m["next"] = {{Arrow(), kW}};
  m["back"] = {{Mirrored(Arrow()), kW}};
  m["close"] = {{Union({Line({-0.5f, 0.5f}, {0.5f, -0.5f}, 0.24f), Line({-0.5f, -0.5f}, {0.5f, 0.5f}, 0.24f)}), kW}};
  m["wheel"] = Wheel();
  m["play"] = {{Polygon({{-0.45f, 0.7f}, {0.7f, 0.f}, {-0.45f, -0.7f}}), kW}};
  // Both steering buttons side by side.
  const Shape chevron = Chevron(), back = Mirrored(Chevron());
  // Scaling the point up by 1.6 shrinks the shape by as much. The right tip, at 0.35 in Chevron,
  // lands at 0.45 + 0.35 / 1.6, about 0.67.
  m["arrows"] = {{[=](Vec2 p) {
                    return back(Vec2{p.x + 0.45f, p.y} * 1.6f) || chevron(Vec2{p.x - 0.45f, p.y} * 1.6f);
                  },
                  kW}};
  // A phone leaning to one side, with the tilt marked.
  m["tilt"] = {{Minus(Turned(Box({0.f, -0.05f}, {0.32f, 0.62f}, 0.09f), -0.45f),
                      Turned(Box({0.f, -0.05f}, {0.23f, 0.47f}), -0.45f)),
                kW},
               {Arc({0.f, -0.9f}, 1.05f, 1.17f, 1.15f, 2.0f), kW}};
  m["plus"] = {{Union({Box({0.f, 0.f}, {0.55f, 0.13f}, 0.06f), Box({0.f, 0.f}, {0.13f, 0.55f}, 0.06f)}), kW}};
  m["arrowStraight"] = Sign(Turned(Arrow(0.18f), kPi * 0.5f));
  m["arrowLeft"] = Sign(Mirrored(Arrow(0.18f)));
  m["arrowRight"] = Sign(Arrow(0.18f));
  m["arrowUTurn"] = Sign(UTurn());
  // A phone turning from upright to wide.
  m["rotate_phone"] = {
      {Minus(Turned(Box({0.f, 0.f}, {0.3f, 0.55f}, 0.08f), -0.5f), Turned(Box({0.f, 0.f}, {0.22f, 0.42f}), -0.5f)), kW},
      {Arc({0.f, 0.f}, 0.78f, 0.9f, 0.3f, 1.3f), kW},
      {Polygon({{0.05f, 0.98f}, {0.3f, 0.72f}, {0.35f, 1.f}}), kW},
      {Arc({0.f, 0.f}, 0.78f, 0.9f, 3.44f, 4.44f), kW},
      {Polygon({{-0.05f, -0.98f}, {-0.3f, -0.72f}, {-0.35f, -1.f}}), kW}};
  m["trophy"] = {
      {Union({Polygon({{-0.55f, 0.8f}, {0.55f, 0.8f}, {0.4f, 0.1f}, {0.12f, -0.1f}, {-0.12f, -0.1f}, {-0.4f, 0.1f}}),
              Arc({-0.55f, 0.45f}, 0.18f, 0.3f, kPi * 0.5f, kPi * 1.6f),
              Arc({0.55f, 0.45f}, 0.18f, 0.3f, -kPi * 0.6f, kPi * 0.5f), Box({0.f, -0.35f}, {0.1f, 0.3f}),
              Box({0.f, -0.75f}, {0.45f, 0.12f}, 0.04f)}),
       kW}};
  m["share"] = {{Union({Circle({0.5f, 0.55f}, 0.22f), Circle({-0.5f, 0.f}, 0.22f), Circle({0.5f, -0.55f}, 0.22f),
                        Line({-0.5f, 0.f}, {0.5f, 0.55f}, 0.12f), Line({-0.5f, 0.f}, {0.5f, -0.55f}, 0.12f)}),
                 kW}};
  // The box cut from the bay is narrower by 0.1 a side and sits 0.08 higher, so it breaks through
  // the top and leaves a U.
  m["logo"] = {
      {Box({0.f, 0.f}, {0.95f, 0.95f}, 0.3f), Color{0.15f, 0.19f, 0.3f, 1.f}},
      // A parking bay and a P over it.
      {Minus(Box({0.f, -0.2f}, {0.62f, 0.55f}), Box({0.f, -0.12f}, {0.52f, 0.55f})), Color{0.99f, 0.78f, 0.17f, 1.f}},
      {Union({Box({-0.18f, 0.f}, {0.1f, 0.46f}), Arc({0.f, 0.2f}, 0.1f, 0.26f, -kPi * 0.5f, kPi * 0.5f),
              Box({-0.09f, 0.38f}, {0.09f, 0.08f}), Box({-0.09f, 0.02f}, {0.09f, 0.08f})}),
       kW}};
  return m;
}

// Built on first use and not changed afterwards, so pointers to its layer vectors stay valid for
// the drawing functions that capture them.
const std::map<std::string, std::vector<Layer>>& Icons() {
  static const auto icons = MakeIcons();
  return icons;
}

// Which layers hold the point, one bit each.
std::uint64_t Hits(const std::vector<Layer>& layers, Vec2 p) {
  std::uint64_t bits = 0;
  // Bit i stands for layer i, so hits on layers 0 and 2 give 5. A layer with an empty shape is
  // never hit.
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (layers[i].shape && layers[i].shape(p)) bits |= std::uint64_t{1} << i;
  return bits;
}

// Paints layers back to front, four by four samples a pixel; straight alpha out. A pixel whose
// corners and centre all meet the same layers is taken as lying wholly inside or outside each
// (the shapes have no parts thinner than half a pixel at the sizes they are drawn), so only
// the pixels an edge crosses are sampled sixteen times: most of an icon is flat colour.
bool Paint(const std::vector<Layer>& layers, int w, int h, cb::TextureData& out, bool sampleEveryPixel) {
  // More than 64 layers would not fit the bit mask that Hits returns. Leaving here keeps `out` as
  // it was.
  if (w <= 0 || h <= 0 || layers.size() > 64) return false;
  out.width = w;
  out.height = h;
  out.border = 0;
  out.rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
  constexpr int kSamples = 4;
  // The icon's square, centred on the shorter side: a point of the picture, in pixels, there.
  const float side = static_cast<float>(std::min(w, h));
  // Pixel rows run down while the icon's y runs up, hence the swapped subtraction. In a picture of
  // 200 x 100 the left edge maps to x = -2 and the top to y = 1, so the icon keeps its proportions
  // in the middle.
  auto at = [&](float px, float py) {
    return Vec2{(px - static_cast<float>(w) * 0.5f) / side * 2.f, (static_cast<float>(h) * 0.5f - py) / side * 2.f};
  };
  auto colourOf = [&](std::uint64_t bits) {
    Color c{0.f, 0.f, 0.f, 0.f};
    for (std::size_t i = 0; i < layers.size(); ++i)
      if (bits & (std::uint64_t{1} << i)) {
        const Color& l = layers[i].color;
        const float k = l.a;
        // Each layer is laid over what is below it, with the result kept premultiplied:
        // half-transparent white over opaque black gives 0.5 grey with alpha 1, and an opaque
        // layer replaces all before it.
        c = Color{l.r * k + c.r * (1.f - k), l.g * k + c.g * (1.f - k), l.b * k + c.b * (1.f - k), k + c.a * (1.f - k)};
      }
    return c;
  };
  // The hits at the pixel corners of the row above and the row below the pixels being painted.
  const std::size_t across = static_cast<std::size_t>(w) + 1;
  // A row of w pixels has w + 1 corners. Neighbouring pixels share them, so two rows are enough
  // and each corner is tested once.
  std::vector<std::uint64_t> above(across), below(across);
  for (std::size_t x = 0; x < across; ++x) above[x] = Hits(layers, at(static_cast<float>(x), 0.f));
  for (int y = 0; y < h; ++y) {
    for (std::size_t x = 0; x < across; ++x)
      below[x] = Hits(layers, at(static_cast<float>(x), static_cast<float>(y + 1)));
    for (int x = 0; x < w; ++x) {
      const std::size_t i = static_cast<std::size_t>(x);
      const std::uint64_t corner = above[i];
      // The corners are already known, so the centre is tested only when all four agree.
      const bool flat = !sampleEveryPixel && above[i + 1] == corner && below[i] == corner && below[i + 1] == corner &&
                        Hits(layers, at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)) == corner;
      const Color flatColour = flat ? colourOf(corner) : Color{};
      // A flat pixel's colour is summed sixteen times too, so it rounds to the very bytes the
      // sixteen samples would have given.
      float r = 0.f, g = 0.f, b = 0.f, a = 0.f;  // premultiplied while summing
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const Color c =
              flat ? flatColour
                   : colourOf(Hits(layers, at(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples,
                                              static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples)));
          r += c.r;
          g += c.g;
          b += c.b;
          a += c.a;
        }
      const float n = kSamples * kSamples;
      std::uint8_t* o =
          &out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
      // Dividing r by a below undoes the premultiplying, so an edge keeps its full colour and only
      // alpha fades. With 8 of 16 samples on opaque white, r and a are both 8: colour 255, alpha
      // 0.5, stored as 128. Where nothing is hit, a is zero and the colour bytes keep their zeros.
      const float alpha = a / n;
      auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
      if (alpha > 0.f) {
        o[0] = byte(r / a);
        o[1] = byte(g / a);
        o[2] = byte(b / a);
      }
      o[3] = byte(alpha);
    }
    // This row's lower corners are the next row's upper ones.
    above.swap(below);
  }
  return true;
}

}  // namespace

const std::vector<std::string>& GameIconNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& [name, layers] : Icons()) n.push_back(name);
    return n;
  }();
  return names;
}

std::string IconSprite(const std::string& icon, cb::Vec2 size) {
  auto it = Icons().find(icon);
  if (it == Icons().end()) return icon;
  // At least 8 pixels a side, so a zero or tiny size still gives a picture.
  const int w = std::max(8, static_cast<int>(std::lround(size.x * kSharpness)));
  const int h = std::max(8, static_cast<int>(std::lround(size.y * kSharpness)));
  // The pixel size is part of the name, so each size gets its own picture: "gas" at 40 x 40 units
  // becomes "icon_gas_80x80". Sizes that round to the same pixels share one.
  const std::string name = "icon_" + icon + "_" + std::to_string(w) + "x" + std::to_string(h);
  if (!cb::TextureLibrary::Has(name)) {
    // The drawing function can run after this call returns, so it holds a pointer into the static
    // map and copies of w and h.
    const std::vector<Layer>* layers = &it->second;
    cb::TextureLibrary::RegisterDrawn(
        name, [layers, w, h](cb::TextureData& out) { return Paint(*layers, w, h, out, false); });
  }
  return name;
}

// An unknown icon, or a size of zero or less, returns false with `out` untouched.
bool PaintIcon(const std::string& icon, int w, int h, cb::TextureData& out, bool sampleEveryPixel) {
  auto it = Icons().find(icon);
  return it != Icons().end() && Paint(it->second, w, h, out, sampleEveryPixel);
}

// These names carry no size, so the pixel size is fixed here: 128 square for the signs, 512 for
// the wheel. at() throws if MakeIcons lacks one of the icons.
void RegisterNamedIcons() {
  for (const char* sign : {"arrowStraight", "arrowLeft", "arrowRight", "arrowUTurn"}) {
    const std::vector<Layer>* layers = &Icons().at(sign);
    cb::TextureLibrary::RegisterDrawn(sign,
                                      [layers](cb::TextureData& out) { return Paint(*layers, 128, 128, out, false); });
  }
  const std::vector<Layer>* wheel = &Icons().at("wheel");
  cb::TextureLibrary::RegisterDrawn("steering_wheel",
                                    [wheel](cb::TextureData& out) { return Paint(*wheel, 512, 512, out, false); });
}

}  // namespace curbside

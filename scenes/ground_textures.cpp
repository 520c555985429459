#include "scenes/ground_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace curbside {

namespace {

// A repeatable hash of a lattice point to 0..1.
float Hash(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

// Smooth value noise that wraps every `period` lattice cells, so the texture tiles without a seam.
float Noise(float x, float y, int period, int seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  const float sx = fx * fx * (3.f - 2.f * fx), sy = fy * fy * (3.f - 2.f * fy);
  auto at = [&](int i, int j) {
    return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
  };
  const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Octaves of noise over a tile of `size` texels: `cells` lattice cells across at the coarsest.
float Fractal(int px, int py, int size, int cells, int octaves, int seed) {
  float sum = 0.f, weight = 0.f, amplitude = 1.f;
  for (int o = 0; o < octaves; ++o) {
    const int period = cells << o;
    const float scale = static_cast<float>(period) / static_cast<float>(size);
    sum += amplitude * Noise(static_cast<float>(px) * scale, static_cast<float>(py) * scale, period, seed + o * 17);
    weight += amplitude;
    amplitude *= 0.5f;
  }
  return sum / weight;
}

class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 255) {}
  void Set(int x, int y, cb::Vec3 c, float a = 1.f) {
    std::uint8_t* p =
        &px_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4];
    const cb::Vec3 k = glm::clamp(c, 0.f, 1.f) * 255.f;
    p[0] = static_cast<std::uint8_t>(k.x + 0.5f);
    p[1] = static_cast<std::uint8_t>(k.y + 0.5f);
    p[2] = static_cast<std::uint8_t>(k.z + 0.5f);
    p[3] = static_cast<std::uint8_t>(std::clamp(a, 0.f, 1.f) * 255.f + 0.5f);
  }
  std::vector<std::uint8_t> TakePixels() { return std::move(px_); }
  int w() const { return w_; }
  int h() const { return h_; }

 private:
  int w_, h_;
  std::vector<std::uint8_t> px_;
};

// A texture whose pixels are painted the first time the renderer asks for them: a headless run
// never pays for them, a windowed one only for what it shows.
template <class Paint>
std::shared_ptr<const cb::Texture> Drawn(int w, int h, Paint paint) {
  return std::make_shared<const cb::Texture>(w, h, [w, h, paint] {
    Canvas c(w, h);
    paint(c);
    return c.TakePixels();
  });
}

std::shared_ptr<const cb::Texture> Asphalt() {
  return Drawn(256, 256, [](Canvas& c) {
    for (int y = 0; y < c.h(); ++y)
      for (int x = 0; x < c.w(); ++x) {
        const float grain = Hash(x, y, 3) - 0.5f;            // the stones
        const float patches = Fractal(x, y, 256, 4, 4, 11);  // worn and patched areas
        const float cracks = std::abs(Fractal(x, y, 256, 8, 3, 29) - 0.5f) < 0.012f ? -0.12f : 0.f;
        const float v = 0.86f + grain * 0.16f + (patches - 0.5f) * 0.22f + cracks;
        c.Set(x, y, cb::Vec3{v, v, v * 1.02f});
      }
  });
}

std::shared_ptr<const cb::Texture> Grass() {
  return Drawn(256, 256, [](Canvas& c) {
    for (int y = 0; y < c.h(); ++y)
      for (int x = 0; x < c.w(); ++x) {
        const float clumps = Fractal(x, y, 256, 6, 3, 41);
        const float blades = Hash(x, y, 43);
        const float dry = Fractal(x, y, 256, 3, 2, 47);
        const float v = 0.78f + (clumps - 0.5f) * 0.35f + (blades - 0.5f) * 0.16f;
        // Drier patches lean yellow, lush ones blue-green.
        const float yellow = std::max(0.f, dry - 0.55f) * 0.6f;
        c.Set(x, y, cb::Vec3{v * (1.f + yellow), v, v * (1.f - yellow * 0.8f)});
      }
  });
}

std::shared_ptr<const cb::Texture> Concrete() {
  return Drawn(256, 256, [](Canvas& c) {
    for (int y = 0; y < c.h(); ++y)
      for (int x = 0; x < c.w(); ++x) {
        const float n = Fractal(x, y, 256, 4, 4, 61);
        const float grain = Hash(x, y, 67) - 0.5f;
        float v = 0.9f + (n - 0.5f) * 0.16f + grain * 0.06f;
        if (x < 2 || y < 2) v *= 0.7f;  // the joints between slabs
        c.Set(x, y, cb::Vec3{v, v * 0.99f, v * 0.96f});
      }
  });
}

std::shared_ptr<const cb::Texture> Kerb() {
  return Drawn(64, 16, [](Canvas& c) {
    for (int y = 0; y < c.h(); ++y)
      for (int x = 0; x < c.w(); ++x) {
        const float n = (Hash(x, y, 71) - 0.5f) * 0.06f;
        const cb::Vec3 red{0.78f + n, 0.12f + n, 0.1f + n}, white{0.94f + n, 0.94f + n, 0.92f + n};
        c.Set(x, y, x < c.w() / 2 ? red : white);
      }
  });
}

std::shared_ptr<const cb::Texture> Paint() {
  return Drawn(128, 128, [](Canvas& c) {
    for (int y = 0; y < c.h(); ++y)
      for (int x = 0; x < c.w(); ++x) {
        const float wear = Fractal(x, y, 128, 4, 3, 83);
        const float v = 0.97f - std::max(0.f, wear - 0.6f) * 0.9f - Hash(x, y, 89) * 0.05f;
        c.Set(x, y, cb::Vec3{v});
      }
  });
}

// One bay of a building's wall (3 m wide, one floor high): rendered plaster round a window
// with a frame and a sill. The glass is dark and a little blue; the material tints the wall.
std::shared_ptr<const cb::Texture> Facade() {
  return Drawn(128, 128, [](Canvas& c) {
    for (int y = 0; y < c.h(); ++y)
      for (int x = 0; x < c.w(); ++x) {
        const float u = (static_cast<float>(x) + 0.5f) / 128.f, v = 1.f - (static_cast<float>(y) + 0.5f) / 128.f;
        const float n = (Hash(x, y, 101) - 0.5f) * 0.05f + (Fractal(x, y, 128, 4, 2, 103) - 0.5f) * 0.08f;
        cb::Vec3 colour{0.93f + n};
        const bool window = u > 0.22f && u < 0.78f && v > 0.3f && v < 0.82f;
        const bool frame = u > 0.19f && u < 0.81f && v > 0.27f && v < 0.85f;
        const bool sill = u > 0.16f && u < 0.84f && v > 0.24f && v < 0.29f;
        if (window) {
          const float sky = 0.1f + 0.25f * v;  // the sky's reflection, lighter at the top
          colour = (u > 0.49f && u < 0.51f) ? cb::Vec3{0.85f} : cb::Vec3{sky * 0.8f, sky * 0.9f, sky * 1.3f};
        } else if (frame || sill) {
          colour = cb::Vec3{0.98f};
        } else if (v < 0.04f) {
          colour *= 0.82f;  // the line between floors
        }
        c.Set(x, y, colour);
      }
  });
}

// The bay's markings over its whole floor, transparent where the coloured fill shows through:
// hatching across the closed end and a large "P" read from the open end. The texture's first
// coordinate runs along the bay (1 at the closed end), the second across it (0 at its left),
// as the "Plane" mesh lays them.
std::shared_ptr<const cb::Texture> BayMarkings() {
  return Drawn(512, 256, [](Canvas& c) {
    auto inP = [](float across, float along) {
      const float x = (across - 0.5f) / 0.36f, y = (along - 0.45f) / 0.26f;  // -1..1 over the letter's box
      if (x < -1.f || x > 1.f || y < -1.f || y > 1.f) return false;
      const bool stem = x > -0.8f && x < -0.38f;
      // The bowl: a ring round (0.05, 0.45), its left side open into the stem.
      const float bx = (x - 0.02f) / 0.78f, by = (y - 0.45f) / 0.55f;
      const float r = std::sqrt(bx * bx + by * by);
      const bool bowl = r < 1.f && r > 0.52f && x > -0.5f;
      const bool bars = ((y > 0.45f + 0.55f * 0.52f && y < 1.f) || (y > -0.1f && y < 0.45f - 0.55f * 0.52f)) &&
                        x > -0.8f && x < 0.02f;
      return stem || bowl || bars;
    };
    for (int y = 0; y < c.h(); ++y)
      for (int x = 0; x < c.w(); ++x) {
        const float along = (static_cast<float>(x) + 0.5f) / static_cast<float>(c.w());
        const float across = (static_cast<float>(y) + 0.5f) / static_cast<float>(c.h());
        const float wear = 0.96f - Hash(x, y, 97) * 0.06f;
        const bool hatch = along > 0.84f && along < 0.985f &&
                           std::fmod((across * 2.2f + along * 6.5f) * 3.f, 1.f) < 0.4f && across > 0.05f &&
                           across < 0.95f;
        if (hatch || inP(across, along))
          c.Set(x, y, cb::Vec3{wear}, 1.f);
        else
          c.Set(x, y, cb::Vec3{1.f}, 0.f);
      }
  });
}

}  // namespace

const GroundTextures& Ground() {
  static const GroundTextures textures{Asphalt(), Grass(), Concrete(), Kerb(), Paint(), Facade(), BayMarkings()};
  return textures;
}

}  // namespace curbside

#include "app/app_icon.h"

#include <algorithm>
#include <cmath>

namespace curbside {

namespace {

// The picture in units of its width, (0, 0) at the top left.
struct Rgba {
  float r, g, b, a;
};

bool InRect(float x, float y, float x0, float y0, float x1, float y1) { return x >= x0 && x < x1 && y >= y0 && y < y1; }

bool InCircle(float x, float y, float cx, float cy, float r) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r;
}

bool InRoundedSquare(float x, float y, float inset, float radius) {
  const float lo = inset + radius, hi = 1.f - inset - radius;
  const float nx = std::clamp(x, lo, hi), ny = std::clamp(y, lo, hi);
  return InCircle(x, y, nx, ny, radius);
}

// The letter: a stem and a round bowl with its counter cut out.
bool InLetter(float x, float y) {
  const bool stem = InRect(x, y, 0.30f, 0.15f, 0.45f, 0.72f);
  const bool bowl = InRect(x, y, 0.30f, 0.15f, 0.52f, 0.57f) || (x >= 0.52f && InCircle(x, y, 0.52f, 0.36f, 0.21f));
  const bool counter = InRect(x, y, 0.45f, 0.28f, 0.52f, 0.44f) || (x >= 0.52f && InCircle(x, y, 0.52f, 0.36f, 0.08f));
  return stem || (bowl && !counter);
}

Rgba Sample(float x, float y) {
  if (!InRoundedSquare(x, y, 0.03f, 0.19f)) return {0, 0, 0, 0};
  // The kerb along the bottom, its stripes leaning like a painted edge seen at an angle.
  if (y >= 0.79f && y < 0.90f && x >= 0.10f && x < 0.90f) {
    const int stripe = static_cast<int>(std::floor((x + (y - 0.79f) * 0.8f) / 0.1f));
    return stripe % 2 == 0 ? Rgba{0.86f, 0.20f, 0.18f, 1} : Rgba{0.97f, 0.97f, 0.95f, 1};
  }
  if (InLetter(x, y)) return {1, 1, 1, 1};
  // Blue, lighter at the top.
  const float t = std::clamp(y, 0.f, 1.f);
  return {0.16f - 0.06f * t, 0.52f - 0.16f * t, 0.93f - 0.22f * t, 1};
}

}  // namespace

cb::Bitmap DrawAppIcon(int size) {
  cb::Bitmap bitmap;
  if (size <= 0) return bitmap;
  bitmap.width = bitmap.height = size;
  bitmap.rgba.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
  // Each pixel is the average of a 4x4 grid of samples, colours weighted by their cover.
  constexpr int kGrid = 4;
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kGrid; ++sy) {
        for (int sx = 0; sx < kGrid; ++sx) {
          const Rgba c =
              Sample((static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kGrid) / static_cast<float>(size),
                     (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kGrid) / static_cast<float>(size));
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      }
      const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
      std::uint8_t* out =
          &bitmap.rgba[(static_cast<std::size_t>(py) * static_cast<std::size_t>(size) + static_cast<std::size_t>(px)) *
                       4];
      out[0] = a > 0 ? byte(r / a) : 0;
      out[1] = a > 0 ? byte(g / a) : 0;
      out[2] = a > 0 ? byte(b / a) : 0;
      out[3] = byte(a / (kGrid * kGrid));
    }
  }
  return bitmap;
}

}  // namespace curbside

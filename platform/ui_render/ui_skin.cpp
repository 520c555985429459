#include "platform/ui_render/ui_skin.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/math.h"

namespace cb {

namespace {

float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}

// Signed distance (pixels) from a rounded box of half size `half` and corner radius `r`.
float RoundedBox(Vec2 p, Vec2 half, float r) {
  const Vec2 q = glm::abs(p) - (half - Vec2{r});
  return glm::length(glm::max(q, Vec2{0.f})) + std::min(std::max(q.x, q.y), 0.f) - r;
}

struct Pixel {
  float v = 0.f;  // brightness (the tint multiplies it)
  float a = 0.f;
};

// Paints over: `top` over `under`, straight alpha.
Pixel Over(Pixel top, Pixel under) {
  const float a = top.a + under.a * (1.f - top.a);
  if (a <= 0.f) return {};
  return Pixel{(top.v * top.a + under.v * under.a * (1.f - top.a)) / a, a};
}

template <class Shade>
void Fill(TextureData& out, int w, int h, int border, Shade shade) {
  out.width = w;
  out.height = h;
  out.border = border;
  out.rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Pixel centres, y down from the top, origin in the middle.
      const Vec2 p{static_cast<float>(x) + 0.5f - static_cast<float>(w) * 0.5f,
                   static_cast<float>(y) + 0.5f - static_cast<float>(h) * 0.5f};
      const Pixel px = shade(p, static_cast<float>(y) / static_cast<float>(h - 1));
      const auto v = static_cast<std::uint8_t>(std::lround(std::clamp(px.v, 0.f, 1.f) * 255.f));
      std::uint8_t* o =
          &out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
      o[0] = o[1] = o[2] = v;
      o[3] = static_cast<std::uint8_t>(std::lround(std::clamp(px.a, 0.f, 1.f) * 255.f));
    }
}

// A button face over its shadow: `d` the distance from the face, `dShadow` from the shadow's box.
Pixel ButtonPixel(float d, float dShadow, float u) {
  const Pixel shadow{0.f, 0.38f * (1.f - Smooth(-3.f, 5.f, dShadow))};
  const float cover = 1.f - Smooth(-0.75f, 0.75f, d);
  if (cover <= 0.f) return shadow;
  // Lit from above: bright at the top, a third darker at the foot, a thin sheen just inside the top.
  float v = 1.f - 0.24f * u;
  const float rim = Smooth(-3.2f, -1.8f, d);  // 0 inside, 1 on the outline
  v = v * (1.f - rim) + 0.52f * rim;
  return Over(Pixel{v, cover}, shadow);
}

void PaintButton(TextureData& out) {
  constexpr int kSize = 96;
  constexpr float kRadius = 22.f;
  const Vec2 half{kSize * 0.5f - 3.f, kSize * 0.5f - 6.f};
  Fill(out, kSize, kSize, 32, [&](Vec2 p, float) {
    const Vec2 face = p - Vec2{0.f, -2.f};  // the face sits a little high, its shadow low
    const float u = std::clamp((face.y + half.y) / (2.f * half.y), 0.f, 1.f);
    return ButtonPixel(RoundedBox(face, half, kRadius), RoundedBox(p - Vec2{0.f, 3.f}, half, kRadius), u);
  });
}

void PaintRound(TextureData& out) {
  constexpr int kSize = 128;
  const float r = kSize * 0.5f - 7.f;
  Fill(out, kSize, kSize, 0, [&](Vec2 p, float) {
    const Vec2 face = p - Vec2{0.f, -2.f};
    const float u = std::clamp((face.y + r) / (2.f * r), 0.f, 1.f);
    return ButtonPixel(glm::length(face) - r, glm::length(p - Vec2{0.f, 4.f}) - r, u);
  });
}

void PaintPanel(TextureData& out) {
  constexpr int kSize = 112;
  constexpr float kRadius = 24.f;
  const Vec2 half{kSize * 0.5f - 12.f};
  Fill(out, kSize, kSize, 44, [&](Vec2 p, float) {
    const float d = RoundedBox(p, half, kRadius);
    const Pixel shadow{0.f, 0.45f * (1.f - Smooth(-6.f, 11.f, RoundedBox(p - Vec2{0.f, 4.f}, half, kRadius)))};
    const float cover = 1.f - Smooth(-0.75f, 0.75f, d);
    if (cover <= 0.f) return shadow;
    // A lighter rim catches the light; the face itself stays the palette's colour.
    const float rim = Smooth(-2.6f, -1.4f, d);
    return Over(Pixel{0.9f + 0.1f * rim, cover}, shadow);
  });
}

void PaintSlot(TextureData& out) {
  constexpr int kSize = 48;
  const Vec2 half{kSize * 0.5f - 2.f};
  Fill(out, kSize, kSize, 18, [&](Vec2 p, float) {
    const float d = RoundedBox(p, half, 14.f);
    const float cover = 1.f - Smooth(-0.75f, 0.75f, d);
    // Recessed: darker at the top edge, where the lip shades it.
    const float v = 0.75f + 0.25f * Smooth(-half.y, half.y, p.y);
    return Pixel{v, cover};
  });
}

}  // namespace

bool UiSkin::Paint(const char* name, TextureData& out) {
  if (std::strcmp(name, kButton) == 0) return PaintButton(out), true;
  if (std::strcmp(name, kRound) == 0) return PaintRound(out), true;
  if (std::strcmp(name, kPanel) == 0) return PaintPanel(out), true;
  if (std::strcmp(name, kSlot) == 0) return PaintSlot(out), true;
  return false;
}

void UiSkin::Register() {
  for (const char* name : {kButton, kRound, kPanel, kSlot})
    if (!TextureLibrary::Has(name))
      TextureLibrary::RegisterDrawn(name, [name](TextureData& out) { return Paint(name, out); });
}

}  // namespace cb

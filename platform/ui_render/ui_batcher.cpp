/*
 * Turns a laid-out UI into coloured, textured triangles grouped into batches by atlas page. Build
 * walks the layout's nodes in order and, for the visible ones, sets clip_, push_ and a Look before
 * calling DrawImage, Quad or DrawText. These work out positions, texture coordinates and packed
 * colours, and the geometry ends in Triangle, which cuts it to clip_ and appends to vertices_ and
 * batches_. Triangles are stored in paint order. Textures and text layouts are cached between
 * frames; a layout not drawn in a frame is dropped at the end of Build.
 */
#include "platform/ui_render/ui_batcher.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui_render/glyph_cache.h"
#include "platform/ui_render/ui_skin.h"

namespace cb {

namespace {
bool Overlaps(const UiRect& r, Vec2 screen) {
  return r.max().x >= 0.f && r.max().y >= 0.f && r.min.x <= screen.x && r.min.y <= screen.y;
}

Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) { return a + (b - a) * t; }
}  // namespace

// Red goes in the lowest byte: opaque red packs to 0xFF0000FF. Clamping first keeps a channel from
// spilling into the next.
std::uint32_t UiBatcher::Pack(const Color& c) {
  auto b = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  return b(c.r) | b(c.g) << 8 | b(c.b) << 16 | b(c.a) << 24;
}

Color UiBatcher::ButtonTint(Color c, bool pressed, bool interactable) {
  // Tested before pressed, so a disabled button looks the same held or not. Opaque red has a grey
  // of 0.3, which gives a red of (0.25 + 0.75 * 0.3) * 0.82 = 0.39 and an alpha of 0.7.
  if (!interactable) {
    // Greyed: most of the colour drained, a little darker, a little see-through.
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    const Vec3 rgb = glm::mix(Vec3{c}, Vec3{grey}, 0.75f) * 0.82f;
    return Color{rgb, c.a * 0.7f};
  }
  if (pressed) return Color{Vec3{c} * 0.72f, c.a};
  return c;
}

Color UiBatcher::Look::Of(Color c) const {
  if (underButton) c = ButtonTint(c, pressed, interactable);
  c.a *= alpha;
  return c;
}

const UiBatcher::TextureEntry* UiBatcher::Picture(const std::string& name) {
  std::shared_ptr<const TextureData> data = TextureLibrary::Find(name);
  if (!data) {
    // Names are remembered, so a texture missing frame after frame is logged once.
    if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
      reported_.push_back(name);
      log::Error("UI: no texture " + name);
    }
    return nullptr;
  }
  TextureEntry& e = textures_[name];
  // Compares the object, not its pixels: a new entry or a texture registered again has another
  // pointer.
  if (e.data.lock() != data) {
    // A texture registered again under its name: same size, same place.
    if (e.region.valid() && e.region.width == data->width && e.region.height == data->height) {
      atlas_.Write(e.region, data->rgba.data());
    } else {
      e.region = atlas_.Add(data->width, data->height, data->rgba.data());
    }
    e.data = data;
    e.border = data->border;
  }
  return &e;
}

void UiBatcher::Sliced(const UiNode& n, const UiRect& r, const TextureEntry& t, std::uint32_t color) {
  const AtlasRegion& a = t.region;
  // Corners keep their size (one texture pixel to a UI unit) unless the rect is too small for two.
  const float b = static_cast<float>(t.border);
  // With a border of 12 in a rect 16 wide the corners shrink to 8 and meet. duv still spans the
  // full border, so they are squeezed, not cut off.
  const Vec2 edge{std::min(b, r.size.x * 0.5f), std::min(b, r.size.y * 0.5f)};
  const Vec2 duv = (a.uv1 - a.uv0) * Vec2{b / static_cast<float>(a.width), b / static_cast<float>(a.height)};
  const float xs[4] = {r.min.x, r.min.x + edge.x, r.max().x - edge.x, r.max().x};
  const float ys[4] = {r.max().y, r.max().y - edge.y, r.min.y + edge.y, r.min.y};  // top down, as the texture's rows
  const float us[4] = {a.uv0.x, a.uv0.x + duv.x, a.uv1.x - duv.x, a.uv1.x};
  const float vs[4] = {a.uv0.y, a.uv0.y + duv.y, a.uv1.y - duv.y, a.uv1.y};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      if (xs[col + 1] <= xs[col] || ys[row] <= ys[row + 1]) continue;
      Quad(n, {xs[col], ys[row + 1]}, {xs[col + 1], ys[row]}, {us[col], vs[row]}, {us[col + 1], vs[row + 1]}, a.page,
           color);
    }
}

namespace {
// The part of a convex polygon on the inner side of one edge of the clip rect; the new corners
// take their texture coordinates from where they cut the edges.
void ClipAgainst(std::vector<UiVertex>& poly, int axis, float limit, bool keepBelow) {
  std::vector<UiVertex> out;
  out.reserve(poly.size() + 2);
  auto inside = [&](const UiVertex& v) { return keepBelow ? v.position[axis] <= limit : v.position[axis] >= limit; };
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const UiVertex& a = poly[i];
    const UiVertex& b = poly[(i + 1) % poly.size()];
    const bool ina = inside(a), inb = inside(b);
    if (ina) out.push_back(a);
    if (ina != inb) {
      // The ends lie on different sides, so the divisor isn't zero. From 4 to 16 with a limit of
      // 10, t is 0.5.
      const float t = (limit - a.position[axis]) / (b.position[axis] - a.position[axis]);
      out.push_back(UiVertex{a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t, a.color});
    }
  }
  poly = std::move(out);
}
}  // namespace

void UiBatcher::Triangle(int page, const UiVertex& a, const UiVertex& b, const UiVertex& c) {
  if (clip_) {
    const Vec2 lo = clip_->min, hi = clip_->max();
    auto in = [&](const UiVertex& v) {
      return v.position.x >= lo.x && v.position.y >= lo.y && v.position.x <= hi.x && v.position.y <= hi.y;
    };
    if (!(in(a) && in(b) && in(c))) {
      // Four cuts in turn, one per side, leave a convex polygon, which is then drawn as a fan from
      // its first corner. Fewer than three corners means nothing is left to draw.
      std::vector<UiVertex> poly{a, b, c};
      ClipAgainst(poly, 0, lo.x, false);
      ClipAgainst(poly, 0, hi.x, true);
      ClipAgainst(poly, 1, lo.y, false);
      ClipAgainst(poly, 1, hi.y, true);
      const UiRect* kept = clip_;
      // Rounding can put a cut corner a hair outside, and with clip_ still set the pieces could
      // then be clipped over and over.
      clip_ = nullptr;  // the pieces lie inside
      for (std::size_t i = 2; i < poly.size(); ++i) Triangle(page, poly[0], poly[i - 1], poly[i]);
      clip_ = kept;
      return;
    }
  }
  // Just the last batch may grow. Going back to an earlier batch of the same page would save a
  // draw but break the paint order.
  if (batches_.empty() || batches_.back().page != page)
    batches_.push_back(UiBatch{page, static_cast<std::uint32_t>(vertices_.size()), 0});
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
  batches_.back().count += 3;
}

void UiBatcher::Quad(const UiNode& n, Vec2 min, Vec2 max, Vec2 uv0, Vec2 uv1, int page, std::uint32_t color,
                     Vec2 snap) {
  // Both shifts are screen pixels added after the transform, so the node's scale and turn don't
  // affect them.
  snap += push_;
  const UiVertex tl{UiLayout::ToScreen(n, {min.x, max.y}) + snap, uv0, color};
  const UiVertex tr{UiLayout::ToScreen(n, max) + snap, {uv1.x, uv0.y}, color};
  const UiVertex br{UiLayout::ToScreen(n, {max.x, min.y}) + snap, uv1, color};
  const UiVertex bl{UiLayout::ToScreen(n, min) + snap, {uv0.x, uv1.y}, color};
  Triangle(page, tl, bl, br);
  Triangle(page, tl, br, tr);
}

void UiBatcher::DrawBackdrop(const UiNode& n, Color wash, float ppu) {
  wash.a *= std::clamp(UiLayout::DrawnScale(n, ppu), 0.f, 1.f);
  if (wash.a <= 0.f) return;
  ++elements_;
  const Vec2 white = atlas_.whiteUv();
  const std::uint32_t packed = Pack(wash);
  const UiVertex tl{{0.f, screen_.y}, white, packed}, tr{screen_, white, packed};
  const UiVertex bl{{0.f, 0.f}, white, packed}, br{{screen_.x, 0.f}, white, packed};
  const UiRect* kept = std::exchange(clip_, nullptr);  // the screen's, not the scroll area's
  Triangle(0, tl, bl, br);
  Triangle(0, tl, br, tr);
  clip_ = kept;
}

void UiBatcher::DrawImage(const UiNode& n, const Image& image, const Look& look, float ppu) {
  const Color wash = look.Of(image.backdrop);
  if (wash.a > 0.f) DrawBackdrop(n, wash, ppu);
  const Color color = look.Of(image.color);
  if (color.a <= 0.f) return;
  int page = 0;
  // Without a picture both corners are the same white point, so the cuts and fans below stay a
  // plain colour. This also covers a sprite whose texture is missing.
  Vec2 uv0 = atlas_.whiteUv(), uv1 = atlas_.whiteUv();
  const TextureEntry* picture = image.sprite.empty() ? nullptr : Picture(image.sprite);
  if (picture) {
    page = picture->region.page;
    uv0 = picture->region.uv0;
    uv1 = picture->region.uv1;
  }
  const std::uint32_t packed = Pack(color);
  const UiRect& rect = n.rect;
  const float fill = image.fillMethod == FillMethod::None ? 1.f : image.clampedFill();
  const Color track = look.Of(image.trackColor);
  const bool tracked = image.fillMethod == FillMethod::Horizontal && fill < 1.f && track.a > 0.f;
  if (fill <= 0.f && !tracked) return;
  ++elements_;
  const bool sliced = picture && picture->border > 0;
  const float x = rect.min.x + rect.size.x * fill;  // where a horizontal fill ends
  // An unsliced track starts at x, where the fill ends, so a see-through fill doesn't show it
  // underneath.
  if (tracked) {
    // A sliced picture's track is the whole picture, the fill drawn over it: a rounded gauge keeps
    // its round ends, full or empty.
    if (sliced)
      Sliced(n, rect, *picture, Pack(track));
    else
      Quad(n, {x, rect.min.y}, rect.max(), atlas_.whiteUv(), atlas_.whiteUv(), 0, Pack(track));
    if (fill <= 0.f) return;
  }
  if (image.fillMethod == FillMethod::None || fill >= 1.f) {
    if (sliced) return Sliced(n, rect, *picture, packed);
    return Quad(n, rect.min, rect.max(), uv0, uv1, page, packed);
  }
  if (image.fillMethod == FillMethod::Horizontal) {
    // Sliced, the filled part is the picture drawn to that width, its corners kept.
    if (sliced) return Sliced(n, UiRect{rect.min, {rect.size.x * fill, rect.size.y}}, *picture, packed);
    // The texture is cut along with the rect: a fill of 0.25 shows the left quarter of the
    // picture, not a squeezed whole.
    return Quad(n, rect.min, {x, rect.max().y}, uv0, {uv0.x + (uv1.x - uv0.x) * fill, uv1.y}, page, packed);
  }
  // Radial: a fan about the centre, clockwise from the top, through the corners it passes.
  auto vertexAt = [&](Vec2 p) {
    // t.y is flipped because the rect counts up and the texture's rows down.
    const Vec2 t = (p - rect.min) / rect.size;
    return UiVertex{UiLayout::ToScreen(n, p) + push_, Lerp(uv0, uv1, {t.x, 1.f - t.y}), packed};
  };
  auto edgePoint = [&](float angle) {
    const Vec2 d{std::sin(angle), std::cos(angle)};
    // Stretches d until its longer part is 1, which puts it on the edge of a square: at 45 degrees
    // (0.707, 0.707) becomes (1, 1), the top right corner.
    const float k = 1.f / std::max(std::abs(d.x), std::abs(d.y));
    return rect.center() + d * k * rect.size * 0.5f;
  };
  constexpr float kQuarter = 1.57079633f;
  const float end = fill * 4.f * kQuarter;
  const UiVertex centre = vertexAt(rect.center());
  UiVertex last = vertexAt(edgePoint(0.f));
  // Corners sit at 45, 135, 225 and 315 degrees of that square. A fill of 0.5 ends at 180, so it
  // passes two of them and makes three triangles with the closing one below.
  for (int corner = 0; corner < 4; ++corner) {
    const float a = (static_cast<float>(corner) + 0.5f) * kQuarter;
    if (a >= end) break;
    const UiVertex v = vertexAt(edgePoint(a));
    Triangle(page, centre, last, v);
    last = v;
  }
  Triangle(page, centre, last, vertexAt(edgePoint(end)));
}

void UiBatcher::DrawText(const UiNode& n, const Text& text, const Look& look, float ppu) {
  if (!glyphs_ || text.text.empty()) return;
  TextEntry& e = texts_[&text];
  // Lists what the layout depends on; a new field that moves glyphs must be compared and stored
  // here as well. The label's and outline's colours are left out, since they are applied below on
  // each draw.
  if (e.ref.get() != &text || e.text != text.text || e.fontSize != text.fontSize || e.richText != text.richText ||
      e.alignment != text.alignment || e.rect.min != n.rect.min || e.rect.size != n.rect.size || e.ppu != ppu) {
    e.ref = Ref<Text>(const_cast<Text*>(&text));
    e.text = text.text;
    e.fontSize = text.fontSize;
    e.richText = text.richText;
    e.alignment = text.alignment;
    e.rect = n.rect;
    e.ppu = ppu;
    TextLayout::Lay(text, n.rect, ppu, *glyphs_, e.quads);
  }
  e.frame = frame_;
  if (e.quads.empty()) return;
  // Unturned, unscaled text lands on whole pixels, so its glyphs stay sharp.
  Vec2 snap{0.f};
  const glm::mat3& m = n.toScreen;
  if (m[0][1] == 0.f && m[1][0] == 0.f && std::abs(m[0][0] - ppu) < 1e-4f * ppu &&
      std::abs(m[1][1] - ppu) < 1e-4f * ppu) {
    // One shift from the first glyph moves the whole label, so the spacing holds: an origin of
    // 100.3 gives -0.3.
    const Vec2 origin = UiLayout::ToScreen(n, e.quads.front().min);
    snap = glm::round(origin) - origin;
  }
  const std::uint32_t plain = Pack(look.Of(text.color));
  ++elements_;
  if (text.outlineColor.a > 0.f) {
    // The rim: the glyphs drawn in its colour a little off centre eight ways, under the text.
    const std::uint32_t rim = Pack(look.Of(text.outlineColor));
    // A font of 36 units at one pixel per unit gets w = 2: the offsets are two pixels along the
    // axes and, after rounding, one each way on the diagonals. Whole pixels keep the rim aligned
    // with the snapped text.
    const float w = std::max(1.5f, static_cast<float>(text.fontSize) * ppu / 18.f);
    for (int k = 0; k < 8; ++k) {
      const float a = static_cast<float>(k) * 0.785398f;
      const Vec2 off = glm::round(Vec2{std::cos(a), std::sin(a)} * w);
      for (const GlyphQuad& q : e.quads) Quad(n, q.min, q.max, q.uv0, q.uv1, q.page, rim, snap + off);
    }
  }
  for (const GlyphQuad& q : e.quads) {
    // A run's own colour replaces the label's, but the label's alpha still counts, so fading the
    // label fades its coloured runs too.
    const std::uint32_t c = q.color ? Pack(look.Of(Color{Vec3{*q.color}, q.color->a * text.color.a})) : plain;
    Quad(n, q.min, q.max, q.uv0, q.uv1, q.page, c, snap);
  }
  glyphCount_ += static_cast<int>(e.quads.size());
}

void UiBatcher::Build(const UiLayout& layout) {
  vertices_.clear();
  batches_.clear();
  elements_ = glyphCount_ = 0;
  screen_ = layout.screen();
  ++frame_;
  for (const UiNode& n : layout.nodes()) {
    if (!n.rectTransform || n.alpha <= 0.f || n.rect.size.x == 0.f || n.rect.size.y == 0.f) continue;
    const GameObject& obj = *n.object;
    const Image* image = nullptr;
    const RawImage* raw = nullptr;
    const Text* text = nullptr;
    // The first enabled component of each kind counts; later ones are ignored.
    for (const auto& c : obj.components()) {
      if (!c->enabled()) continue;
      if (!image) image = ComponentCast<Image>(c.get());
      if (!raw) raw = ComponentCast<RawImage>(c.get());
      if (!text) text = ComponentCast<Text>(c.get());
    }
    if (!image && !raw && !text) continue;
    if (!Overlaps(UiLayout::ScreenRect(n), layout.screen())) continue;
    if (n.clipped && (n.clip.size.x <= 0.f || n.clip.size.y <= 0.f)) continue;
    clip_ = n.clipped ? &n.clip : nullptr;
    const float ppu = layout.canvases()[static_cast<std::size_t>(n.canvas)].scale;  // pixels per UI unit
    Look look;
    look.alpha = n.alpha;
    push_ = Vec2{0.f};
    if (const Button* b = obj.GetComponentInParent<Button>(); b && b->enabled()) {
      look.underButton = true;
      look.pressed = b->pressed();
      look.interactable = b->interactable;
      // A held button sinks: it and everything on it.
      if (look.pressed && look.interactable) push_ = Vec2{0.f, -UiSkin::kPressDepth * ppu};
    }
    // On one node the image goes down first, then the raw image, then the text, so a label sits on
    // its background.
    if (image) DrawImage(n, *image, look, ppu);
    if (raw && !raw->texture.empty())
      if (const TextureEntry* t = Picture(raw->texture)) {
        const Color c = look.Of(raw->color);
        if (c.a > 0.f) {
          ++elements_;
          Quad(n, n.rect.min, n.rect.max(), t->region.uv0, t->region.uv1, t->region.page, Pack(c));
        }
      }
    if (text) DrawText(n, *text, look, ppu);
  }
  clip_ = nullptr;
  // A text that was removed, hidden or off screen this frame has an older number. Dropping it
  // keeps texts_ from growing; it is laid out again when next drawn.
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (it->second.frame != frame_) {
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace cb

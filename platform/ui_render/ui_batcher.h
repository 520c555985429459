#pragma once
// Turns a laid-out user interface into triangles, back to front, grouped into
// runs that draw from one atlas page: a screen whose pictures and glyphs share
// a page is one draw call. Images draw in their colour (a sprite tinted by it,
// or a plain rect), cut by their fill; raw images draw their texture; labels
// their glyphs (with their outline, when they have one). Everything below a
// button shows it held (darker, and sunk by UiSkin::kPressDepth) or not
// interactable (greyed). Canvas-group alpha fades it all. What lies in a
// scroll area is cut to the area's rect on the CPU (the triangles are clipped),
// so clipping costs no draw call and no GL state.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/handle.h"
#include "platform/ui/text.h"
#include "platform/ui/texture_library.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui_render/text_layout.h"
#include "platform/ui_render/ui_atlas.h"

namespace cb {

class GlyphCache;
class Image;

/// One corner of a triangle, as the GPU reads it.
struct UiVertex {
  Vec2 position;  // pixels, y up
  Vec2 uv;
  std::uint32_t color;  // RGBA, 8 bits each, red in the lowest byte
};

/// A run of triangles drawn from one atlas page.
struct UiBatch {
  int page = 0;
  std::uint32_t first = 0;  // first vertex
  std::uint32_t count = 0;  // vertices
};

class UiBatcher {
 public:
  /// Draws pictures from `atlas` and text through `glyphs` (nullptr: labels draw nothing). Both outlive it.
  UiBatcher(UiAtlas& atlas, GlyphCache* glyphs) : atlas_(atlas), glyphs_(glyphs) {}

  /// Replaces the triangles with those of `layout`.
  void Build(const UiLayout& layout);

  /// The triangles of the last Build, three vertices each, back to front.
  const std::vector<UiVertex>& vertices() const { return vertices_; }
  /// The runs of vertices() that share an atlas page, in drawing order.
  const std::vector<UiBatch>& batches() const { return batches_; }
  /// Images, raw images and labels drawn by the last Build.
  int elementCount() const { return elements_; }
  int glyphCount() const { return glyphCount_; }

  /// The colour `c` shows in, below a button that is held or not interactable.
  static Color ButtonTint(Color c, bool pressed, bool interactable);
  /// A colour as the vertices carry it (clamped to 0..1).
  static std::uint32_t Pack(const Color& c);

 private:
  struct TextEntry {
    Ref<Text> ref;
    std::string text;
    int fontSize = 0;
    bool richText = false;
    TextAnchor alignment{};
    UiRect rect;
    float ppu = 0.f;
    std::vector<GlyphQuad> quads;
    std::uint64_t frame = 0;
  };
  struct TextureEntry {
    std::weak_ptr<const TextureData> data;
    AtlasRegion region;
    int border = 0;
  };

  const TextureEntry* Picture(const std::string& name);
  // `t` nine-sliced over `r` (in the node's rect coordinates).
  void Sliced(const UiNode& n, const UiRect& r, const TextureEntry& t, std::uint32_t color);
  void Triangle(int page, const UiVertex& a, const UiVertex& b, const UiVertex& c);
  void Quad(const UiNode& n, Vec2 min, Vec2 max, Vec2 uv0, Vec2 uv1, int page, std::uint32_t color,
            Vec2 snap = Vec2{0.f});
  struct Look {
    bool underButton = false, pressed = false, interactable = true;
    float alpha = 1.f;
    Color Of(Color c) const;
  };
  void DrawImage(const UiNode& n, const Image& image, const Look& look, float ppu);
  void DrawBackdrop(const UiNode& n, Color wash, float ppu);
  void DrawText(const UiNode& n, const Text& text, const Look& look, float ppu);

  UiAtlas& atlas_;
  GlyphCache* glyphs_;
  std::vector<UiVertex> vertices_;
  std::vector<UiBatch> batches_;
  std::unordered_map<const Text*, TextEntry> texts_;
  std::unordered_map<std::string, TextureEntry> textures_;
  std::vector<std::string> reported_;
  const UiRect* clip_ = nullptr;  // the node being drawn is cut to this (pixels)
  Vec2 push_{0.f};                // pixels the node being drawn is moved by (a held button sinks)
  Vec2 screen_{0.f};              // pixels
  std::uint64_t frame_ = 0;
  int elements_ = 0;
  int glyphCount_ = 0;
};

}  // namespace cb

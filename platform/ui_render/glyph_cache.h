#pragma once
// The glyphs text has drawn so far, each drawn once per pixel size and style
// into the user interface's atlas.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/ui_render/font.h"
#include "platform/ui_render/ui_atlas.h"

namespace cb {

struct Glyph {
  AtlasRegion region;  // invalid for a glyph with no ink (a space)
  float left = 0.f;    // pen to the bitmap's left edge, pixels
  float top = 0.f;     // baseline up to the bitmap's top edge, pixels
  float advance = 0.f;
};

class GlyphCache {
 public:
  /// Draws glyphs of `font` into `atlas`; both must outlive the cache.
  GlyphCache(Font& font, UiAtlas& atlas) : font_(font), atlas_(atlas) {}

  /// The glyph for `c` at `pixelSize` in `style`; a character the font lacks shows as U+FFFD (or "?").
  const Glyph& Get(char32_t c, int pixelSize, int style);
  /// The font's line metrics and kerning (see Font).
  Font::Metrics Metrics(int pixelSize, int style) { return font_.MetricsAt(pixelSize, style); }
  float Kerning(char32_t a, char32_t b, int pixelSize, int style) { return font_.Kerning(a, b, pixelSize, style); }
  /// Glyphs drawn so far.
  std::size_t size() const { return glyphs_.size(); }

 private:
  static std::uint64_t Key(char32_t c, int size, int style) {
    return static_cast<std::uint64_t>(c) << 24 | static_cast<std::uint64_t>(size & 0xffff) << 8 |
           static_cast<std::uint64_t>(style & 0xff);
  }
  Font& font_;
  UiAtlas& atlas_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
};

}  // namespace cb

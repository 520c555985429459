#pragma once
// Lays a label's text out in its rect: rich-text runs, wrapping at the rect's
// width (at spaces where a line has one), line breaks, alignment, kerning.
// Glyphs are drawn at the pixel size they show at, so text stays sharp.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace cb {

class GlyphCache;

/// One glyph's quad in the label's rect coordinates (UI units, y up).
struct GlyphQuad {
  Vec2 min{0.f}, max{0.f};
  Vec2 uv0{0.f}, uv1{0.f};  // the bitmap's top-left and bottom-right corners
  int page = 0;
  std::optional<Color> color{};  // a <color> run's; empty: the label's colour
};

class TextLayout {
 public:
  /// The quads of `text` laid out in `rect`, drawn at `pixelsPerUnit` pixels per UI unit.
  static void Lay(const Text& text, const UiRect& rect, float pixelsPerUnit, GlyphCache& glyphs,
                  std::vector<GlyphQuad>& out);
  /// The code points of UTF-8 text; a broken sequence reads as U+FFFD.
  static std::u32string DecodeUtf8(std::string_view s);
};

}  // namespace cb

/*
 * Returns a cached glyph, or on a miss renders it, packs its bitmap into the atlas and keeps the
 * result under character, size and style.
 */
#include "platform/ui_render/glyph_cache.h"

namespace cb {

const Glyph& GlyphCache::Get(char32_t c, int pixelSize, int style) {
  const std::uint64_t key = Key(c, pixelSize, style);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  char32_t drawn = c;
  if (c != U' ' && !font_.HasGlyph(c)) drawn = font_.HasGlyph(U'\uFFFD') ? U'\uFFFD' : U'?';
  Glyph g;
  GlyphBitmap bitmap;
  if (font_.Render(drawn, pixelSize, style, bitmap)) {
    g.advance = bitmap.advance;
    g.left = bitmap.left;
    g.top = bitmap.top;
    if (bitmap.width > 0) g.region = atlas_.Add(bitmap.width, bitmap.height, bitmap.rgba.data());
  }
  // Failures are kept too, as an empty glyph, so they aren't retried.
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace cb

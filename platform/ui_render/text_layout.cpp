/*
 * Turns a label's text into positioned glyph quads. Lay splits the text into spans, makes a Run
 * per span with its raster size and scale, and flattens the spans into one list of characters
 * carrying their advances. It then cuts that list into lines, and last walks the lines from the
 * top, fetching the glyphs again to place their quads. Layout works in pixels with y up; the quads
 * are converted to UI units at the end.
 */
#include "platform/ui_render/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rich_text.h"
#include "platform/ui_render/glyph_cache.h"

namespace cb {

std::u32string TextLayout::DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the number of bytes to follow: 0xC3 >> 5 is 6, so one more.
    // With 0xA9 next, c goes from 3 to 3 << 6 | 0x29 = 0xE9. -1 marks a byte that can't lead.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1f) : extra == 2 ? (b & 0x0f) : (b & 0x07);
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto n = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((n >> 6) != 2) ok = false;
      c = (c << 6) | (n & 0x3f);
    }
    // Skipping just one byte lets decoding resume at the next good lead byte instead of swallowing
    // it.
    if (!ok) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

namespace {
struct Run {
  int rasterSize;  // the pixel size glyphs are drawn at
  float k;         // wanted size over the drawn size (tiny and huge text are scaled)
  int style;
  std::optional<Color> color;
  Font::Metrics metrics;  // at the wanted size
};

struct Char {
  char32_t c;
  int run;
  float advance;  // pixels, kerning with the one before included
};

struct Line {
  std::size_t begin, end;
  float width, ascent, height;
};
}  // namespace

void TextLayout::Lay(const Text& text, const UiRect& rect, float ppu, GlyphCache& glyphs, std::vector<GlyphQuad>& out) {
  out.clear();
  if (ppu <= 0.f || text.text.empty()) return;
  std::vector<RichSpan> spans;
  if (text.richText) {
    spans = RichText::Parse(text.text);
  } else {
    spans.push_back(RichSpan{text.text});
  }

  std::vector<Run> runs;
  std::vector<Char> chars;
  auto makeRun = [&](float units, int style, std::optional<Color> color) {
    const float wanted = std::max(1.f, units * ppu);
    Run r;
    // Glyphs are drawn at a whole size and k makes up the rest: 20.4 wanted pixels draw at 20 with
    // k = 1.02. The range must match Font's clamp, or k would scale from a size that wasn't drawn.
    r.rasterSize = std::clamp(static_cast<int>(std::lround(wanted)), 4, 256);
    r.k = wanted / static_cast<float>(r.rasterSize);
    r.style = style;
    r.color = color;
    r.metrics = glyphs.Metrics(r.rasterSize, style);
    r.metrics.ascent *= r.k;
    r.metrics.descent *= r.k;
    r.metrics.lineSkip *= r.k;
    return r;
  };
  const Run base = makeRun(static_cast<float>(text.fontSize), kFontRegular, std::nullopt);
  for (const RichSpan& s : spans) {
    const int style = (s.bold ? kFontBold : 0) | (s.italic ? kFontItalic : 0);
    runs.push_back(makeRun(s.size > 0.f ? s.size : static_cast<float>(text.fontSize), style, s.color));
    const int ri = static_cast<int>(runs.size()) - 1;
    for (char32_t c : DecodeUtf8(s.text)) {
      if (c == U'\r') continue;
      if (c == U'\t') c = U' ';
      chars.push_back(Char{c, ri, 0.f});
    }
  }
  for (std::size_t i = 0; i < chars.size(); ++i) {
    Char& ch = chars[i];
    if (ch.c == U'\n') continue;
    const Run& r = runs[static_cast<std::size_t>(ch.run)];
    ch.advance = glyphs.Get(ch.c, r.rasterSize, r.style).advance * r.k;
    // Kerning needs both glyphs from one face, so none is applied across runs.
    if (i > 0 && chars[i - 1].run == ch.run && chars[i - 1].c != U'\n')
      ch.advance += glyphs.Kerning(chars[i - 1].c, ch.c, r.rasterSize, r.style) * r.k;
  }

  // Greedy wrapping at the rect's width, breaking at the last space of a line where it has one.
  const float width = rect.size.x * ppu, height = rect.size.y * ppu;
  std::vector<Line> lines;
  auto close = [&](std::size_t b, std::size_t e) {
    Line l{b, e, 0.f, 0.f, 0.f};
    std::size_t last = e;
    while (last > b && chars[last - 1].c == U' ') --last;  // trailing spaces take no room
    for (std::size_t i = b; i < last; ++i) l.width += chars[i].advance;
    for (std::size_t i = b; i < e; ++i) {
      const Run& r = runs[static_cast<std::size_t>(chars[i].run)];
      l.ascent = std::max(l.ascent, r.metrics.ascent);
      l.height = std::max(l.height, r.metrics.lineSkip);
    }
    // An empty line, as between two newlines, takes the label's own font height.
    if (l.height == 0.f) {
      l.ascent = base.metrics.ascent;
      l.height = base.metrics.lineSkip;
    }
    lines.push_back(l);
  };
  std::size_t start = 0, i = 0;
  std::ptrdiff_t lastSpace = -1;
  float x = 0.f;
  while (i < chars.size()) {
    const Char& ch = chars[i];
    if (ch.c == U'\n') {
      close(start, i);
      start = ++i;
      x = 0.f;
      lastSpace = -1;
      continue;
    }
    // i > start lets a character wider than the rect have a line of its own, so the loop moves on.
    // Breaking leaves i alone: the same character is tried again on the new line.
    if (x + ch.advance > width + 0.01f && i > start && ch.c != U' ') {
      // The space at the break is dropped: with unit advances and a width of 4, "ab cd" overflows
      // at d and becomes "ab" and "cd".
      if (lastSpace > static_cast<std::ptrdiff_t>(start)) {
        close(start, static_cast<std::size_t>(lastSpace));
        start = static_cast<std::size_t>(lastSpace) + 1;
      } else {
        close(start, i);
        start = i;
      }
      x = 0.f;
      for (std::size_t j = start; j < i; ++j) x += chars[j].advance;
      lastSpace = -1;
      continue;
    }
    if (ch.c == U' ') lastSpace = static_cast<std::ptrdiff_t>(i);
    x += ch.advance;
    ++i;
  }
  close(start, chars.size());

  float total = 0.f;
  for (const Line& l : lines) total += l.height;
  const int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
  // With a height of 100 and 40 of text, rows 0, 1 and 2 start at 100, 70 and 40: top, middle and
  // bottom.
  float top = height - (height - total) * 0.5f * static_cast<float>(row);
  for (const Line& l : lines) {
    const float baseline = top - l.ascent;
    float pen = (width - l.width) * 0.5f * static_cast<float>(column);
    for (std::size_t j = l.begin; j < l.end; ++j) {
      const Char& ch = chars[j];
      const Run& r = runs[static_cast<std::size_t>(ch.run)];
      const Glyph& g = glyphs.Get(ch.c, r.rasterSize, r.style);
      // A glyph without ink makes no quad but still moves the pen.
      if (g.region.valid()) {
        GlyphQuad q;
        const Vec2 topLeft{pen + g.left * r.k, baseline + g.top * r.k};
        const Vec2 size = Vec2{static_cast<float>(g.region.width), static_cast<float>(g.region.height)} * r.k;
        q.min = rect.min + Vec2{topLeft.x, topLeft.y - size.y} / ppu;
        q.max = rect.min + Vec2{topLeft.x + size.x, topLeft.y} / ppu;
        q.uv0 = g.region.uv0;
        q.uv1 = g.region.uv1;
        q.page = g.region.page;
        q.color = r.color;
        out.push_back(q);
      }
      pen += ch.advance;
    }
    top -= l.height;
  }
}

}  // namespace cb

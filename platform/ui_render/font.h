#pragma once
// A TrueType face through SDL2_ttf, opened once from its file and sized on
// demand (each pixel size and style is a face of its own). The game's face is
// DejaVu Sans.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct _TTF_Font;

namespace cb {

/// One glyph as coverage in the alpha of white pixels, cut to its ink (plus a clear pixel around).
struct GlyphBitmap {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // top row first
  float left = 0.f;                // from the pen to the bitmap's left edge, pixels
  float top = 0.f;                 // from the baseline up to the bitmap's top edge, pixels
  float advance = 0.f;             // how far the pen moves on
};

enum FontStyle : int { kFontRegular = 0, kFontBold = 1, kFontItalic = 2 };

class Font {
 public:
  struct Metrics {
    float ascent = 0.f;    // above the baseline, pixels
    float descent = 0.f;   // below it (positive)
    float lineSkip = 0.f;  // from one baseline to the next
  };

  /// Where DejaVu Sans is: $CURBSIDE_FONT, the usual Debian and other distribution places, the
  /// game's own folder, else a search of the system's font folders; empty when it is nowhere.
  static std::string FindDefaultPath();
  /// Reads the font file; nullptr and `error` when it is missing or not a font.
  static std::unique_ptr<Font> Open(const std::string& path, std::string& error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// The file it was read from.
  const std::string& path() const { return path_; }
  /// The line metrics at `pixelSize` (clamped to 4..256) in `style` (FontStyle bits).
  Metrics MetricsAt(int pixelSize, int style);
  /// Whether the face has a glyph for the code point.
  bool HasGlyph(char32_t c);
  /// Draws the glyph; false when the face cannot (a glyph it lacks still advances).
  bool Render(char32_t c, int pixelSize, int style, GlyphBitmap& out);
  /// The kerning between two glyphs, pixels (usually negative or 0).
  float Kerning(char32_t a, char32_t b, int pixelSize, int style);

 private:
  Font() = default;
  _TTF_Font* Face(int pixelSize, int style);

  std::string path_;
  std::vector<unsigned char> file_;  // the faces read from it
  std::map<std::pair<int, int>, _TTF_Font*> faces_;
};

}  // namespace cb

/*
 * Finds a DejaVu Sans file, keeps its bytes in memory and turns code points into cropped white
 * bitmaps with pen metrics. Open reads the file and proves it by opening a first face. After that
 * the metric, kerning and drawing methods get their face from Face, which opens one per clamped
 * size and style and keeps it in faces_. Those faces read from file_, so the bytes must stay in
 * place until the destructor has closed them.
 */
#include "platform/ui_render/font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace cb {

namespace {
constexpr const char* kFileName = "DejaVuSans.ttf";

bool IsFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

// Returns the first match in directory order, or an empty string. Errors land in ec and end the
// walk instead of throwing.
std::string Search(const std::filesystem::path& root) {
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) return {};
  std::filesystem::recursive_directory_iterator it(root, std::filesystem::directory_options::skip_permission_denied,
                                                   ec),
      end;
  for (; !ec && it != end; it.increment(ec))
    if (it->path().filename() == kFileName && IsFile(it->path())) return it->path().string();
  return {};
}

// Sizes outside the range share the face at its end: 300 and 256 both use the 256 face.
int Clamp(int size) { return std::clamp(size, 4, 256); }
}  // namespace

std::string Font::FindDefaultPath() {
  // The override wins under whatever file name it has, but a value that isn't a regular file is
  // passed over without a message.
  if (const char* env = std::getenv("CURBSIDE_FONT"); env && *env && IsFile(env)) return env;
  std::vector<std::filesystem::path> places = {
      "/usr/share/fonts/truetype/dejavu",  // Debian and Ubuntu (fonts-dejavu-core)
      "/usr/share/fonts/TTF",              // Arch
      "/usr/share/fonts/dejavu",           // Fedora, openSUSE
      "/usr/share/fonts/dejavu-sans-fonts",
      "/usr/local/share/fonts",
  };
  // A packaged game (and the browser build's preloaded files) carries the font beside itself.
  if (char* base = SDL_GetBasePath()) {
    // Put in front, so a font shipped with the program is preferred to an installed one: first its
    // fonts folder, then the folder itself.
    places.insert(places.begin(), std::filesystem::path(base) / "fonts");
    places.insert(places.begin() + 1, std::filesystem::path(base));
    SDL_free(base);
  }
  for (const auto& dir : places)
    if (IsFile(dir / kFileName)) return (dir / kFileName).string();
  // A recursive walk can touch many files, so it waits until the fixed places have failed.
  std::vector<std::filesystem::path> roots = {"/usr/share/fonts", "/usr/local/share/fonts"};
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
    roots.emplace_back(std::filesystem::path(data) / "fonts");
  if (const char* home = std::getenv("HOME"); home && *home) {
    roots.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
    roots.emplace_back(std::filesystem::path(home) / ".fonts");
  }
  for (const auto& root : roots)
    if (std::string found = Search(root); !found.empty()) return found;
  return {};
}

std::unique_ptr<Font> Font::Open(const std::string& path, std::string& error) {
  if (path.empty()) {
    error = "no font file (DejaVu Sans is not installed; Debian: fonts-dejavu-core)";
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the font " + path;
    return nullptr;
  }
  std::unique_ptr<Font> f(new Font());
  f->path_ = path;
  f->file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (TTF_Init() != 0) {
    error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    return nullptr;
  }
  // Opening one face shows whether the bytes parse as a font. It stays cached, and HasGlyph asks
  // for the same one.
  if (!f->Face(16, kFontRegular)) {
    error = "not a font: " + path + " (" + TTF_GetError() + ")";
    return nullptr;  // the destructor balances TTF_Init
  }
  return f;
}

Font::~Font() {
  if (file_.empty()) return;  // never got as far as TTF_Init
  // Faces must close before TTF_Quit takes the library down. file_ is still alive here, as members
  // are destroyed after this body.
  for (auto& [key, face] : faces_) TTF_CloseFont(face);
  TTF_Quit();
}

TTF_Font* Font::Face(int pixelSize, int style) {
  const auto key = std::make_pair(Clamp(pixelSize), style);
  if (auto it = faces_.find(key); it != faces_.end()) return it->second;
  // The stream reads file_ without copying it. The 1 passed below makes SDL_ttf close the stream,
  // also when opening fails.
  SDL_RWops* rw = SDL_RWFromConstMem(file_.data(), static_cast<int>(file_.size()));
  TTF_Font* face = rw ? TTF_OpenFontRW(rw, 1, key.first) : nullptr;
  if (!face) return nullptr;
  TTF_SetFontStyle(face, ((style & kFontBold) ? TTF_STYLE_BOLD : 0) | ((style & kFontItalic) ? TTF_STYLE_ITALIC : 0));
  TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
  faces_.emplace(key, face);
  return face;
}

Font::Metrics Font::MetricsAt(int pixelSize, int style) {
  Metrics m;
  if (TTF_Font* face = Face(pixelSize, style)) {
    m.ascent = static_cast<float>(TTF_FontAscent(face));
    m.descent = static_cast<float>(-TTF_FontDescent(face));
    m.lineSkip = static_cast<float>(TTF_FontLineSkip(face));
  }
  return m;
}

bool Font::HasGlyph(char32_t c) {
  // Coverage belongs to the file, not to a size or style, so one face answers for them all.
  TTF_Font* face = Face(16, kFontRegular);
  return face && TTF_GlyphIsProvided32(face, static_cast<Uint32>(c)) != 0;
}

float Font::Kerning(char32_t a, char32_t b, int pixelSize, int style) {
  TTF_Font* face = Face(pixelSize, style);
  return face ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face, static_cast<Uint32>(a), static_cast<Uint32>(b)))
              : 0.f;
}

bool Font::Render(char32_t c, int pixelSize, int style, GlyphBitmap& out) {
  out = GlyphBitmap{};
  TTF_Font* face = Face(pixelSize, style);
  if (!face) return false;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(face, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) != 0) return false;
  out.advance = static_cast<float>(advance);
  SDL_Surface* cell = TTF_RenderGlyph32_Blended(face, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255});
  // The advance is already set, so an empty glyph counts as drawn and still moves the pen.
  if (!cell) return maxx <= minx;  // a space has nothing to draw
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(cell, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(cell);
  if (!rgba) return false;
  // The cell is one line high with the baseline at the ascent; its left edge is the pen,
  // moved left by any overhang of the glyph. Cut it to the ink.
  const auto* px = static_cast<const std::uint8_t*>(rgba->pixels);
  // Starts inverted, so the first inked pixel sets all four bounds and x1 stays -1 when there is
  // none.
  int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x)
      if (px[y * rgba->pitch + x * 4 + 3] > 0) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  // Ink in columns 2 to 9 gives a width of 9 - 2 + 3 = 10: eight inked columns and a clear one on
  // either side.
  if (x1 >= 0) {
    // A clear pixel around the ink lets its edges fade out under filtering.
    out.width = x1 - x0 + 3;
    out.height = y1 - y0 + 3;
    out.rgba.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 0);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        std::uint8_t* d = &out.rgba[(static_cast<std::size_t>(y - y0 + 1) * static_cast<std::size_t>(out.width) +
                                     static_cast<std::size_t>(x - x0 + 1)) *
                                    4];
        d[0] = d[1] = d[2] = 255;
        d[3] = px[y * rgba->pitch + x * 4 + 3];
      }
    const float origin = static_cast<float>(std::min(0, minx));
    out.left = origin + static_cast<float>(x0 - 1);
    // Rows count down from the cell's top: with an ascent of 15 and ink from row 4, the bitmap's
    // top edge is row 3, 12 pixels above the baseline.
    out.top = static_cast<float>(TTF_FontAscent(face) - (y0 - 1));
  }
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace cb

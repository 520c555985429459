#pragma once
// The pictures the user interface draws from, packed into a few large RGBA
// pages (sprites, raw images and the glyphs of text together), so most of a
// screen draws from one texture in one call. Pages live in memory; the
// renderer uploads the rows that changed. Every picture gets a border of its
// own edge pixels, so filtering never bleeds a neighbour in.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace cb {

/// Where a picture sits in the atlas.
struct AtlasRegion {
  int page = -1;
  int x = 0, y = 0;  // top-left pixel of the picture (without its border)
  int width = 0, height = 0;
  Vec2 uv0{0.f}, uv1{0.f};  // texture coordinates of its top-left and bottom-right corners
  bool valid() const { return page >= 0; }
};

class UiAtlas {
 public:
  static constexpr int kPageSize = 1024;
  static constexpr int kBorder = 1;

  struct Page {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;     // top row first
    int dirtyTop = 0, dirtyBottom = 0;  // rows changed since the last upload: [top, bottom)
    bool created = false;               // the renderer made its texture
  };

  /// Starts with one page holding a small white block (plain coloured rects draw from it).
  explicit UiAtlas(int pageSize = kPageSize);

  /// Places `width` x `height` RGBA pixels (top row first); a picture larger than a page gets a
  /// page of its own. An invalid region for an empty size.
  AtlasRegion Add(int width, int height, const std::uint8_t* rgba);
  /// Writes new pixels of the same size into a region (and its border).
  void Write(const AtlasRegion& region, const std::uint8_t* rgba);

  int pageCount() const { return static_cast<int>(pages_.size()); }
  /// Page `i` (0 .. pageCount()-1); the renderer clears its dirty rows once it has uploaded them.
  Page& page(int i) { return pages_[static_cast<std::size_t>(i)]; }
  const Page& page(int i) const { return pages_[static_cast<std::size_t>(i)]; }
  /// Texture coordinates of the middle of the white block (on page 0).
  Vec2 whiteUv() const { return whiteUv_; }
  /// Pixels in use over all pages (pictures and borders), for the benchmark's report.
  std::size_t usedPixels() const { return used_; }

 private:
  struct Shelf {
    int y, height, x;
  };
  struct Packer {
    std::vector<Shelf> shelves;
    int nextY = 0;
  };
  bool Place(int page, int w, int h, int& x, int& y);
  int NewPage(int width, int height);

  int pageSize_;
  std::vector<Page> pages_;
  std::vector<Packer> packers_;
  Vec2 whiteUv_{0.f};
  std::size_t used_ = 0;
};

}  // namespace cb

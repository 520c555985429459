/*
 * Packs RGBA pictures into shared pages and tracks which rows changed. Add asks Place for room on
 * the ordinary pages in turn, starts a new one when none has any, and lets Write copy the pixels
 * in with their border. Packing uses shelves: rows of fixed height filled from left to right.
 * Space is never given back, so new pixels for an existing region go through Write.
 */
#include "platform/ui_render/ui_atlas.h"

#include <algorithm>
#include <cstring>

namespace cb {

UiAtlas::UiAtlas(int pageSize) : pageSize_(std::max(64, pageSize)) {
  NewPage(pageSize_, pageSize_);
  const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
  const AtlasRegion r = Add(4, 4, white.data());
  // The middle of the 4 x 4 block is two pixels from its edges, so filtering there reads white.
  whiteUv_ = (r.uv0 + r.uv1) * 0.5f;
}

int UiAtlas::NewPage(int width, int height) {
  Page p;
  p.width = width;
  p.height = height;
  p.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  // The whole new page counts as changed, so a first upload also covers the rows no picture has
  // touched.
  p.dirtyTop = 0;
  p.dirtyBottom = height;
  pages_.push_back(std::move(p));
  // packers_ runs parallel to pages_, indexed by the same page number.
  packers_.emplace_back();
  return static_cast<int>(pages_.size()) - 1;
}

// An existing shelf takes heights from three quarters of its own up: one of 20 takes 15 to 20. x
// and y are set just on success.
bool UiAtlas::Place(int page, int w, int h, int& x, int& y) {
  const Page& p = pages_[static_cast<std::size_t>(page)];
  Packer& k = packers_[static_cast<std::size_t>(page)];
  // The first shelf tall enough without wasting much of its height, else a new shelf.
  for (Shelf& s : k.shelves)
    if (h <= s.height && h * 4 >= s.height * 3 && s.x + w <= p.width) {
      x = s.x;
      y = s.y;
      s.x += w;
      return true;
    }
  if (k.nextY + h > p.height || w > p.width) return false;
  k.shelves.push_back(Shelf{k.nextY, h, w});
  x = 0;
  y = k.nextY;
  k.nextY += h;
  return true;
}

AtlasRegion UiAtlas::Add(int width, int height, const std::uint8_t* rgba) {
  AtlasRegion r;
  if (width <= 0 || height <= 0) return r;
  const int w = width + 2 * kBorder, h = height + 2 * kBorder;
  int page = -1, x = 0, y = 0;
  // The page is made exactly this size, so Place fills it whole.
  if (w > pageSize_ || h > pageSize_) {
    page = NewPage(w, h);
    Place(page, w, h, x, y);
  } else {
    for (int i = 0; i < pageCount() && page < 0; ++i)
      if (pages_[static_cast<std::size_t>(i)].width == pageSize_ && Place(i, w, h, x, y)) page = i;
    if (page < 0) {
      page = NewPage(pageSize_, pageSize_);
      Place(page, w, h, x, y);
    }
  }
  // Looked up after NewPage, which can move the pages in memory.
  const Page& p = pages_[static_cast<std::size_t>(page)];
  r.page = page;
  r.x = x + kBorder;
  r.y = y + kBorder;
  r.width = width;
  r.height = height;
  r.uv0 = Vec2{static_cast<float>(r.x) / static_cast<float>(p.width),
               static_cast<float>(r.y) / static_cast<float>(p.height)};
  r.uv1 = Vec2{static_cast<float>(r.x + width) / static_cast<float>(p.width),
               static_cast<float>(r.y + height) / static_cast<float>(p.height)};
  used_ += static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  Write(r, rgba);
  return r;
}

void UiAtlas::Write(const AtlasRegion& r, const std::uint8_t* rgba) {
  if (!r.valid() || !rgba) return;
  Page& p = pages_[static_cast<std::size_t>(r.page)];
  const std::size_t pageRow = static_cast<std::size_t>(p.width) * 4;
  // The picture with its border: each border pixel repeats the nearest edge pixel.
  for (int y = -kBorder; y < r.height + kBorder; ++y) {
    const int sy = std::clamp(y, 0, r.height - 1);
    std::uint8_t* dst =
        p.rgba.data() + static_cast<std::size_t>(r.y + y) * pageRow + static_cast<std::size_t>(r.x - kBorder) * 4;
    const std::uint8_t* src = rgba + static_cast<std::size_t>(sy) * static_cast<std::size_t>(r.width) * 4;
    for (int b = 0; b < kBorder; ++b) std::memcpy(dst + b * 4, src, 4);
    std::memcpy(dst + kBorder * 4, src, static_cast<std::size_t>(r.width) * 4);
    for (int b = 0; b < kBorder; ++b)
      std::memcpy(dst + (kBorder + r.width + b) * 4, src + static_cast<std::size_t>(r.width - 1) * 4, 4);
  }
  const int top = r.y - kBorder, bottom = r.y + r.height + kBorder;
  // An empty range is replaced; a pending one grows to hold both, so 0 to 12 and 40 to 52 become 0
  // to 52.
  if (p.dirtyBottom <= p.dirtyTop) {
    p.dirtyTop = top;
    p.dirtyBottom = bottom;
  } else {
    p.dirtyTop = std::min(p.dirtyTop, top);
    p.dirtyBottom = std::max(p.dirtyBottom, bottom);
  }
}

}  // namespace cb

/*
 * Holds RGBA pixels that are either handed over outright or painted on the first rgba() call, and
 * sizes both to what the dimensions require.
 */
#include "platform/render/texture.h"

#include <atomic>

namespace cb {

namespace {
std::atomic<std::uint64_t> g_nextTextureId{1};

// A zero or negative side gives 0 bytes, and widening before the multiplication avoids int
// overflow; 2 x 3 gives 24.
std::size_t ByteCount(int width, int height) {
  return static_cast<std::size_t>(width > 0 ? width : 0) * static_cast<std::size_t>(height > 0 ? height : 0) * 4;
}
}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)), id_(g_nextTextureId++) {
  // Short input is padded with zero bytes and excess bytes are cut.
  rgba_.resize(ByteCount(width_, height_));
}

Texture::Texture(int width, int height, Painter paint)
    : width_(width), height_(height), id_(g_nextTextureId++), painting_([this, paint = std::move(paint)] {
        rgba_ = paint();
        rgba_.resize(ByteCount(width_, height_));  // a painter that miscounts still gives a whole picture
      }) {}

const std::vector<std::uint8_t>& Texture::rgba() const {
  painting_.Ensure();
  return rgba_;
}

std::size_t Texture::gpuBytes() const {
  std::size_t total = 0;
  for (int w = width_, h = height_; w > 0 && h > 0; w = w > 1 ? w / 2 : 0, h = h > 1 ? h / 2 : 0) {
    total += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    if (w == 1 && h == 1) break;
  }
  return total;
}

}  // namespace cb

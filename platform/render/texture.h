#pragma once
// A picture for materials: RGBA8 pixels made in code, tiled (it repeats past
// 0..1) and mip-mapped on the GPU, so distant ground stays calm instead of
// sparkling. Immutable once made; shared through std::shared_ptr<const Texture>.
// A texture may be given as a painter instead of pixels: it paints once, the
// first time its pixels are read (the renderer's upload), so a headless run or
// a course that never shows it pays nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/made_once.h"

namespace cb {

class Texture {
 public:
  /// `rgba` holds width * height * 4 bytes, rows from the top.
  Texture(int width, int height, std::vector<std::uint8_t> rgba);
  /// `paint` returns the width * height * 4 bytes when first asked for them.
  using Painter = std::function<std::vector<std::uint8_t>()>;
  Texture(int width, int height, Painter paint);

  int width() const { return width_; }
  int height() const { return height_; }
  /// Paints the pixels first if they were given as a painter.
  const std::vector<std::uint8_t>& rgba() const;
  /// Whether the pixels exist yet (false until a painted texture is first read).
  bool painted() const { return painting_.done(); }
  /// Unique for the process (never reused, unlike an address).
  std::uint64_t id() const { return id_; }
  /// Bytes it takes on the GPU with all its mip levels.
  std::size_t gpuBytes() const;

 private:
  int width_;
  int height_;
  mutable std::vector<std::uint8_t> rgba_;
  std::uint64_t id_;
  MadeOnce painting_;  // last: it may paint into rgba_
};

}  // namespace cb

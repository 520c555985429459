#pragma once
// A picture for materials: RGBA8 pixels made in code, tiled (it repeats past
// 0..1) and mip-mapped on the GPU, so distant ground stays calm instead of
// sparkling. Immutable once made; shared through std::shared_ptr<const Texture>.
#include <cstdint>
#include <memory>
#include <vector>

namespace cb {

class Texture {
 public:
  /// `rgba` holds width * height * 4 bytes, rows from the top.
  Texture(int width, int height, std::vector<std::uint8_t> rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& rgba() const { return rgba_; }
  /// Unique for the process (never reused, unlike an address).
  std::uint64_t id() const { return id_; }
  /// Bytes it takes on the GPU with all its mip levels.
  std::size_t gpuBytes() const;

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> rgba_;
  std::uint64_t id_;
};

}  // namespace cb

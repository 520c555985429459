#pragma once
// Pictures by name for images (Image::sprite) and raw images (RawImage::texture).
// Code registers RGBA pixels under a name; a few simple shapes are drawn in
// code the first time they are asked for, white on transparent so an image's
// colour tints them ("RoundedRect" keeps its corners round at any size):
//   "White", "Circle", "Ring", "RoundedRect", "Star", "SteeringWheel",
//   "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"
//
//   cb::TextureLibrary::Register("SignLeft", 32, 32, std::move(pixels));
//   image->sprite = "SignLeft";
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cb {

/// An RGBA picture, top row first, straight (not premultiplied) alpha.
struct TextureData {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
  /// Pixels along each edge that an image keeps unstretched (drawn nine-sliced, one pixel to a
  /// UI unit); 0 stretches the whole picture.
  int border = 0;
};

class TextureLibrary {
 public:
  /// Registers (or replaces) texture `name` with `width` x `height` RGBA pixels; false and an
  /// error line when the size is empty or does not match the pixels.
  static bool Register(const std::string& name, int width, int height, std::vector<std::uint8_t> rgba, int border = 0);
  /// The texture of that name (a built-in one is drawn on first use), or nullptr. A replaced
  /// texture is a new object: holders of the old one keep the old pixels.
  static std::shared_ptr<const TextureData> Find(std::string_view name);
  static bool Has(std::string_view name);
  /// Forgets a registered texture; a built-in one of that name is drawn again on next use.
  static void Remove(std::string_view name);
  /// The names of the shapes drawn in code.
  static const std::vector<std::string>& BuiltinNames();
  /// Draws built-in shape `name` at `size` x `size` pixels; false for another name.
  static bool DrawBuiltin(std::string_view name, int size, TextureData& out);
};

}  // namespace cb

#pragma once
// Pictures by name for images (Image::sprite) and raw images (RawImage::texture).
// Code registers RGBA pixels under a name, or a painter that draws them.
// Everything drawn in code is drawn once, the first time the picture is asked
// for (by the renderer: a headless run never draws one), so start-up pays
// nothing for the interface's icons. A few simple shapes are built in, white on
// transparent so an image's colour tints them ("RoundedRect" keeps its corners
// round at any size):
//   "White", "Circle", "Ring", "RoundedRect", "Star", "SteeringWheel",
//   "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"
//
//   cb::TextureLibrary::Register("SignLeft", 32, 32, std::move(pixels));
//   cb::TextureLibrary::RegisterDrawn("Padlock", [](cb::TextureData& out) { return DrawPadlock(64, out); });
//   image->sprite = "SignLeft";
#include <cstdint>
#include <functional>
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
  /// Draws a picture into `out` (its size, pixels and border); false when it cannot.
  using Painter = std::function<bool(TextureData& out)>;

  /// Registers (or replaces) texture `name` with `width` x `height` RGBA pixels; false and an
  /// error line when the size is empty or does not match the pixels.
  static bool Register(const std::string& name, int width, int height, std::vector<std::uint8_t> rgba, int border = 0);
  /// Registers (or replaces) texture `name` as drawn by `paint`, which runs once, when the
  /// texture is first found; Has is true from now on. A painter that fails, or draws pixels that
  /// do not match its size, gives no texture and an error line.
  static void RegisterDrawn(const std::string& name, Painter paint);
  /// `name` as built-in shape `shape` drawn at `size` x `size` pixels, on first use.
  static void RegisterShape(const std::string& name, std::string_view shape, int size);
  /// The texture of that name (drawn now if it is drawn in code and not yet drawn), or nullptr. A replaced
  /// texture is a new object: holders of the old one keep the old pixels.
  static std::shared_ptr<const TextureData> Find(std::string_view name);
  static bool Has(std::string_view name);
  /// Forgets a registered texture or painter; a built-in one of that name is drawn again on next use.
  static void Remove(std::string_view name);
  /// How many pictures have been drawn in code so far (built-in shapes and painters).
  static int DrawnCount();
  /// The names of the shapes drawn in code.
  static const std::vector<std::string>& BuiltinNames();
  /// Draws built-in shape `name` at `size` x `size` pixels; false for another name.
  static bool DrawBuiltin(std::string_view name, int size, TextureData& out);
};

}  // namespace cb

/*
 * Reads single pixels of a picture as colours and saves it as PNG through stb_image_write.
 */
#include "platform/render/bitmap.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace cb {

Color Bitmap::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color{0.f};
  // In a picture 10 wide, x 3 and y 2 start at byte (2 * 10 + 3) * 4 = 92.
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return Color{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]} / 255.f;
}

bool WritePng(const Bitmap& bitmap, const std::string& path, std::string& error) {
  // stb cannot tell the buffer's length, so a short one must stop here.
  if (bitmap.empty() ||
      bitmap.rgba.size() < static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height) * 4) {
    error = "no picture to write";
    return false;
  }
  if (!stbi_write_png(path.c_str(), bitmap.width, bitmap.height, 4, bitmap.rgba.data(), bitmap.width * 4)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace cb

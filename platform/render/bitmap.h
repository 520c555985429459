#pragma once
// An RGBA picture in memory, top row first (what a screenshot reads back).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace cb {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  bool empty() const { return width <= 0 || height <= 0; }
  /// The pixel at column x, row y (row 0 at the top), channels 0..1.
  Color At(int x, int y) const;
};

/// Writes the bitmap as a PNG file; false with `error` set when it cannot.
bool WritePng(const Bitmap& bitmap, const std::string& path, std::string& error);

}  // namespace cb

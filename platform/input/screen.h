#pragma once
// The size of the screen (or window) in pixels, as the input backend reports it.
#include "platform/core/names.h"

namespace cb {

class Screen {
  CB_CLASS(Screen)
 public:
  static int width();
  static int height();
};

}  // namespace cb

#pragma once
// The game's icon, drawn in code at any size: the window's icon, and the PNG
// files the build writes for the desktop menu and the web app (curbside-icon).
#include "platform/render/bitmap.h"

namespace curbside {

/// The icon as a `size` x `size` picture: a white P on a blue rounded square,
/// above a red and white kerb.
cb::Bitmap DrawAppIcon(int size);

}  // namespace curbside

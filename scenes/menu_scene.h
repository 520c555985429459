#pragma once
// The scene "Menu": the menu controller with every page, label, button and
// pop-up it drives, the vehicle stand and the menu camera, laid out on the
// 1280x720 reference canvas.
#include "platform/core/engine.h"

namespace curbside {

/// Builds the menu's objects into the scene being loaded.
void BuildMenuScene(cb::Engine& engine);

}  // namespace curbside

#pragma once
// The driving controls and read-outs of the level on the controls canvas:
// gas and brake pedals, the steering buttons and wheel, handbrake and boost,
// the gear lever with its R, D and P buttons, the timer, the direction sign,
// the parking gauge, and the pause, camera and steering-mode buttons; the
// keyboard that presses them on a desktop.
#include "scenes/ui_kit.h"

class GameManager;

namespace curbside {

/// Builds the controls on `canvas` (a root with a Canvas), wired to `gm` by name, and fills gm's fields for them.
void BuildLevelHud(UiKit& ui, cb::GameObject& canvas, GameManager& gm);

}  // namespace curbside

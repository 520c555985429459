#pragma once
// The scene "InGame": the level controller, the twenty courses (only the
// stored level's is activated), the garage's cars by resource name, the main
// camera that follows the car, the level's sounds, the controls and pages
// canvases, and the level's own message pop-up.
#include "platform/core/engine.h"

namespace curbside {

/// Builds the level scene from the game's cars and courses. When the course
/// files fail to load it builds nothing, writes an error line and quits.
void BuildInGameScene(cb::Engine& engine);

}  // namespace curbside

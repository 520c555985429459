#pragma once
// The scene "LuckyBoxes": the lucky-box game on a stage of its own. Three gift
// boxes stand in shuffled places; a tap bursts one and its reveal shows what
// it held (boxes 1 and 2 a prize, box 3 nothing), then the buttons lead back
// to the menu. Beside it, the lucky packs. Nothing is paid in either game.
#include "platform/core/engine.h"

namespace curbside {

/// Builds the scene's objects (the engine's scene builder for "LuckyBoxes").
void BuildLuckyBoxesScene(cb::Engine& engine);

}  // namespace curbside

#pragma once
// The pages of the level on the pages canvas: pause, the car-controls
// tutorial, loading, the time-out and crash second chances, level failed, and
// the level-complete panel with its counters, stars, lower part, finish badge
// and coin claims; the store page; the lucky-box panel waiting off screen.
// Every button calls its GameManager operation by name. Over them all, the
// level's own message pop-up.
#include "scenes/ui_kit.h"

class GameManager;

namespace curbside {

/// Builds the pages on `canvas` and fills gm's fields for them.
void BuildLevelPages(UiKit& ui, cb::GameObject& canvas, GameManager& gm);
/// Builds the loading page (inactive) on `canvas` and fills gm's loading fields.
void BuildLoadingPage(UiKit& ui, cb::GameObject& canvas, GameManager& gm);
/// Builds the level's message pop-up (a PopUpManager, closed) on `canvas`.
void BuildLevelPopUp(UiKit& ui, cb::GameObject& canvas);

}  // namespace curbside

#pragma once
// LevelView: what the level shows the player at this moment, read-only: which page or
// stage stands, the time driven and the score shown. Whoever plays by looking (the
// autoplay driver) reads this instead of the level controller's own state.
#include "platform/core/game_object.h"

namespace curbside {

enum class LevelStage {
  Failed,     // the level-failed page
  OutOfTime,  // the countdown ran out: the offer of more time
  Crashed,    // the crash page with its second chance
  Won,        // the level-complete page
  Tutorial,   // the controls tutorial, waiting for its OK
  Waiting,    // no page, but the countdown stands (the level is starting or a page is leaving)
  Driving,    // the countdown runs and the car is the player's
};

struct LevelView {
  LevelStage stage = LevelStage::Waiting;
  /// Seconds of game time since the countdown started (the tutorial's OK, or the level's start).
  double elapsed = 0;
  /// The score the level-complete page counts up to (0 before).
  int score = 0;
  /// The crash page's close button has come in (it arrives a moment after the page).
  bool crashCloseShown = false;
  /// The level-complete page's badge has come in: the tally is read to its end.
  bool badgeShown = false;
  /// The car in play, or nullptr.
  cb::GameObject* car = nullptr;
};

}  // namespace curbside

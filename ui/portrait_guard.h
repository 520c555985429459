#pragma once
// Held upright (the screen taller than wide) the game cannot be played: this
// shows its "turn your phone" screen over the game and holds the game still,
// and goes on when the screen is wide again. In a level the scene's handler
// opens the pause page behind it (the player resumes from there); elsewhere the
// game's clock stands still while upright and runs again at its old pace.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/ui_event.h"

class PortraitGuard : public cb::Component {
  CB_COMPONENT(PortraitGuard)
 public:
  /// The "turn your phone" screen.
  cb::Ref<cb::GameObject> overlay;
  /// Stop the game's clock while upright (off where a pause page does that).
  bool holdTime = true;
  /// Runs when the screen turns upright.
  cb::UiEvent<> onUpright;

  /// Whether the screen is taller than it is wide now.
  static bool Upright();
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Turned(bool upright);

  bool upright_ = false;
  bool holding_ = false;
  float keptScale_ = 1.f;
};

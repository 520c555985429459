#pragma once
// FocusRing: pages with buttons driven by a keyboard or a gamepad. The arrow
// keys, the d-pad or a flick of the left stick move a visible ring to the
// nearest button that way; Enter or the pad's A clicks the button in the ring.
//
// A button is in reach when a pointer press at its centre would land on it
// (it is shown, interactable and nothing covers it) and it is focusable: the
// level's driving controls are not, so with no page up the arrows still drive
// and nothing is ringed. The ring is drawn as four bars just outside the
// button, a child of it, so it moves and scales with it; it goes when the
// button can no longer be reached.
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/handle.h"

namespace cb {

class Button;

class FocusRing final : public EngineSystem {
 public:
  /// Joins `engine`'s frame; create it after the PointerSystem (it asks it what a press would hit).
  explicit FocusRing(Engine& engine);
  ~FocusRing() override;
  FocusRing(const FocusRing&) = delete;
  FocusRing& operator=(const FocusRing&) = delete;

  /// The live ring, or nullptr.
  static FocusRing* Current();
  /// The button in the ring, or nullptr.
  Button* focused() const;
  /// Some button of a page is in reach: Enter and A are the ring's, not the level's.
  bool HasReach();

  void BeginFrame() override;
  void SceneUnloading() override;

 private:
  enum class Move { None, Up, Down, Left, Right };
  Move ReadMove();
  void Focus(Button* b);
  std::vector<Button*> InReach();

  Engine& engine_;
  Ref<Button> focused_;
  Ref<GameObject> ring_;
  float lastStickX_ = 0.f, lastStickY_ = 0.f;
};

}  // namespace cb

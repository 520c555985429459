#pragma once
// A pressable widget. Its click handlers are the scene's (they stay) and those
// added at run time (removable): onClick.AddListener(fn) gives an id for
// onClick.RemoveListener(id); onClick.RemoveAllListeners() removes only those.
#include "platform/core/component.h"
#include "platform/ui/ui_event.h"

namespace cb {

class Button final : public Component {
  CB_COMPONENT(Button)
 public:
  bool interactable = true;
  /// Reached by the keyboard's and gamepad's focus ring (FocusRing); the level's driving controls are not.
  bool focusable = true;
  UiEvent<> onClick;

  /// Runs the click handlers when interactable, enabled and on an active object; true when it ran them.
  bool Click();
  /// Whether a pointer press would reach it: Click's conditions, an enabled canvas
  /// above it (when there is one) and no canvas group above it with blocksRaycasts off.
  bool ReceivesPointer() const;

  /// Whether a pointer holds the button down now (it draws pressed).
  bool pressed() const { return pressed_; }
  /// Marks the button held or let go; the pointer system calls it.
  void SetPressed(bool on) { pressed_ = on; }
  /// A hidden button is no longer held.
  void OnDisable() override { pressed_ = false; }

 private:
  void SetInteractable(bool on) { interactable = on; }
  bool pressed_ = false;
};

}  // namespace cb

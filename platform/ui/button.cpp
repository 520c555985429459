/*
 * Decides when a button may act: Click looks at the button's own state, ReceivesPointer also at
 * the canvas and groups above it.
 */
#include "platform/ui/button.h"

#include "platform/core/class_builder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"

namespace cb {

CB_DEFINE_CLASS(Button, Component)
void Button::Describe(ClassBuilder<Button>& c) {
  c.op("Click", &Button::Click)
      .op("SetInteractable", &Button::SetInteractable)
      .field("interactable", &Button::interactable)
      .field("focusable", &Button::focusable)
      .property("pressed", [](const Button& b) { return b.pressed(); });
}

// A call from code still runs the handlers under a disabled canvas or a group that blocks
// pointers.
bool Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  onClick.Invoke();
  return true;
}

bool Button::ReceivesPointer() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  if (Canvas* canvas = Canvas::Of(gameObject()); canvas && !canvas->enabled()) return false;
  return CanvasGroup::ReceivesPointer(gameObject());
}

}  // namespace cb

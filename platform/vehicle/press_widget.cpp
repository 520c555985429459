/*
 * Turns pointer presses into the amount that input() reports. OnMouseDown starts a press and
 * OnMouseDrag adjusts it, both reading the pointer's height from the event the pointer system is
 * running at that moment.
 */
#include "platform/vehicle/press_widget.h"

#include <algorithm>

#include "platform/core/class_builder.h"
#include "platform/ui/pointer_system.h"

namespace cb {

CB_DEFINE_CLASS(PressWidget, cb::Component)

void PressWidget::Describe(ClassBuilder<PressWidget>& c) {
  c.field("amountByHeight", &PressWidget::amountByHeight)
      .property("input", [](const PressWidget& self) { return self.input(); })
      .property("pressed", [](const PressWidget& self) { return self.pressed(); })
      .op("PointerDown", &PressWidget::PointerDown)
      .op("PointerUp", &PressWidget::PointerUp)
      .op("Hold", &PressWidget::Hold)
      .op("Release", &PressWidget::Release);
}

namespace {

// The share of the widget's height the hook's pointer is at; false without a pointer on a rect.
bool PointerHeight(float& share) {
  const PointerEvent* e = PointerSystem::currentEvent();
  // A rect without height would make the division below meaningless.
  if (!e || e->screenRect.size.y <= 0.f) return false;
  share = (e->position.y - e->screenRect.min.y) / e->screenRect.size.y;
  return true;
}

}  // namespace

// A share of 0.25 gives 0.6 and 0.5 already gives 1; shares outside the rect are held to 0.2 and
// 1.
float PressWidget::AmountAtHeight(float share) { return std::clamp(0.2f + 1.6f * share, 0.2f, 1.f); }

void PressWidget::OnMouseDown() {
  float share = 1.f;
  if (amountByHeight && PointerHeight(share))
    input_ = AmountAtHeight(share);
  else
    PointerDown();
}

void PressWidget::OnMouseDrag() {
  float share = 1.f;
  // Needs a press still in force, so a drag after Release() or OnDisable() does not press the
  // widget again.
  if (amountByHeight && input_ > 0.f && PointerHeight(share)) input_ = AmountAtHeight(share);
}

void PressWidget::Hold(float amount) { input_ = std::clamp(amount, 0.f, 1.f); }

}  // namespace cb

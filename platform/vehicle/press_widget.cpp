#include "platform/vehicle/press_widget.h"

#include <algorithm>

#include "platform/core/class_builder.h"

namespace cb {

CB_DEFINE_CLASS(PressWidget, cb::Component)

void PressWidget::Describe(ClassBuilder<PressWidget>& c) {
  c.property("input", [](const PressWidget& self) { return self.input(); })
      .property("pressed", [](const PressWidget& self) { return self.pressed(); })
      .op("PointerDown", &PressWidget::PointerDown)
      .op("PointerUp", &PressWidget::PointerUp)
      .op("Hold", &PressWidget::Hold)
      .op("Release", &PressWidget::Release);
}

void PressWidget::Hold(float amount) { input_ = std::clamp(amount, 0.f, 1.f); }

}  // namespace cb

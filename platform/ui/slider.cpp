/*
 * Keeps a number inside a range whose ends may come in either order, and runs the change handlers
 * only when the stored number differs.
 */
#include "platform/ui/slider.h"

#include "platform/core/class_builder.h"

namespace cb {

CB_DEFINE_CLASS(Slider, Component)
void Slider::Describe(ClassBuilder<Slider>& c) {
  c.op("SetValue", &Slider::SetValue)
      .property("value", [](const Slider& s) { return s.value(); })
      .field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("interactable", &Slider::interactable);
}

float Slider::Clamp(float v) const {
  const float lo = minValue < maxValue ? minValue : maxValue;
  const float hi = minValue < maxValue ? maxValue : minValue;
  return v < lo ? lo : (v > hi ? hi : v);
}

void Slider::SetValue(float v) {
  // Clamping has to come before the comparison: at value 1 in 0..1, SetValue(5) clamps to 1 and
  // runs no handler.
  v = Clamp(v);
  if (v == value_) return;
  value_ = v;
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) { value_ = Clamp(v); }

float Slider::normalizedValue() const {
  return maxValue == minValue ? 0.f : (value_ - minValue) / (maxValue - minValue);
}

}  // namespace cb

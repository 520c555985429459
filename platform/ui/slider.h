#pragma once
// A value picked between minValue and maxValue. Setting the value clamps it to
// the range and, when it changed, runs onValueChanged with the new value.
#include "platform/core/component.h"
#include "platform/ui/ui_event.h"

namespace cb {

class Slider : public Component {
  CB_COMPONENT(Slider)
 public:
  float minValue = 0.f;
  float maxValue = 1.f;
  bool interactable = true;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  /// Clamps `v` to the range, stores it and runs onValueChanged if the value changed.
  void SetValue(float v);
  /// Stores a clamped value without running the handlers (scene set-up).
  void SetValueWithoutNotify(float v);
  /// Where the value sits in the range, 0..1 (0 when the range is empty).
  float normalizedValue() const;

 private:
  float Clamp(float v) const;
  float value_ = 0.f;
};

}  // namespace cb

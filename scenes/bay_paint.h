#pragma once
// The bay's painted fill brightens as the parking gauge fills: the driver
// sees from the car, not only on the gauge, that the bay is taking the car.
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace curbside {

class BayPaint : public cb::Component {
  CB_COMPONENT(BayPaint)
 public:
  cb::Ref<cb::GameObject> fill;  // the coloured floor
  cb::Color colour{0.22f, 0.4f, 0.7f, 1.f};

  /// How full the gauge was, as the paint last showed it (0..1).
  float shown() const { return shown_; }

  void Start() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply();
  float shown_ = 0.f;
};

}  // namespace curbside

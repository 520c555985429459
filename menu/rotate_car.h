#pragma once
// The turntable of the vehicle page: dragging the pointer across a vehicle on
// display turns it about the world vertical axis through its own position,
// `speed` degrees per unit of the horizontal pointer axis ("Mouse X"),
// dragging right turning it left. The engine calls OnMouseDrag every frame a
// press that began on the object's collider lasts.
#include "platform/core/component.h"

namespace curbside {

class RotateCar : public cb::Component {
  CB_COMPONENT(RotateCar)
 public:
  float speed = 20.f;

  /// Turns the object by -(horizontal pointer axis x speed) degrees and logs "rotate".
  void OnMouseDrag() override;
};

}  // namespace curbside

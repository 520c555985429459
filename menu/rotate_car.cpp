#include "menu/rotate_car.h"

#include "platform/core/class_builder.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"

namespace curbside {

CB_DEFINE_CLASS(RotateCar, cb::Component)
void RotateCar::Describe(cb::ClassBuilder<RotateCar>& c) {
  c.field("speed", &RotateCar::speed).op("OnMouseDrag", &RotateCar::OnMouseDrag);
}

void RotateCar::OnMouseDrag() {
  const float h = cb::Input::GetAxis("Mouse X");
  cb::Transform& t = transform();
  // About the world vertical through the object's own position: only the rotation changes.
  const cb::Quat turn = glm::angleAxis(glm::radians(-(h * speed)), cb::kUp);
  t.SetRotation(turn * t.rotation());
  cb::log::Info("rotate");
}

}  // namespace curbside

#include "world/touch_area.h"

#include "platform/core/class_builder.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"

namespace curbside {

CB_DEFINE_CLASS(TouchArea, cb::Component)
void TouchArea::Describe(cb::ClassBuilder<TouchArea>& c) {
  c.field("startPoint", &TouchArea::startPoint)
      .field("currentPoint", &TouchArea::currentPoint)
      .field("pressedPosition", &TouchArea::pressedPosition)
      .field("pressed", &TouchArea::pressed);
}

namespace {
// The pointer with y counted down from the top edge, as the drag is measured.
cb::Vec2 PointerFromTop() {
  const cb::Vec2 p = cb::Input::mousePosition();
  return {p.x, static_cast<float>(cb::Screen::height()) - p.y};
}
}  // namespace

cb::Vec2 TouchArea::DragDirection() {
  pressedPosition = cb::Vec2{0.f};
  pressed = false;
  cb::Vec2 result{0.f};
  if (cb::Input::GetMouseButtonDown(0)) {
    startPoint = currentPoint = pressedPosition = PointerFromTop();
    pressed = true;
  }
  if (cb::Input::GetMouseButton(0)) {
    currentPoint = PointerFromTop();
    result = currentPoint - startPoint;
    // Half of the way each frame: the look eases out after the finger stops.
    startPoint += result * 0.5f;
    pressed = true;
    pressedPosition = currentPoint;
  }
  return result;
}

}  // namespace curbside

#include "scenes/screen_pin.h"

#include "platform/core/class_builder.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace curbside {

CB_DEFINE_CLASS(ScreenPin, cb::Component)
void ScreenPin::Describe(cb::ClassBuilder<ScreenPin>& c) {
  c.field("target", &ScreenPin::target).field("offset", &ScreenPin::offset);
}

void ScreenPin::Place() {
  const cb::GameObject* followed = target.get();
  const cb::Camera* cam = cb::Camera::main();
  auto* rect = gameObject().GetComponent<cb::RectTransform>();
  if (!followed || !cam || !rect) return;
  // A canvas is as tall as its reference height and as wide as the screen allows, which is
  // the camera's aspect: the render system keeps that at the drawable's.
  const cb::Canvas* canvas = cb::Canvas::Of(gameObject());
  const float height = canvas ? canvas->referenceResolution().y : 720.f;
  const cb::Vec3 at = cam->WorldToViewportPoint(followed->transform().position() + offset);
  rect->SetAnchoredPosition({(at.x - 0.5f) * height * cam->aspect, (at.y - 0.5f) * height});
}

}  // namespace curbside

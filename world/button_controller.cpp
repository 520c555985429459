/*
 * Turns repeated physics reports into single presses and releases. isStay lets only the first stay
 * report through until an exit clears it, and both ends play their sound through Sound.
 */
#include "world/button_controller.h"

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"

namespace curbside {

CB_DEFINE_CLASS(ButtonController, cb::Component)
void ButtonController::Describe(cb::ClassBuilder<ButtonController>& c) {
  c.field("messageTo", &ButtonController::messageTo)
      .required()
      .field("soundObj", &ButtonController::soundObj)
      .field("isStay", &ButtonController::isStay);
}

void ButtonController::OnTriggerStay(cb::Collider& /*other*/) {
  if (isStay) return;
  isStay = true;
  if (cb::GameObject* g = messageTo.get()) g->SendMessage("AnimateIn");
  Sound("ButtonIn");
}

void ButtonController::OnTriggerExit(cb::Collider& /*other*/) {
  // If another collider still rests on the button, its next stay report presses it again.
  isStay = false;
  if (cb::GameObject* g = messageTo.get()) g->SendMessage("AnimateOut");
  Sound("ButtonOut");
}

void ButtonController::Sound(const char* resource) {
  cb::Engine& engine = cb::Engine::Get();
  if (cb::GameObject* old = soundObj.get()) engine.Destroy(old);
  cb::GameObject* cam = engine.FindWithTag("MainCamera");
  // Placed at the main camera if there is one, otherwise at the button.
  soundObj = engine.Instantiate(resource, cam ? cam->transform().position() : transform().position());
}

}  // namespace curbside

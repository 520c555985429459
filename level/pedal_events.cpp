/*
 * Polls the press widget each frame and turns a change of its state into one event, with
 * wasPressed_ holding the state last reported.
 */
#include "level/pedal_events.h"

#include "platform/core/class_builder.h"
#include "platform/core/game_object.h"
#include "platform/vehicle/press_widget.h"

namespace curbside {

void PedalEvents::Start() {
  if (!widget) widget = gameObject().GetComponent<cb::PressWidget>();
}

void PedalEvents::Update() {
  const cb::PressWidget* w = widget.get();
  // A missing widget reads as released, so one that vanishes while held still gives onRelease.
  const bool pressed = w && w->pressed();
  if (pressed == wasPressed_) return;
  wasPressed_ = pressed;
  (pressed ? onPress : onRelease).Invoke();
}

void PedalEvents::OnDisable() {
  if (!wasPressed_) return;
  wasPressed_ = false;
  onRelease.Invoke();
}

CB_DEFINE_CLASS(PedalEvents, cb::Component)
void PedalEvents::Describe(cb::ClassBuilder<PedalEvents>& c) {
  c.field("widget", &PedalEvents::widget).property("wasPressed", [](const PedalEvents& p) { return p.wasPressed_; });
}

}  // namespace curbside

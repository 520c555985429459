/*
 * Fetches the animator on its own object in Start and lets the two messages write its integer;
 * while that reference is empty, a message changes nothing.
 */
#include "ui/controller.h"

#include "platform/core/class_builder.h"

namespace curbside {

CB_DEFINE_CLASS(Controller, cb::Component)
void Controller::Describe(cb::ClassBuilder<Controller>& c) {
  c.op("AnimateIn", &Controller::AnimateIn)
      .op("AnimateOut", &Controller::AnimateOut)
      .field("anim", &Controller::anim)
      .required();
}

void Controller::Start() { anim = gameObject().GetComponent<cb::Animator>(); }

void Controller::AnimateIn() {
  if (cb::Animator* a = anim.get()) a->SetInteger("Index", 1);
}

void Controller::AnimateOut() {
  if (cb::Animator* a = anim.get()) a->SetInteger("Index", 0);
}

}  // namespace curbside

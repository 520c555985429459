#include "cars/car_lights.h"

#include "platform/core/class_builder.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/car_controller.h"

namespace curbside {

namespace {
// Light of their own, unlit and lit: a tail lamp glows a little even off, as a lens does in the sun.
const cb::Color kBrakeOff{0.12f, 0.01f, 0.01f, 1.f};
const cb::Color kBrakeOn{3.2f, 0.25f, 0.18f, 1.f};
const cb::Color kReverseOff{0.05f, 0.05f, 0.05f, 1.f};
const cb::Color kReverseOn{2.4f, 2.4f, 2.2f, 1.f};

void Light(const std::vector<cb::Ref<cb::GameObject>>& lamps, const cb::Color& emission) {
  for (const cb::Ref<cb::GameObject>& lamp : lamps)
    if (cb::GameObject* g = lamp.get())
      if (auto* r = g->GetComponent<cb::MeshRenderer>()) r->material.emission = emission;
}
}  // namespace

CB_DEFINE_CLASS(CarLights, cb::Component)
void CarLights::Describe(cb::ClassBuilder<CarLights>& c) {
  c.property("braking", [](const CarLights& l) { return l.braking(); }).property("reversing", [](const CarLights& l) {
    return l.reversing();
  });
}

void CarLights::Apply() {
  const cb::CarController* car = gameObject().GetComponent(car_);
  if (car && car->isActiveAndEnabled()) {
    // The brake pedal slows a car going forward; going backwards, the throttle does.
    const bool pedal = car->reversing() ? car->throttleInput > 0.05f : car->brakeInput > 0.05f;
    braking_ = (pedal && car->horizontalSpeed() > 0.3f) || car->handbrakeInput > 0.05f;
    reversing_ = car->reversing() && car->speed() < -0.5f;
  } else {
    braking_ = reversing_ = false;
  }
  // The lamps are written when what they show changes (or the lamps do), not every frame.
  if (!lit_ || braking_ != litBraking_ || brakeLamps != litBrakeLamps_) {
    Light(brakeLamps, braking_ ? kBrakeOn : kBrakeOff);
    litBraking_ = braking_;
    litBrakeLamps_ = brakeLamps;
  }
  if (!lit_ || reversing_ != litReversing_ || reverseLamps != litReverseLamps_) {
    Light(reverseLamps, reversing_ ? kReverseOn : kReverseOff);
    litReversing_ = reversing_;
    litReverseLamps_ = reverseLamps;
  }
  lit_ = true;
}

}  // namespace curbside

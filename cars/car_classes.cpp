/*
 * Calls StaticClass on the three car components, so that their classes are registered.
 */
#include "cars/car_classes.h"

#include "cars/car_effects.h"
#include "cars/car_identity.h"
#include "cars/car_lights.h"

namespace curbside {

void RegisterCarClasses() {
  CarEffects::StaticClass();
  CarIdentity::StaticClass();
  CarLights::StaticClass();
}

}  // namespace curbside

#include "cars/car_classes.h"

#include "cars/car_effects.h"
#include "cars/car_lights.h"

void RegisterCarClasses() {
  cb::CarEffects::StaticClass();
  cb::CarLights::StaticClass();
}

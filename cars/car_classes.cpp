#include "cars/car_classes.h"

#include "cars/car_identity.h"
#include "cars/car_lights.h"

void RegisterCarClasses() {
  cb::CarIdentity::StaticClass();
  cb::CarLights::StaticClass();
}

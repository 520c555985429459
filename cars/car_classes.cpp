#include "cars/car_classes.h"

#include "cars/car_lights.h"

void RegisterCarClasses() {
  cb::CarLights::StaticClass();
}

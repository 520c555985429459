#include "cars/car_classes.h"

#include "cars/car_lights.h"

namespace curbside {

void RegisterCarClasses() {
  cb::CarLights::StaticClass();
}

}  // namespace curbside

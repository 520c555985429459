/*
 * Turns a mode and number into a placed car: the catalog is read once and kept, the spec is looked
 * up in it, and the factory's car is then moved to the asked position.
 */
#include "tests/platform/vehicle/vehicle_scene.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "cars/car_factory.h"

namespace cb::test {

const curbside::CarCatalog& ShippedCars() {
  static curbside::CarCatalog catalog;
  static std::string error;
  static const bool loaded = catalog.Load(CURBSIDE_ASSET_DIR "/cars.json", error);
  EXPECT_TRUE(loaded) << error;
  return catalog;
}

GameObject* PlaceCar(int carMode, int number, const Vec3& position) {
  const curbside::CarSpec* carSpec = ShippedCars().Find(carMode, number);
  EXPECT_NE(carSpec, nullptr) << "no car " << carMode << ":" << number;
  // EXPECT_NE only records the failure and carries on, so this return keeps the null spec from
  // being dereferenced below.
  if (!carSpec) return nullptr;
  GameObject* car = curbside::CarFactory::Create(*carSpec);
  car->transform().SetLocalPosition(position);
  return car;
}

}  // namespace cb::test

#pragma once
// The shipped car data, loaded once for the vehicle tests, and a way to put one
// of its cars on the ground.
#include "cars/car_catalog.h"

namespace cb {
class GameObject;
}

namespace cb::test {

/// assets/cars.json, loaded on first use (a failed load fails the test that asks).
const curbside::CarCatalog& ShippedCars();
/// A car of the shipped data standing at `position` (its origin on the ground), facing +z.
GameObject* PlaceCar(int carMode, int number, const Vec3& position = Vec3(0.f));

}  // namespace cb::test

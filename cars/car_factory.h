#pragma once
// CarFactory: builds car objects from the car data. A car is a root object
// (tag "Player") with a Rigidbody and a CarController, a child "colBody" with
// the body's box collider (tag "Player"), and four wheel children "WheelFL",
// "WheelFR", "WheelRL", "WheelRR" that the controller turns and spins. The
// root's origin is on the ground under the middle of the car.
#include <string>

#include "cars/car_catalog.h"

namespace cb {
class Engine;
class GameObject;
}  // namespace cb

namespace curbside {

class CarFactory {
 public:
  /// Fills `root` (an empty object) with the parts of the car `carSpec` describes.
  static void Build(cb::GameObject& root, const CarSpec& carSpec);
  /// Fills `root` with the car's looks only (body, cabin, wheels; no physics): a car on display.
  static void BuildDisplay(cb::GameObject& root, const CarSpec& carSpec);
  /// A new object named after the car's resource, built as above, woken together.
  static cb::GameObject* Create(const CarSpec& carSpec, cb::GameObject* parent = nullptr);
  /// Registers every car of the catalogue as a resource named ResourceName(mode, number).
  static void RegisterResources(cb::Engine& engine, const CarCatalog& catalog);
  /// "Car_<mode>_<number>", e.g. "Car_3_2" for the second monster car.
  static std::string ResourceName(int carMode, int number);
};

}  // namespace curbside

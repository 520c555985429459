/*
 * Copies tuning onto a controller; engine and brake values count from the next physics step, but
 * suspension and grip are read only when the controller builds its Bullet vehicle.
 */
#include "platform/vehicle/car_tuning.h"

#include "platform/vehicle/car_controller.h"

namespace cb {

void CarTuning::ApplyTo(CarController& car) const {
  car.bodySize = size;
  car.engineForce = engineForce;
  car.maxSpeed = maxSpeed;
  car.reverseForce = reverseForce;
  car.maxReverseSpeed = maxReverseSpeed;
  car.brakeDeceleration = brakeDeceleration;
  car.suspensionTravel = suspensionTravel;
  car.suspensionRestLength = suspensionTravel + 0.1f;
  car.suspensionStiffness = suspensionStiffness;
  car.suspensionDamping = suspensionDamping;
  car.grip = grip;
}

}  // namespace cb

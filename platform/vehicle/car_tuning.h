#pragma once
// CarTuning: how a car drives, in the units the car controller works in. Any
// game's car data fills one; ApplyTo copies it onto a controller.
#include "platform/core/math.h"

namespace cb {

class CarController;

enum class Drive { Front, Rear, All };

/// Lengths in metres, mass in kg, forces in N, speeds in km/h, decelerations in m/s².
struct CarTuning {
  Vec3 size{1.8f, 1.4f, 4.2f};   // width, height, length of the body (its collision box)
  float groundClearance = 0.2f;  // from the ground to the underside of the body
  float mass = 1200.f;
  // engine
  float engineForce = 4000.f;
  float maxSpeed = 110.f;
  float reverseForce = 2500.f;
  float maxReverseSpeed = 20.f;
  float brakeDeceleration = 9.f;
  Drive drive = Drive::Rear;
  // wheels
  float wheelRadius = 0.34f;
  float wheelWidth = 0.24f;
  float track = 1.55f;     // between the wheel centres, side to side
  float wheelbase = 2.6f;  // between the axles
  float suspensionTravel = 0.2f;
  float suspensionStiffness = 30.f;
  float suspensionDamping = 0.5f;
  float grip = 2.5f;

  /// Copies the engine, suspension and grip values onto `car` (its wheels are set apart).
  void ApplyTo(CarController& car) const;
  /// The wheel centre at rest: `side` -1 left / +1 right, `along` +1 front / -1 rear.
  Vec3 WheelPosition(float side, float along) const {
    return Vec3(side * track * 0.5f, wheelRadius, along * wheelbase * 0.5f);
  }
};

}  // namespace cb

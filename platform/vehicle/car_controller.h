#pragma once
// CarController: a car on Bullet's raycast vehicle. It needs a Rigidbody on its
// object (added if missing); wheels are rays from the chassis, their visuals
// are child objects that the controller turns and spins.
//
// Inputs are written each frame by the driving controls or an AI driver and
// read at every physics step. Pedals, as players of parking games expect:
//   throttle drives forward; brake slows a car that moves forward and, once it
//   stands, drives it backwards; throttle while reversing brakes, then drives
//   forward once it stands. With no pedal the car coasts to a stop and is then
//   held firmly (no creeping, no drift on slopes).
// With a gearbox (leverGear set, for players who want a lever that drives):
//   Drive: throttle drives forward, brake only slows; Reverse: throttle drives
//   backwards, brake only slows; Park: the parking brake holds the car.
// A disabled controller takes no input and brakes fully. canControl false: the
// controller ignores its inputs (the car coasts and holds).
//
// The inputs are what the controls ask for; the car follows them at a pace a
// driver can judge. The pedal that drives reaches its full amount in
// pedalRiseTime, the one that slows in brakeRiseTime, and both let go in
// pedalFallTime; the front wheels take steerInTime from centre to full lock and
// steerOutTime back (the steering sensitivity setting scales both). The brake's
// strength follows the pedal's amount.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/physics/step_listener.h"

class btRaycastVehicle;
class btVehicleRaycaster;
class btRigidBody;

namespace cb {

class Rigidbody;

/// One wheel of a car, in the car's local space.
struct WheelSetup {
  Ref<GameObject> visual;  // turned and spun with the wheel; may be empty
  Vec3 position{0.f};      // wheel centre when the car rests on level ground
  float radius = 0.35f;
  bool steered = false;
  bool powered = true;
  bool handbrake = false;  // locked by the handbrake
};

class CarController final : public Component, public StepListener {
  CB_COMPONENT(CarController)

 public:
  CarController();
  ~CarController() override;

  // ---- inputs ----
  float throttleInput = 0.f;   // 0..1
  float brakeInput = 0.f;      // 0..1
  float steerInput = 0.f;      // any value; the controller limits it to -1..1 (right positive)
  float handbrakeInput = 0.f;  // 0..1
  float boostInput = 1.f;      // 1..2.5, multiplies the engine force
  /// The player's controls drive this car (the driving controls skip it when false).
  bool canControl = true;
  /// An AI driver writes the inputs; the player's controls leave this car alone.
  bool AIControlled = false;
  /// The gearbox: kNoGear (the pedals choose the way, as above), kDrive, kReverse or kPark.
  static constexpr int kNoGear = 0, kDrive = 1, kReverse = -1, kPark = 2;
  int leverGear = kNoGear;

  // ---- tuning (filled from the car data by CarFactory) ----
  float engineForce = 4000.f;         // N at the driven wheels, full throttle
  float maxSpeed = 110.f;             // km/h
  float reverseForce = 2500.f;        // N
  float maxReverseSpeed = 20.f;       // km/h
  float brakeDeceleration = 9.f;      // m/s² at full brake
  float handbrakeDeceleration = 7.f;  // m/s², from the locked wheels
  float coastDeceleration = 1.2f;     // m/s² with no pedal
  float holdSpeed = 0.8f;             // m/s: slower than this with no pedal, the car is held
  float maxSteerAngle = 35.f;         // degrees, at a standstill
  float highSpeedSteerAngle = 10.f;   // degrees, at maxSpeed
  float steerInTime = 0.6f;           // seconds from centre to full lock, at a standstill
  float steerOutTime = 0.4f;          // seconds from full lock back to centre
  float pedalRiseTime = 0.5f;         // seconds from a released pedal to its full drive
  float brakeRiseTime = 0.3f;         // the same for the pedal that slows: a stop must not wait
  float pedalFallTime = 0.15f;        // seconds from a full pedal to released
  float suspensionRestLength = 0.3f;  // m
  float suspensionTravel = 0.2f;      // m of compression allowed
  float suspensionStiffness = 30.f;   // per kilogram of car: N/m/kg
  float suspensionDamping = 0.5f;     // fraction of critical damping
  float grip = 2.5f;                  // tyre friction
  float rollInfluence = 0.1f;
  std::vector<WheelSetup> wheels;

  // ---- looks (set by the game's car factory) ----
  Color colour{1.f};
  Vec3 bodySize{1.8f, 1.4f, 4.2f};

  // ---- read-outs ----
  /// Forward speed in km/h (negative when moving backwards).
  float speed() const;
  /// Horizontal speed in m/s, whichever way.
  float horizontalSpeed() const;
  /// Horizontal speed (m/s) as the last physics step began: what a contact reported after
  /// that step was met at.
  float stepStartSpeed() const { return stepStartSpeed_; }
  /// The pedals now drive backwards.
  bool reversing() const { return reversing_; }
  /// The car stands still and is being held.
  bool holding() const { return holding_; }
  int wheelsOnGround() const;
  /// Current steering angle of the steered wheels, degrees (right positive).
  float steerAngle() const { return steerAngle_; }
  /// The largest steering angle (degrees) at `speedKmh` (either sign): maxSteerAngle at a
  /// standstill, down to highSpeedSteerAngle at maxSpeed.
  float SteerLimitAt(float speedKmh) const;
  /// How far the pedals act on the car now, 0..1 (they follow the inputs by the ramps).
  float throttle() const { return throttle_; }
  float brake() const { return brake_; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  void BeforeStep(float dt) override;
  void AfterStep(float dt) override;
  void WorldDestroyed() override;

 private:
  bool EnsureVehicle(Rigidbody& rb);
  void DropVehicle();
  void Drive(Rigidbody& rb, float dt);
  void HoldOnSlope(float mass);
  void UpdateWheelVisuals();
  // The car's forward direction along the ground (normalised; none when the car points
  // straight up or down), as worked out at the transform's worldStamp flatStamp_.
  mutable std::uint64_t flatStamp_ = ~std::uint64_t{0};
  mutable Vec3 flatForward_{0.f};
  mutable bool hasFlatForward_ = false;
  std::unique_ptr<btVehicleRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  btRigidBody* chassis_ = nullptr;
  Ref<Rigidbody> vehicleBody_;  // the component chassis_ belongs to
  bool actionAdded_ = false;
  bool listening_ = false;
  bool reversing_ = false;
  bool holding_ = false;
  float steerAngle_ = 0.f;
  float throttle_ = 0.f;
  float brake_ = 0.f;
  float stepStartSpeed_ = 0.f;
};

}  // namespace cb

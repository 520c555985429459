#include "platform/vehicle/car_controller.h"

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "platform/core/class_builder.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_settings.h"
#include "platform/vehicle/vehicle_spawn_event.h"

namespace cb {

CB_DEFINE_CLASS(CarController, cb::Component)

void CarController::Describe(ClassBuilder<CarController>& c) {
  c.field("throttleInput", &CarController::throttleInput)
      .field("brakeInput", &CarController::brakeInput)
      .field("steerInput", &CarController::steerInput)
      .field("handbrakeInput", &CarController::handbrakeInput)
      .field("boostInput", &CarController::boostInput)
      .field("canControl", &CarController::canControl)
      .field("AIControlled", &CarController::AIControlled)
      .field("leverGear", &CarController::leverGear)
      .field("engineForce", &CarController::engineForce)
      .field("maxSpeed", &CarController::maxSpeed)
      .field("reverseForce", &CarController::reverseForce)
      .field("maxReverseSpeed", &CarController::maxReverseSpeed)
      .field("brakeDeceleration", &CarController::brakeDeceleration)
      .field("maxSteerAngle", &CarController::maxSteerAngle)
      .field("colour", &CarController::colour)
      .field("bodySize", &CarController::bodySize)
      .property("speed", [](const CarController& self) { return self.speed(); })
      .property("horizontalSpeed", [](const CarController& self) { return self.horizontalSpeed(); })
      .property("reversing", [](const CarController& self) { return self.reversing(); })
      .property("holding", [](const CarController& self) { return self.holding(); })
      .property("wheelsOnGround", [](const CarController& self) { return self.wheelsOnGround(); })
      .property("steerAngle", [](const CarController& self) { return self.steerAngle(); })
      .property("throttle", [](const CarController& self) { return self.throttle(); })
      .property("brake", [](const CarController& self) { return self.brake(); })
      .op("SteerLimitAt", &CarController::SteerLimitAt);
}

namespace {

constexpr float kGravity = 9.81f;
// Slower than this (m/s) the car counts as standing, and the pedals may change direction.
constexpr float kStandstill = 0.5f;
// Deceleration (m/s²) the brakes may use to hold a standing car.
constexpr float kHoldDeceleration = 30.f;

// Wheel rays: the nearest solid thing that is not the car itself (triggers are skipped,
// so a bay volume never lifts a wheel off the ground).
class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(btDynamicsWorld* world, const btCollisionObject* self) : world_(world), self_(self) {}

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
      Callback(const btVector3& a, const btVector3& b, const btCollisionObject* s)
          : ClosestRayResultCallback(a, b), self(s) {}
      const btCollisionObject* self;
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self || !o->hasContactResponse()) return false;
        return ClosestRayResultCallback::needsCollision(proxy);
      }
    } cb(from, to, self_);
    world_->rayTest(from, to, cb);
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btCollisionObject*>(cb.m_collisionObject);
  }

 private:
  btDynamicsWorld* world_;
  const btCollisionObject* self_;
};

// `value` moved toward `target`: by at most `rise` while it grows away from zero, by at most
// `fall` on its way back (through zero too).
float Ramp(float value, float target, float rise, float fall) {
  const bool outward = value * target >= 0.f && std::abs(target) > std::abs(value);
  const float step = outward ? rise : fall;
  return value + std::clamp(target - value, -step, step);
}

// The vehicle's wheels, read in place (Bullet's accessors are calls into its library, and
// its setters write one field each).
std::span<btWheelInfo> WheelInfos(btRaycastVehicle& vehicle) {
  const int n = vehicle.m_wheelInfo.size();
  return {n > 0 ? &vehicle.m_wheelInfo[0] : nullptr, static_cast<std::size_t>(n)};
}

float PerSecond(float seconds) { return 1.f / std::max(seconds, 1e-3f); }

// Share of the engine force left at speed v (m/s) with a top speed of vmax (m/s).
float EngineFalloff(float v, float vmax) {
  if (v <= 0) return 1.f;
  if (vmax <= 0 || v >= vmax) return 0.f;
  const float r = v / vmax;
  return 1.f - r * r * r;
}

}  // namespace

CarController::CarController() = default;

CarController::~CarController() { DropVehicle(); }

void CarController::Awake() {
  if (!gameObject().GetComponent<Rigidbody>()) gameObject().AddComponent<Rigidbody>()->mass = 1200.f;
  OnEnable();
}

void CarController::OnEnable() {
  // The controller stays on the step while disabled: a disabled car brakes.
  if (!listening_ && PhysicsWorld::Exists()) {
    PhysicsWorld::Get().AddStepListener(this);
    listening_ = true;
  }
}

void CarController::Start() { VehicleSpawnEvent::Fire(*this); }

void CarController::OnDestroy() {
  DropVehicle();
  if (listening_ && PhysicsWorld::Exists()) PhysicsWorld::Get().RemoveStepListener(this);
  listening_ = false;
}

void CarController::WorldDestroyed() {
  // The world has taken the vehicle out already.
  actionAdded_ = false;
  listening_ = false;
  vehicle_.reset();
  raycaster_.reset();
  chassis_ = nullptr;
}

void CarController::DropVehicle() {
  if (actionAdded_ && PhysicsWorld::Exists()) PhysicsWorld::Get().RemoveAction(vehicle_.get());
  actionAdded_ = false;
  vehicle_.reset();
  raycaster_.reset();
  chassis_ = nullptr;
}

bool CarController::EnsureVehicle(Rigidbody& rb) {
  btRigidBody* body = rb.bulletBody();
  // The same Bullet body may belong to another Rigidbody by now (one removed, one added at its
  // address): the vehicle is built for the component.
  if (vehicle_ && chassis_ == body && vehicleBody_ == Ref<Rigidbody>(&rb)) return true;
  DropVehicle();
  if (wheels.empty()) return false;
  chassis_ = body;
  vehicleBody_ = &rb;
  raycaster_ = std::make_unique<WheelRaycaster>(&PhysicsWorld::Get().bullet(), body);
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = suspensionStiffness;
  tuning.m_maxSuspensionTravelCm = suspensionTravel * 100.f;
  tuning.m_frictionSlip = grip;
  // Bullet's default cap (6000 N a wheel) is too low for a car of a tonne or more.
  tuning.m_maxSuspensionForce = std::max(rb.mass, 1.f) * kGravity * 4.f;
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning, body, raycaster_.get());
  vehicle_->setCoordinateSystem(0, 1, 2);

  // Suspension forces scale with the car's mass: k is per kilogram. For n wheels
  // the car settles by g / (n k) and bounces at sqrt(n k); damping is a share of critical.
  const float n = static_cast<float>(wheels.size());
  const float k = std::max(suspensionStiffness, 1.f);
  const float sag = std::min(kGravity / (n * k), suspensionTravel * 0.9f);
  const float criticalDamping = 2.f * std::sqrt(n * k) / n;
  for (const WheelSetup& w : wheels) {
    // Hang the wheel so that it sits at its stated centre once the car has settled.
    const Vec3 hardpoint = w.position - rb.centerOfMass + kUp * (suspensionRestLength - sag);
    btWheelInfo& info = vehicle_->addWheel(bt::ToBt(hardpoint), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                           suspensionRestLength, w.radius, tuning, w.steered);
    info.m_wheelsDampingRelaxation = suspensionDamping * criticalDamping;
    info.m_wheelsDampingCompression = suspensionDamping * criticalDamping * 0.8f;
    info.m_rollInfluence = rollInfluence;
  }
  vehicle_->resetSuspension();
  return true;
}

float CarController::SteerLimitAt(float speedKmh) const {
  const float share = std::clamp(std::abs(speedKmh) / std::max(maxSpeed, 3.6f), 0.f, 1.f);
  return maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * share;
}

float CarController::speed() const {
  const Rigidbody* rb = gameObject().GetComponent<Rigidbody>();
  if (!rb) return 0;
  const Vec3 v = rb->velocity();
  // The way along the ground changes only when the car (or a parent) turns: between physics
  // steps every reader of the speed shares one.
  const Transform& t = transform();
  if (const std::uint64_t stamp = t.worldStamp(); stamp != flatStamp_) {
    Vec3 f = t.forward();
    f.y = 0;
    hasFlatForward_ = !(glm::length(f) < 1e-4f);
    if (hasFlatForward_) flatForward_ = glm::normalize(f);
    flatStamp_ = stamp;
  }
  if (!hasFlatForward_) return 0;
  return glm::dot(v, flatForward_) * 3.6f;
}

float CarController::horizontalSpeed() const {
  const Rigidbody* rb = gameObject().GetComponent<Rigidbody>();
  if (!rb) return 0;
  const Vec3 v = rb->velocity();
  return std::sqrt(v.x * v.x + v.z * v.z);  // at rest the vertical speed reads about g dt
}

int CarController::wheelsOnGround() const {
  if (!vehicle_) return 0;
  int n = 0;
  for (const btWheelInfo& info : WheelInfos(*vehicle_)) n += info.m_raycastInfo.m_isInContact;
  return n;
}

void CarController::BeforeStep(float dt) {
  Rigidbody* rb = gameObject().GetComponent<Rigidbody>();
  stepStartSpeed_ = rb && rb->inWorld() ? horizontalSpeed() : 0.f;
  if (!rb || !rb->inWorld() || rb->isKinematic || !gameObject().activeInHierarchy() || !EnsureVehicle(*rb)) {
    if (actionAdded_) {
      PhysicsWorld::Get().RemoveAction(vehicle_.get());
      actionAdded_ = false;
    }
    return;
  }
  if (!actionAdded_) {
    PhysicsWorld::Get().AddAction(vehicle_.get());
    actionAdded_ = true;
  }
  // The wheels push the chassis every step; it must never fall asleep.
  if (chassis_->getActivationState() != DISABLE_DEACTIVATION) chassis_->forceActivationState(DISABLE_DEACTIVATION);
  Drive(*rb, dt);
}

void CarController::Drive(Rigidbody& rb, float dt) {
  float throttleAsked = 0, brakeAsked = 0, steer = 0, handbrake = 0, boost = 1;
  const bool takesInput = enabled() && canControl;
  if (takesInput) {
    throttleAsked = std::clamp(throttleInput, 0.f, 1.f);
    brakeAsked = std::clamp(brakeInput, 0.f, 1.f);
    steer = std::clamp(steerInput, -1.f, 1.f);
    handbrake = std::clamp(handbrakeInput, 0.f, 1.f);
    boost = std::clamp(boostInput, 1.f, 2.5f);
  }
  const float v = speed() / 3.6f;
  const float flat = stepStartSpeed_;  // the horizontal speed, read as this step began

  // The pedals change direction only at a standstill; what counts is which one is down.
  // The pedal that drives the new way starts its travel again: a held brake that turns
  // into reverse eases the car backwards.
  const bool geared = leverGear == kDrive || leverGear == kReverse || leverGear == kPark;
  if (geared) {
    // The lever says the way; the pedals only say how hard.
    const bool back = leverGear == kReverse;
    if (back != reversing_) throttle_ = brake_ = 0;
    reversing_ = back;
  } else if (!reversing_ && brakeAsked > 0 && throttleAsked == 0 && v < kStandstill) {
    reversing_ = true;
    brake_ = 0;
  } else if (reversing_ && throttleAsked > 0 && v > -kStandstill) {
    reversing_ = false;
    throttle_ = 0;
  }

  // The pedals travel at a foot's pace; what they do to the car follows the travel.
  const float drives = PerSecond(pedalRiseTime) * dt, slows = PerSecond(brakeRiseTime) * dt;
  const float fall = PerSecond(pedalFallTime) * dt;
  throttle_ = Ramp(throttle_, throttleAsked, reversing_ ? slows : drives, fall);
  brake_ = Ramp(brake_, brakeAsked, reversing_ ? drives : slows, fall);
  const float throttle = throttle_, brake = brake_;

  float drive = 0;  // N, forward positive
  float decel = 0;  // m/s² asked of the brakes
  if (geared) {
    // Throttle drives the lever's way (never against a car still rolling the other way:
    // the brakes take that), brake only slows.
    const float along = reversing_ ? -v : v;
    if (leverGear != kPark && throttleAsked > 0 && along > -kStandstill)
      drive = reversing_
                  ? -throttle * reverseForce * EngineFalloff(-v, maxReverseSpeed / 3.6f)
                  : throttle * engineForce * boost * EngineFalloff(v, maxSpeed / 3.6f * (1.f + 0.25f * (boost - 1.f)));
    decel = brake * brakeDeceleration;
    if (leverGear != kPark && throttleAsked > 0 && along <= -kStandstill)
      decel = std::max(decel, throttle * brakeDeceleration);
  } else if (!reversing_) {
    if (throttleAsked > 0 && brakeAsked == 0)
      drive = throttle * engineForce * boost * EngineFalloff(v, maxSpeed / 3.6f * (1.f + 0.25f * (boost - 1.f)));
    decel = brake * brakeDeceleration;
  } else {
    if (brakeAsked > 0 && throttleAsked == 0) drive = -brake * reverseForce * EngineFalloff(-v, maxReverseSpeed / 3.6f);
    decel = throttle * brakeDeceleration;
  }
  const bool noPedal = throttleAsked == 0 && brakeAsked == 0;
  const bool parked = geared && leverGear == kPark;
  if (!enabled() || parked) decel = brakeDeceleration;
  holding_ = (noPedal || !enabled() || parked) && flat < holdSpeed;
  if (holding_)
    decel = kHoldDeceleration;
  else if (noPedal && decel == 0)
    decel = coastDeceleration;

  // Steering: the wheels ease in and come back a little faster; the lock is smaller at
  // speed, and the times are the ones to full lock at a standstill.
  const float limit = SteerLimitAt(v * 3.6f);
  const float pace = maxSteerAngle * VehicleSettings::Get().SteerPace() * dt;
  steerAngle_ = Ramp(steerAngle_, steer * limit, pace * PerSecond(steerInTime), pace * PerSecond(steerOutTime));

  const std::span<btWheelInfo> infos = WheelInfos(*vehicle_);
  const int n = static_cast<int>(infos.size());
  int powered = 0, locked = 0;
  for (int i = 0; i < n; ++i) {
    powered += wheels[static_cast<std::size_t>(i)].powered;
    locked += wheels[static_cast<std::size_t>(i)].handbrake;
  }
  const float mass = std::max(rb.mass, 1.f);
  // Bullet's brake is the largest impulse a wheel may use in one step to stop rolling.
  const float brakeImpulse = mass * decel * dt / static_cast<float>(n);
  const float handbrakeImpulse = locked > 0 ? mass * handbrakeDeceleration * handbrake * dt / locked : 0.f;
  for (int i = 0; i < n; ++i) {
    const WheelSetup& w = wheels[static_cast<std::size_t>(i)];
    const bool lockedNow = w.handbrake && handbrake > 0;
    btWheelInfo& info = infos[static_cast<std::size_t>(i)];
    info.m_engineForce = w.powered && powered > 0 && !lockedNow ? drive / powered : 0.f;
    info.m_brake = lockedNow ? std::max(brakeImpulse, handbrakeImpulse) : brakeImpulse;
    info.m_steering = w.steered ? glm::radians(steerAngle_) : 0.f;
  }

  if (holding_) HoldOnSlope(mass);
}

// Held on a slope: cancel the pull of gravity along the ground, which the wheels' impulses
// would only catch one step late (a slow slide). Out of the driving step's way.
[[gnu::noinline]] void CarController::HoldOnSlope(float mass) {
  const std::span<btWheelInfo> infos = WheelInfos(*vehicle_);
  if (wheelsOnGround() != static_cast<int>(infos.size())) return;
  btVector3 normal(0, 0, 0);
  for (const btWheelInfo& info : infos) normal += info.m_raycastInfo.m_contactNormalWS;
  if (normal.length2() > 1e-6f) {
    normal.normalize();
    const btVector3 g = bt::ToBt(PhysicsWorld::Get().gravity());
    const btVector3 along = g - normal * g.dot(normal);
    chassis_->applyCentralForce(-along * mass);
  }
}

void CarController::AfterStep(float) {
  if (actionAdded_) UpdateWheelVisuals();
}

void CarController::UpdateWheelVisuals() {
  const Rigidbody* rb = gameObject().GetComponent<Rigidbody>();
  const Vec3 com = rb ? rb->centerOfMass : Vec3(0.f);
  const std::span<const btWheelInfo> infos = WheelInfos(*vehicle_);
  const std::size_t n = std::min(infos.size(), wheels.size());
  // The steered wheels turn by one angle: its rotation is worked out once for them.
  float steerFor = 0.f;
  Quat steer(1.f, 0.f, 0.f, 0.f);
  for (std::size_t i = 0; i < n; ++i) {
    GameObject* g = wheels[i].visual.get();
    if (!g) continue;
    const btWheelInfo& info = infos[i];
    Transform& t = g->transform();
    t.SetLocalPosition(bt::FromBt(info.m_chassisConnectionPointCS) - kUp * info.m_raycastInfo.m_suspensionLength + com);
    // The steer about up, then the roll about right; a wheel that does not steer (and a front one
    // running straight) skips the steer.
    const Quat roll = glm::angleAxis(info.m_rotation, kRight);
    if (info.m_steering == 0.f) {
      t.SetLocalRotation(roll);
      continue;
    }
    if (std::memcmp(&info.m_steering, &steerFor, sizeof(float)) != 0) {
      steer = glm::angleAxis(info.m_steering, kUp);
      steerFor = info.m_steering;
    }
    t.SetLocalRotation(steer * roll);
  }
}

}  // namespace cb

#include "platform/vehicle/car_controller.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_settings.h"
#include "tests/platform/physics/physics_scene.h"
#include "tests/platform/vehicle/vehicle_scene.h"

namespace cb {
namespace {

using test::ContactLog;
using test::MakeBox;
using test::PlaceCar;

/// Counts collision begins with objects tagged "Obstacle", as the game's crash sensor does.
class ObstacleCounter : public Component {
  CB_COMPONENT(ObstacleCounter)
 public:
  int hits = 0;
  void OnCollisionEnter(const Collision& c) override { hits += c.gameObject->CompareTag("Obstacle"); }
};
CB_DEFINE_CLASS(ObstacleCounter, cb::Component)
void ObstacleCounter::Describe(ClassBuilder<ObstacleCounter>&) {}

class CarControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::SetEcho(false);
    test::MakeGround();
  }
  void TearDown() override { log::SetEcho(true); }

  // The first rally car, settled on the ground at the origin.
  CarController* Car(int mode = 1, int number = 1, const Vec3& at = Vec3(0.f)) {
    GameObject* g = PlaceCar(mode, number, at);
    engine.RunFor(0.5);
    return g->GetComponent<CarController>();
  }
  static float Along(const CarController* car, const Vec3& from) {
    return glm::dot(car->transform().position() - from, kForward);
  }
  // Runs frames until `done` or `seconds` pass; the frames it took.
  template <class F>
  int RunUntil(F done, double seconds) {
    int n = 0;
    while (!done() && n < seconds * 60) {
      engine.RunFrames(1);
      ++n;
    }
    return n;
  }

  Engine engine;
  PhysicsWorld physics;
};

TEST_F(CarControllerTest, FullThrottleForFiveSecondsThenFullBrakeStopsWithinAFewMetres) {
  CarController* car = Car();
  const Vec3 start = car->transform().position();
  car->throttleInput = 1;
  engine.RunFor(5);
  const float travelled = Along(car, start);
  EXPECT_GT(travelled, 25.f);  // 0-50 km/h in 5 s or so
  EXPECT_LT(travelled, 70.f);
  EXPECT_NEAR(car->transform().position().x, start.x, 0.2f);  // straight ahead
  const float v = car->speed() / 3.6f;
  EXPECT_GT(v, 10.f);
  EXPECT_LT(v, car->maxSpeed / 3.6f);

  car->throttleInput = 0;
  car->brakeInput = 1;
  const Vec3 braking = car->transform().position();
  const int frames = RunUntil([&] { return car->horizontalSpeed() < 0.3f || car->reversing(); }, 10);
  const float stop = Along(car, braking);
  // At least 7 m/s² of braking: v² / 14 metres at most.
  EXPECT_LT(stop, v * v / 14.f);
  EXPECT_GT(stop, v * v / 30.f);
  EXPECT_LT(frames, 3 * 60);

  // From a parking speed of about 10 km/h the car stops in well under a metre.
  car->brakeInput = 0;
  car->throttleInput = 1;
  RunUntil([&] { return car->speed() > 10.f; }, 10);
  car->throttleInput = 0;
  car->brakeInput = 1;
  const Vec3 slow = car->transform().position();
  RunUntil([&] { return car->horizontalSpeed() < 0.3f || car->reversing(); }, 5);
  EXPECT_LT(Along(car, slow), 0.8f);
}

TEST_F(CarControllerTest, HoldingBrakeAtRestReversesAndThrottleThenBrakesBeforeDrivingOn) {
  CarController* car = Car();
  const Vec3 start = car->transform().position();
  car->brakeInput = 1;
  engine.RunFor(3);
  EXPECT_TRUE(car->reversing());
  EXPECT_LT(Along(car, start), -3.f);
  EXPECT_LT(car->speed(), -8.f);
  EXPECT_GE(car->speed(), -car->maxReverseSpeed - 0.5f);  // reverse has its own top speed

  // Throttle while rolling backwards brakes first...
  car->brakeInput = 0;
  car->throttleInput = 1;
  const float backwards = car->speed();
  engine.RunFrames(10);
  EXPECT_GT(car->speed(), backwards);
  EXPECT_LT(car->speed(), 0.f);
  EXPECT_TRUE(car->reversing());
  // ...and drives forward once the car stands.
  engine.RunFor(3);
  EXPECT_FALSE(car->reversing());
  EXPECT_GT(car->speed(), 10.f);
}

TEST_F(CarControllerTest, EveryCarLeftAloneMovesLessThanACentimetreInTenSeconds) {
  std::vector<std::pair<CarController*, Vec3>> cars;
  int i = 0;
  for (const curbside::CarSpec& carSpec : test::ShippedCars().cars()) {
    GameObject* g = PlaceCar(carSpec.mode, carSpec.number, Vec3(static_cast<float>(i % 8) * 6.f, 0.f, (i / 8) * 9.f));
    cars.emplace_back(g->GetComponent<CarController>(), g->transform().position());
    ++i;
  }
  ASSERT_EQ(cars.size(), 39u);
  engine.RunFor(10);  // from the moment it is placed: no settling allowance
  for (auto& [car, start] : cars) {
    EXPECT_LT(glm::length(car->transform().position() - start), 0.01f) << car->gameObject().name;
    EXPECT_TRUE(car->holding()) << car->gameObject().name;
    EXPECT_EQ(car->wheelsOnGround(), 4) << car->gameObject().name;
    EXPECT_LT(glm::length(car->gameObject().GetComponent<Rigidbody>()->angularVelocity()), 0.01f)
        << car->gameObject().name;
  }
}

TEST_F(CarControllerTest, AHeldCarNeitherRollsNorSkidsOnASlope) {
  GameObject* ramp = engine.CreateObject("Ramp");
  ramp->transform().SetLocalPosition(Vec3(-60.f, 0.f, 0.f));
  const Quat tilt = glm::angleAxis(glm::radians(8.f), kForward);  // falls away towards -x
  ramp->transform().SetLocalRotation(tilt);
  ramp->AddComponent<BoxCollider>()->size = Vec3(30.f, 1.f, 60.f);
  struct Case {
    int mode, number;
    float yaw;  // 0: across the slope (it would skid sideways), 90: facing downhill
  };
  for (Case c : {Case{1, 1, 0.f}, Case{1, 1, -90.f}, Case{2, 10, 0.f}, Case{3, 5, -90.f}}) {
    GameObject* g = PlaceCar(c.mode, c.number, Vec3(-60.f, 1.2f, 0.f));
    g->transform().SetLocalRotation(tilt * glm::angleAxis(glm::radians(c.yaw), kUp));
    auto* car = g->GetComponent<CarController>();
    engine.RunFor(3);
    const Vec3 start = g->transform().position();
    engine.RunFor(10);
    EXPECT_LT(glm::length(g->transform().position() - start), 0.01f) << g->name << " yaw " << c.yaw;
    EXPECT_TRUE(car->holding());
    engine.Destroy(g);
    engine.RunFrames(1);
  }
}

TEST_F(CarControllerTest, ReleasedPedalsCoastToAStopAndTheCarIsHeld) {
  CarController* car = Car();
  car->throttleInput = 1;
  RunUntil([&] { return car->speed() > 30.f; }, 10);
  car->throttleInput = 0;
  engine.RunFor(1);
  EXPECT_GT(car->speed(), 20.f);  // a coast, not a brake
  EXPECT_FALSE(car->holding());
  RunUntil([&] { return car->holding(); }, 20);
  ASSERT_TRUE(car->holding());
  const Vec3 held = car->transform().position();
  engine.RunFor(5);
  EXPECT_LT(glm::length(car->transform().position() - held), 0.01f);
}

TEST_F(CarControllerTest, ADisabledControllerTakesNoInputAndBrakes) {
  CarController* car = Car();
  car->throttleInput = 1;
  engine.RunFor(3);
  car->SetEnabled(false);
  const Vec3 at = car->transform().position();
  engine.RunFor(3);
  EXPECT_LT(car->horizontalSpeed(), 0.05f);
  EXPECT_LT(Along(car, at), 15.f);
  const Vec3 stopped = car->transform().position();
  car->brakeInput = 1;  // no reversing either
  engine.RunFor(2);
  EXPECT_LT(glm::length(car->transform().position() - stopped), 0.01f);
  car->brakeInput = 0;
  car->SetEnabled(true);
  engine.RunFor(1);
  EXPECT_GT(car->speed(), 5.f);

  // canControl off: the inputs are ignored and the car coasts to a hold.
  car->canControl = false;
  RunUntil([&] { return car->holding(); }, 30);
  EXPECT_TRUE(car->holding());
}

TEST_F(CarControllerTest, SteeringIsClampedInsideAndRightTurnsRight) {
  CarController* car = Car();
  car->steerInput = 5;  // the driving controls pass an unlimited sum
  engine.RunFor(1);
  EXPECT_NEAR(car->steerAngle(), car->maxSteerAngle, 0.05f);
  car->steerInput = -3;
  engine.RunFor(1);
  EXPECT_NEAR(car->steerAngle(), -car->maxSteerAngle, 0.05f);

  car->steerInput = 1;
  car->throttleInput = 0.4f;
  engine.RunFor(2);
  EXPECT_GT(car->transform().forward().x, 0.3f);  // +x is to the car's right
  EXPECT_GT(car->transform().position().x, 0.5f);
  // The front wheels show the steering, the rear ones do not.
  const Vec3 front = car->transform().Find("WheelFR")->localRotation() * kForward;
  const Vec3 rear = car->transform().Find("WheelRR")->localRotation() * kForward;
  EXPECT_GT(front.x, 0.3f);
  EXPECT_NEAR(rear.x, 0.f, 1e-4f);
}

TEST_F(CarControllerTest, AtRestTheWheelsEaseToFullLockAndBackAndThePedalsRamp) {
  CarController* car = Car();
  VehicleSettings::Get().Reset();
  // A steering button held from centre: a third of the lock at 0.2 s, all of it at 0.6 s.
  car->steerInput = 1;
  engine.RunFor(0.2);
  EXPECT_NEAR(car->steerAngle(), car->maxSteerAngle / 3.f, 1.5f);
  engine.RunFor(0.4);
  EXPECT_NEAR(car->steerAngle(), car->maxSteerAngle, 0.5f);
  // Let go: back to centre in 0.4 s, not sooner than 0.3 s.
  car->steerInput = 0;
  engine.RunFor(0.3);
  EXPECT_GT(car->steerAngle(), 2.f);
  engine.RunFor(0.12);
  EXPECT_NEAR(car->steerAngle(), 0.f, 0.01f);
  // The other way round, and both buttons together (input 0) stay at centre.
  car->steerInput = -1;
  engine.RunFor(0.7);
  EXPECT_NEAR(car->steerAngle(), -car->maxSteerAngle, 0.01f);

  // The sensitivity steps scale the pace: quick is there before normal, gentle after.
  struct Step {
    int sensitivity;
    float shareAt02;  // of full lock after 0.2 s from centre
  };
  for (Step st : {Step{0, 0.65f / 3.f}, Step{1, 1.f / 3.f}, Step{2, 0.5f}}) {
    VehicleSettings::Get().steerSensitivity = st.sensitivity;
    car->steerInput = 0;
    engine.RunFor(1);
    car->steerInput = 1;
    engine.RunFor(0.2);
    EXPECT_NEAR(car->steerAngle() / car->maxSteerAngle, st.shareAt02, 0.04f) << st.sensitivity;
  }
  VehicleSettings::Get().Reset();
  car->steerInput = 0;

  // A held GAS reaches full throttle at 0.5 s, not before 0.4 s.
  car->throttleInput = 1;
  engine.RunFor(0.4);
  EXPECT_LT(car->throttle(), 0.85f);
  EXPECT_GT(car->throttle(), 0.7f);
  engine.RunFor(0.1);
  EXPECT_NEAR(car->throttle(), 1.f, 0.01f);
  car->throttleInput = 0;
  engine.RunFor(0.2);
  EXPECT_EQ(car->throttle(), 0.f);
}

TEST_F(CarControllerTest, TheBrakesStrengthFollowsThePedalsAmount) {
  // Each car at 40 km/h, then a steady brake amount: the deceleration grows with the amount.
  std::vector<float> decel;
  int lane = 0;
  for (float amount : {0.25f, 0.5f, 1.f}) {
    CarController* car = Car(1, 1, Vec3(static_cast<float>(lane++) * 8.f, 0.f, 0.f));
    car->throttleInput = 1;
    RunUntil([&] { return car->speed() > 40.f; }, 10);
    car->throttleInput = 0;
    car->brakeInput = amount;
    engine.RunFor(0.4);  // past the pedal's travel
    const float from = car->speed();
    engine.RunFor(0.5);
    decel.push_back((from - car->speed()) / 3.6f / 0.5f);
    car->brakeInput = 0;
  }
  EXPECT_NEAR(decel[0], 0.25f * 9.f, 1.f);
  EXPECT_NEAR(decel[1], 0.5f * 9.f, 1.f);
  EXPECT_NEAR(decel[2], 9.f, 1.5f);
}

TEST_F(CarControllerTest, SteerLimitIsTheFullLockAtRestAndNarrowsWithSpeedEitherWay) {
  CarController* car = Car();
  EXPECT_FLOAT_EQ(car->SteerLimitAt(0.f), car->maxSteerAngle);
  EXPECT_FLOAT_EQ(car->SteerLimitAt(car->maxSpeed), car->highSpeedSteerAngle);
  EXPECT_FLOAT_EQ(car->SteerLimitAt(2.f * car->maxSpeed), car->highSpeedSteerAngle);
  EXPECT_FLOAT_EQ(car->SteerLimitAt(-20.f), car->SteerLimitAt(20.f));
  EXPECT_LT(car->SteerLimitAt(60.f), car->SteerLimitAt(20.f));
  // At speed the wheels stop at the smaller lock.
  car->throttleInput = 1;
  RunUntil([&] { return car->speed() > 50.f; }, 10);
  car->steerInput = 1;
  engine.RunFor(0.6);
  EXPECT_NEAR(car->steerAngle(), car->SteerLimitAt(car->speed()), 1.f);
}

TEST_F(CarControllerTest, WithAGearboxTheLeverSaysTheWayAndTheBrakeOnlySlows) {
  struct Case {
    int gear;
    float throttle, brake;
    float speedAbove, speedBelow;  // km/h after 2 s from rest
  };
  int lane = 0;
  for (Case c :
       {Case{CarController::kDrive, 1.f, 0.f, 15.f, 60.f}, Case{CarController::kReverse, 1.f, 0.f, -25.f, -8.f},
        Case{CarController::kDrive, 0.f, 1.f, -0.3f, 0.3f}, Case{CarController::kReverse, 0.f, 1.f, -0.3f, 0.3f},
        Case{CarController::kPark, 1.f, 0.f, -0.3f, 0.3f}}) {
    CarController* car = Car(1, 1, Vec3(static_cast<float>(lane++) * 8.f, 0.f, 0.f));
    car->leverGear = c.gear;
    car->throttleInput = c.throttle;
    car->brakeInput = c.brake;
    engine.RunFor(2);
    EXPECT_GT(car->speed(), c.speedAbove) << c.gear << " " << c.throttle << " " << c.brake;
    EXPECT_LT(car->speed(), c.speedBelow) << c.gear << " " << c.throttle << " " << c.brake;
  }
  // Rolling backwards in D, the throttle first stops the car, then drives it forward.
  CarController* car = Car(1, 1, Vec3(60.f, 0.f, 0.f));
  car->leverGear = CarController::kReverse;
  car->throttleInput = 1;
  engine.RunFor(2);
  ASSERT_LT(car->speed(), -8.f);
  car->leverGear = CarController::kDrive;
  engine.RunFrames(20);
  EXPECT_LT(car->speed(), 0.f);
  engine.RunFor(3);
  EXPECT_GT(car->speed(), 10.f);
  // Into P while moving: the parking brake stops and holds it.
  car->leverGear = CarController::kPark;
  engine.RunFor(4);
  EXPECT_TRUE(car->holding());
}

TEST_F(CarControllerTest, BoostMultipliesTheEngineAndIsLimited) {
  auto speedAfter = [&](float boost, float x) {
    CarController* car = Car(1, 1, Vec3(x, 0.f, 0.f));
    car->boostInput = boost;
    car->throttleInput = 1;
    engine.RunFor(2);
    return car->speed();
  };
  const float plain = speedAfter(1.f, 0.f);
  const float boosted = speedAfter(2.5f, 10.f);
  const float overdone = speedAfter(10.f, 20.f);
  EXPECT_GT(boosted, plain * 1.8f);
  EXPECT_NEAR(overdone, boosted, 0.01f);
  EXPECT_NEAR(speedAfter(0.f, 30.f), plain, 0.01f);  // below 1 reads as 1
}

TEST_F(CarControllerTest, HandbrakeSlowsAMovingCar) {
  CarController* car = Car();
  car->throttleInput = 1;
  RunUntil([&] { return car->speed() > 40.f; }, 10);
  car->throttleInput = 0;
  car->handbrakeInput = 1;
  engine.RunFor(1);
  EXPECT_LT(car->speed(), 25.f);
}

TEST_F(CarControllerTest, DrivenIntoAnObstacleTheCarReportsOneCollisionBegin) {
  // Each car hits a wall at its own speed and keeps pushing against it for seconds:
  // one begin, however the contact jitters while it is pressed there.
  struct Case {
    int mode, number;
    float throttle;
  };
  int lane = 0;
  for (Case c : {Case{1, 1, 0.4f}, Case{1, 1, 1.f}, Case{2, 10, 0.6f}, Case{3, 5, 1.f}, Case{1, 17, 0.8f}}) {
    const float x = static_cast<float>(lane++) * 12.f - 30.f;
    CarController* car = Car(c.mode, c.number, Vec3(x, 0.f, 0.f));
    auto* counter = car->gameObject().AddComponent<ObstacleCounter>();
    GameObject* wall = MakeBox("Wall", Vec3(x, 1.f, 15.f), Vec3(6.f, 2.f, 1.f));
    wall->tag = "Obstacle";
    auto* wallLog = wall->AddComponent<ContactLog>();
    car->throttleInput = c.throttle;
    engine.RunFor(6);
    const std::string which = car->gameObject().name + " at throttle " + std::to_string(c.throttle);
    EXPECT_EQ(counter->hits, 1) << which;
    EXPECT_EQ(wallLog->Count("hit:colBody"), 1) << which;
    EXPECT_LT(car->transform().position().z, 15.f) << which;  // held back by the wall
    EXPECT_LT(car->horizontalSpeed(), 0.2f) << which;
  }
}

TEST_F(CarControllerTest, DrivenThroughThreeBayPartsEachReportsEnterStayExitAndParkedInsideStayEveryStep) {
  // A bay of three parts along z, 6 m long in all; the car's body is 3.8 m.
  const char* names[] = {"Back", "Middle", "Front"};
  std::vector<ContactLog*> parts;
  for (int i = 0; i < 3; ++i) {
    GameObject* part =
        MakeBox(names[i], Vec3(0.f, 1.f, 20.f + 2.f * static_cast<float>(i)), Vec3(3.f, 2.f, 2.f), 0.f, true);
    parts.push_back(part->AddComponent<ContactLog>());
  }
  CarController* car = Car();
  car->throttleInput = 1;
  RunUntil([&] { return car->transform().position().z > 40.f; }, 20);
  for (ContactLog* part : parts)
    EXPECT_EQ(part->Folded(), (std::vector<std::string>{"enter:colBody", "stay:colBody", "exit:colBody"}));

  // Back up into the bay, brake to a stop with the body over all three parts, let go
  // (the pedal that slows takes a moment to bite: the stop starts a metre early).
  for (ContactLog* part : parts) part->entries.clear();
  car->throttleInput = 0;
  car->brakeInput = 1;
  RunUntil([&] { return car->transform().position().z < 23.9f; }, 30);
  car->brakeInput = 0;
  car->throttleInput = 1;  // throttle while reversing: the brake
  RunUntil([&] { return !car->reversing(); }, 5);
  car->throttleInput = 0;
  engine.RunFor(1);
  ASSERT_TRUE(car->holding());
  const float z = car->transform().position().z;
  ASSERT_GT(z, 21.2f);  // the body reaches from the back part to the front part
  ASSERT_LT(z, 22.8f);
  for (ContactLog* part : parts) part->entries.clear();
  const std::uint64_t from = physics.stepCount();
  engine.RunFrames(60);
  for (ContactLog* part : parts) {
    ASSERT_EQ(part->entries.size(), 60u) << "the body is not over every part";
    for (std::size_t i = 0; i < 60; ++i) {
      EXPECT_EQ(part->entries[i].what, "stay:colBody");
      EXPECT_EQ(part->entries[i].step, from + 1 + i);
    }
  }
}

TEST_F(CarControllerTest, TheCarLeavesTheWorldWithItsObjectAndComesBack) {
  CarController* car = Car();
  GameObject& g = car->gameObject();
  g.SetActive(false);
  engine.RunFrames(5);
  EXPECT_FALSE(g.GetComponent<Rigidbody>()->inWorld());
  g.transform().SetLocalPosition(Vec3(5.f, 0.f, 5.f));
  g.SetActive(true);
  car->throttleInput = 1;
  engine.RunFor(1);
  EXPECT_GT(car->transform().position().z, 6.f);
  EXPECT_NEAR(car->transform().position().x, 5.f, 0.1f);
  engine.Destroy(&g);
  engine.RunFrames(2);  // the vehicle goes with it; the world steps on
  EXPECT_EQ(engine.FindObjectOfType<CarController>(), nullptr);
}

TEST_F(CarControllerTest, TheSpeedFollowsATurnAtOnceAndARigidbodyThatReplacesTheCarsOwn) {
  CarController* car = Car();
  GameObject& g = car->gameObject();
  car->throttleInput = 1;
  engine.RunFor(2);
  const float ahead = car->speed();
  ASSERT_GT(ahead, 10.f);
  // Turned round between steps, the car rolls backwards at the same speed.
  g.transform().SetLocalRotation(glm::angleAxis(glm::pi<float>(), kUp) * g.transform().localRotation());
  EXPECT_NEAR(car->speed(), -ahead, 0.01f);
  g.transform().SetLocalRotation(glm::angleAxis(glm::half_pi<float>(), kUp) * g.transform().localRotation());
  EXPECT_NEAR(car->speed(), 0.f, 0.01f);

  // Without a Rigidbody the car reads still; a new one is read and driven.
  engine.Destroy(g.GetComponent<Rigidbody>());
  engine.RunFrames(2);
  ASSERT_EQ(g.GetComponent<Rigidbody>(), nullptr);
  EXPECT_EQ(car->speed(), 0.f);
  EXPECT_EQ(car->horizontalSpeed(), 0.f);
  auto* replaced = g.AddComponent<Rigidbody>();
  replaced->mass = 1200.f;
  replaced->SetVelocity(Vec3(3.f, 0.f, 4.f));
  EXPECT_NEAR(car->horizontalSpeed(), 5.f, 1e-4f);
  // Replaced within a frame.
  engine.Destroy(replaced);
  auto* again = g.AddComponent<Rigidbody>();
  again->mass = 1200.f;
  engine.RunFrames(1);
  const Vec3 from = g.transform().position();
  engine.RunFor(2);
  EXPECT_GT(car->speed(), 10.f);
  EXPECT_GT(glm::length(g.transform().position() - from), 4.f);
}

}  // namespace
}  // namespace cb

/*
 * Builds cars from the shipped specs through CarFactory and checks them part by part, then drives
 * them to see lights, smoke and skid marks follow the controller. Some tests call Create directly
 * and look only at the finished object; others place a car on a ground, set the controller's
 * inputs and let the fixture's engine run for a number of frames or seconds before reading the
 * result. Inputs stay as set until a test changes them, so each phase starts from the state the
 * one before it left. The last test goes through the engine's resource names instead.
 */
#include "cars/car_factory.h"

#include <gtest/gtest.h>

#include "cars/car_identity.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "cars/car_effects.h"
#include "cars/car_lights.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/car_controller.h"
#include "tests/platform/physics/physics_scene.h"
#include "tests/platform/vehicle/vehicle_scene.h"

namespace curbside {
namespace {

// Googletest builds a new fixture for each test, so no car or mark carries over. Members are
// destroyed in reverse order, which takes the physics world down before the engine.
class CarFactoryTest : public ::testing::Test {
 protected:
  // Echo is off only for the length of a test; TearDown puts it back on for whatever runs next in
  // the same program.
  void SetUp() override { cb::log::SetEcho(false); }
  void TearDown() override { cb::log::SetEcho(true); }
  cb::Engine engine;
  cb::PhysicsWorld physics;
};

TEST_F(CarFactoryTest, ACarHasItsBodyColliderOnColBodyTaggedPlayerAndFourWheels) {
  // The pair is mode, then number, the same order the object's name and CarIdentity show below.
  const CarSpec& carSpec = *cb::test::ShippedCars().Find(2, 10);
  cb::GameObject* car = CarFactory::Create(carSpec);
  EXPECT_EQ(car->name, "Car_2_10");
  EXPECT_EQ(car->tag, "Player");
  auto* rb = car->GetComponent<cb::Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->mass, carSpec.mass);
  auto* controller = car->GetComponent<cb::CarController>();
  ASSERT_NE(controller, nullptr);
  const auto* identity = car->GetComponent<CarIdentity>();
  ASSERT_NE(identity, nullptr);
  EXPECT_EQ(identity->carMode, 2);
  EXPECT_EQ(identity->carNumber, 10);
  EXPECT_EQ(controller->engineForce, carSpec.engineForce);
  EXPECT_EQ(controller->colour, carSpec.colour);

  cb::Transform* body = car->transform().Find("colBody");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->gameObject().tag, "Player");
  auto* box = body->gameObject().GetComponent<cb::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->size, carSpec.size);
  EXPECT_FALSE(box->isTrigger());
  // The box's centre less half its height is its underside, which has to sit exactly at the ground
  // clearance.
  EXPECT_NEAR(body->localPosition().y - carSpec.size.y / 2, carSpec.groundClearance, 1e-5f);
  // The collider's link to the rigidbody is read after a frame has run, so the test does not ask
  // for it straight after Create.
  engine.RunFrames(1);
  EXPECT_EQ(box->attachedRigidbody(), rb);

  // Wheels: steered at the front, held by the handbrake at the back, driven as the data says.
  ASSERT_EQ(controller->wheels.size(), 4u);
  for (const char* name : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}) {
    cb::Transform* w = car->transform().Find(name);
    ASSERT_NE(w, nullptr) << name;
    // The setup is found by the object it moves, not by its index, so the order of the
    // controller's wheel list is free.
    const cb::WheelSetup* setup = nullptr;
    for (const cb::WheelSetup& s : controller->wheels)
      if (s.visual.get() == &w->gameObject()) setup = &s;
    ASSERT_NE(setup, nullptr) << name;
    // In "WheelFL" the characters 0 to 4 spell "Wheel", 5 is F or R for the axle and 6 is L or R
    // for the side.
    const bool front = name[5] == 'F';
    EXPECT_EQ(setup->steered, front) << name;
    EXPECT_EQ(setup->handbrake, !front) << name;
    EXPECT_EQ(setup->powered, !front) << name << " (the retro family drives the rear wheels)";
    // Only the distance from the middle is checked here; the signs of x and z are checked apart,
    // below.
    EXPECT_NEAR(std::abs(setup->position.x), carSpec.track / 2, 1e-5f);
    EXPECT_NEAR(std::abs(setup->position.z), carSpec.wheelbase / 2, 1e-5f);
    // Both sides are truth values turned into 0 or 1, and with a tolerance of 0 they must be
    // equal: a front wheel needs z above 0, a rear one must not have it.
    EXPECT_NEAR(setup->position.z > 0, front, 0);
    EXPECT_EQ(setup->position.x < 0, name[6] == 'L') << name;  // +x is the car's right
  }
  // A car of the other family, to show that the driven wheels come from the data: here all are
  // powered, above only the rear pair.
  cb::GameObject* rally = CarFactory::Create(*cb::test::ShippedCars().Find(1, 3));
  for (const cb::WheelSetup& s : rally->GetComponent<cb::CarController>()->wheels) EXPECT_TRUE(s.powered);
}

// What the player sees is what collides: every drawn part of the body lies inside the
// "colBody" box (the monster trucks' frame and the wheels hang below it).
TEST_F(CarFactoryTest, EveryCarsDrawnBodyFitsItsCollisionBox) {
  for (const CarSpec& carSpec : cb::test::ShippedCars().cars()) {
    cb::GameObject* car = CarFactory::Create(carSpec);
    const cb::BoxCollider* box = car->transform().Find("colBody")->gameObject().GetComponent<cb::BoxCollider>();
    // The box stands on the ground clearance and is centred in x and z. Both corners are moved out
    // by 0.001 so that rounding on a face does not count as sticking out.
    const cb::Vec3 lo = cb::Vec3(-carSpec.size.x / 2, carSpec.groundClearance, -carSpec.size.z / 2) - cb::Vec3(1e-3f);
    const cb::Vec3 hi =
        cb::Vec3(carSpec.size.x / 2, carSpec.groundClearance + carSpec.size.y, carSpec.size.z / 2) + cb::Vec3(1e-3f);
    EXPECT_EQ(box->size, carSpec.size);
    // The limits start inside out, so the first vertex replaces both. If no vertex were counted,
    // the checks against the box would pass, but the extent would be about -2e9 and the fill
    // checks would fail.
    cb::Vec3 drawnLo(1e9f), drawnHi(-1e9f);
    for (const char* part : {"Body", "Cabin", "BrakeLightLeft", "ReverseLightRight"}) {
      cb::Transform* t = car->transform().Find(part);
      ASSERT_NE(t, nullptr) << part;
      const auto* r = t->gameObject().GetComponent<cb::MeshRenderer>();
      ASSERT_NE(r, nullptr) << part;
      // Scale comes first, then the move: at scale 2 and position 3 a vertex at 0.5 lands on 4.
      // The part's own rotation is not applied.
      const cb::Mat4 m = glm::translate(cb::Mat4{1.f}, t->localPosition()) * glm::scale(cb::Mat4{1.f}, t->localScale());
      for (const cb::Vertex& v : r->mesh->vertices()) {
        const cb::Vec3 p{m * cb::Vec4(v.position, 1.f)};
        // Only the vertices under the clearance are skipped, so the rest of the same mesh still
        // counts towards the limits.
        if (carSpec.mode == 3 && p.y < carSpec.groundClearance) continue;  // the frame under the body
        drawnLo = glm::min(drawnLo, p);
        drawnHi = glm::max(drawnHi, p);
      }
    }
    for (int k = 0; k < 3; ++k) {
      EXPECT_GE(drawnLo[k], lo[k]) << carSpec.name << " axis " << k;
      EXPECT_LE(drawnHi[k], hi[k]) << carSpec.name << " axis " << k;
    }
    // And it fills the box: no floating gap a player would see between the paint and a wall.
    EXPECT_GT(drawnHi.z - drawnLo.z, carSpec.size.z * 0.97f) << carSpec.name;
    EXPECT_GT(drawnHi.y - drawnLo.y, carSpec.size.y * 0.95f) << carSpec.name;
    // Each car is removed before the next is built, so the whole set never stands in the scene at
    // once.
    engine.Destroy(car);
  }
}

TEST_F(CarFactoryTest, BrakeLightsGlowWhileBrakingAndReverseLightsWhileBacking) {
  cb::test::MakeGround();
  cb::GameObject* car = cb::test::PlaceCar(1, 1);
  auto* controller = car->GetComponent<cb::CarController>();
  auto* lights = car->GetComponent<CarLights>();
  ASSERT_NE(lights, nullptr);
  // Looks the lamp up and reads its material at every call, so it gives the glow of that moment.
  const auto glow = [car](const char* lamp) {
    return car->transform().Find(lamp)->gameObject().GetComponent<cb::MeshRenderer>()->material.emission.r;
  };
  engine.RunFor(0.5f);
  EXPECT_FALSE(lights->braking());
  // The unlit glow is the measure for the later checks: at 0.1, a lit lamp must pass 0.5 and one
  // switched off again must stay under 0.15.
  const float off = glow("BrakeLightLeft");
  // The car needs forward speed first, because the same brake input brakes a rolling car and backs
  // a standing one.
  controller->throttleInput = 1.f;
  engine.RunFor(1.5f);
  controller->throttleInput = 0.f;
  controller->brakeInput = 1.f;
  engine.RunFrames(2);
  EXPECT_TRUE(lights->braking());
  EXPECT_GT(glow("BrakeLightLeft"), off * 5.f);
  EXPECT_GT(glow("BrakeLightRight"), off * 5.f);
  // Held on the brake the car stops, then backs: reverse lights on, brake lights off.
  engine.RunFor(4.f);
  EXPECT_TRUE(lights->reversing());
  EXPECT_FALSE(lights->braking());
  EXPECT_GT(glow("ReverseLightLeft"), 1.f);
  EXPECT_LT(glow("BrakeLightLeft"), off * 1.5f);
}

TEST_F(CarFactoryTest, HardBrakingLeavesSmokeAndFadingSkidMarksAndAHitThrowsDust) {
  cb::test::MakeGround();
  cb::GameObject* car = cb::test::PlaceCar(1, 5);
  auto* controller = car->GetComponent<cb::CarController>();
  auto* effects = car->GetComponent<CarEffects>();
  ASSERT_NE(effects, nullptr);
  controller->throttleInput = 1.f;
  engine.RunFor(3.f);
  EXPECT_FALSE(effects->skidding()) << "plain driving leaves nothing";
  EXPECT_EQ(effects->markCount(), 0);
  controller->throttleInput = 0.f;
  controller->handbrakeInput = 1.f;
  engine.RunFor(0.5f);
  EXPECT_TRUE(effects->skidding());
  EXPECT_GT(effects->markCount(), 4);
  EXPECT_GT(effects->puffCount(), 4);
  controller->handbrakeInput = 0.f;
  // Ten seconds without input let both pools empty. The count of puffs must be 0 before the wall
  // is hit, or old smoke would pass for dust.
  engine.RunFor(10.f);
  EXPECT_EQ(effects->markCount(), 0) << "skid marks fade away";
  EXPECT_EQ(effects->puffCount(), 0);

  cb::GameObject* wall = engine.CreateObject("Wall");
  wall->tag = "Obstacle";
  // The wall goes 6 ahead of wherever the car came to rest, turned to face it, and up by 1, half
  // its own height.
  wall->transform().SetLocalPosition(car->transform().position() + car->transform().forward() * 6.f +
                                     cb::Vec3(0.f, 1.f, 0.f));
  wall->transform().SetLocalRotation(car->transform().rotation());
  wall->AddComponent<cb::BoxCollider>()->size = cb::Vec3(8.f, 2.f, 0.5f);
  controller->throttleInput = 1.f;
  // Stops at the first frame with puffs, since they fade and a later look could miss them. The
  // limit of 240 frames ends the loop if nothing is hit.
  for (int i = 0; i < 240 && effects->puffCount() == 0; ++i) engine.RunFrames(1);
  EXPECT_GT(effects->puffCount(), 5) << "dust and bits where it hit";
}

TEST_F(CarFactoryTest, ALongSkidWrapsThePoolsAndEveryPieceStillFadesAndHides) {
  cb::test::MakeGround();
  cb::GameObject* car = cb::test::PlaceCar(1, 5);
  auto* controller = car->GetComponent<cb::CarController>();
  auto* effects = car->GetComponent<CarEffects>();
  // What shows of each pool: the pieces drawn, and whether any shows that should not.
  const auto shown = [&](const char* piece) {
    int n = 0;
    // Hidden pieces remain as objects in the engine, so a name alone is not enough; the renderer
    // must be visible too.
    for (cb::GameObject* g : engine.Objects())
      if (g->name == piece && g->GetComponent<cb::MeshRenderer>()->visible) ++n;
    return n;
  };
  controller->throttleInput = 1.f;
  engine.RunFor(3.f);
  controller->handbrakeInput = 1.f;
  controller->steerInput = 1.f;
  // Turning circles on the handbrake until more marks and puffs were laid than the pools hold:
  // the oldest are used again.
  int full = 0;
  for (int i = 0; i < 600 && full < 60; ++i) {
    engine.RunFrames(1);
    // Compared in every frame, because a piece taken for reuse could be counted twice or stay
    // hidden for just a moment. The assert stops at the first bad frame.
    ASSERT_EQ(shown("Puff"), effects->puffCount()) << "frame " << i;
    ASSERT_EQ(shown("SkidMark"), effects->markCount()) << "frame " << i;
    // Adds 1 for each frame in which all 120 marks are in use; 60 such frames end the loop.
    full += effects->markCount() == 120;
  }
  EXPECT_EQ(full, 60) << "the whole pool of marks in use for a second";
  controller->throttleInput = 0.f;
  controller->handbrakeInput = 0.f;
  controller->steerInput = 0.f;
  engine.RunFor(2.f);
  EXPECT_EQ(effects->puffCount(), 0);
  EXPECT_EQ(shown("Puff"), 0);
  // After two seconds the puffs must be gone, but marks last longer, so here they only have to
  // agree with the count.
  EXPECT_EQ(shown("SkidMark"), effects->markCount());
  engine.RunFor(8.f);
  EXPECT_EQ(effects->markCount(), 0);
  EXPECT_EQ(shown("SkidMark"), 0);
}

TEST_F(CarFactoryTest, ACarGivenANewControllerLightsAndSkidsByIt) {
  cb::test::MakeGround();
  cb::GameObject* car = cb::test::PlaceCar(1, 5);
  auto* old = car->GetComponent<cb::CarController>();
  auto* lights = car->GetComponent<CarLights>();
  auto* effects = car->GetComponent<CarEffects>();
  old->throttleInput = 1.f;
  engine.RunFor(3.f);
  auto* fresh = car->AddComponent<cb::CarController>();
  // The wheel setups are carried over while the old controller still exists.
  fresh->wheels = old->wheels;
  engine.Destroy(old);
  engine.RunFrames(1);
  // The lights and effects fetched earlier are still the same components, so what follows shows
  // whether they found the new controller.
  ASSERT_EQ(car->GetComponent<cb::CarController>(), fresh);
  fresh->brakeInput = 1.f;
  engine.RunFrames(2);
  EXPECT_TRUE(lights->braking());
  fresh->brakeInput = 0.f;
  fresh->handbrakeInput = 1.f;
  engine.RunFor(0.3f);
  EXPECT_TRUE(effects->skidding());
}

TEST_F(CarFactoryTest, EveryCarIsAResourceThatStandsWhereItIsPlaced) {
  CarFactory::RegisterResources(engine, cb::test::ShippedCars());
  // Modes 1 and 2 have 17 cars each and mode 3 has 5, so 39 names are checked; Car_3_6 is the
  // first past the end.
  for (int mode = 1; mode <= 3; ++mode)
    for (int n = 1; n <= (mode == 3 ? 5 : 17); ++n) EXPECT_TRUE(engine.HasResource(CarFactory::ResourceName(mode, n)));
  EXPECT_FALSE(engine.HasResource("Car_3_6"));
  EXPECT_EQ(CarFactory::ResourceName(3, 2), "Car_3_2");

  cb::test::MakeGround();
  // As the level does it: create, place, then activate.
  cb::GameObject* monster = engine.Instantiate("Car_3_2");
  ASSERT_NE(monster, nullptr);
  monster->SetActive(false);
  monster->transform().SetLocalPosition(cb::Vec3(30.f, 0.f, 40.f));
  monster->transform().SetLocalEulerAngles(cb::Vec3(0.f, 90.f, 0.f));
  // While the car is inactive, frames may pass without its body entering the physics world, so it
  // cannot fall or be pushed before it is placed.
  engine.RunFrames(3);
  EXPECT_FALSE(monster->GetComponent<cb::Rigidbody>()->inWorld());
  monster->SetActive(true);
  engine.RunFor(3);
  const cb::Vec3 at = monster->transform().position();
  EXPECT_NEAR(at.x, 30.f, 0.01f);
  EXPECT_NEAR(at.z, 40.f, 0.01f);
  EXPECT_NEAR(at.y, 0.f, 0.02f);  // resting on its wheels, origin on the ground
  // A turn of 90 degrees about y takes forward from +z to +x, which is right.
  EXPECT_NEAR(glm::length(monster->transform().forward() - cb::kRight), 0.f, 1e-3f);
  EXPECT_EQ(monster->GetComponent<cb::CarController>()->wheelsOnGround(), 4);
  EXPECT_EQ(monster->GetComponent<CarIdentity>()->carMode, 3);
}

}  // namespace
}  // namespace curbside

/*
 * Checks that a subscriber hears of each car once, when the car starts, and only while its
 * subscription lasts. Placing a car reports nothing by itself, so the tests place one, run a frame
 * and then count.
 */
#include "platform/vehicle/vehicle_spawn_event.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/vehicle/car_controller.h"
#include "cars/car_factory.h"
#include "tests/platform/physics/physics_scene.h"
#include "tests/platform/vehicle/vehicle_scene.h"

namespace cb {
namespace {

class VehicleSpawnEventTest : public ::testing::Test {
 protected:
  void SetUp() override { log::SetEcho(false); }
  void TearDown() override { log::SetEcho(true); }
  // Declared before the physics world, so it is built first and destroyed last.
  Engine engine;
  PhysicsWorld physics;
};

TEST_F(VehicleSpawnEventTest, ReportsEachNewCarUntilTheSubscriptionEnds) {
  std::vector<CarController*> seen;
  {
    auto sub = VehicleSpawnEvent::Subscribe([&](CarController& car) { seen.push_back(&car); });
    EXPECT_TRUE(sub.active());
    GameObject* player = test::PlaceCar(1, 2);
    EXPECT_TRUE(seen.empty());  // reported when the car starts, with the scene around it awake
    engine.RunFrames(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], player->GetComponent<CarController>());
    EXPECT_FALSE(seen[0]->AIControlled);

    GameObject* traffic = test::PlaceCar(2, 3, Vec3(10.f, 0.f, 0.f));
    traffic->GetComponent<CarController>()->AIControlled = true;  // set before it starts
    engine.RunFrames(1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[1]->AIControlled);

    // From here on it is moved that ends the subscription at the closing brace; the emptied sub
    // must not end it as well.
    auto moved = std::move(sub);  // a moved subscription carries on
    EXPECT_FALSE(sub.active());
    test::PlaceCar(1, 3, Vec3(20.f, 0.f, 0.f));
    engine.RunFrames(1);
    EXPECT_EQ(seen.size(), 3u);
  }  // out of scope: ended
  EXPECT_EQ(VehicleSpawnEvent::SubscriberCount(), 0u);
  test::PlaceCar(1, 4, Vec3(30.f, 0.f, 0.f));
  engine.RunFrames(1);
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(VehicleSpawnEventTest, AHandlerMayEndItsOwnOrAnotherSubscription) {
  int first = 0, second = 0;
  // Both exist before either handler does, because the first handler captures them by reference
  // and ends them while the event is still being reported.
  VehicleSpawnEvent::Subscription a, b;
  a = VehicleSpawnEvent::Subscribe([&](CarController&) {
    ++first;
    a.Unsubscribe();
    VehicleSpawnEvent::Unsubscribe(b);  // b does not hear this one
  });
  // Subscribed second, and the test counts on that order: a's handler runs first and ends b, and b
  // must then be skipped within the same report, which keeps second at 0.
  b = VehicleSpawnEvent::Subscribe([&](CarController&) { ++second; });
  test::PlaceCar(1, 1);
  engine.RunFrames(1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  test::PlaceCar(1, 2, Vec3(10.f, 0.f, 0.f));
  engine.RunFrames(1);
  EXPECT_EQ(first, 1);
  EXPECT_FALSE(a.active());
  EXPECT_FALSE(b.active());
}

}  // namespace
}  // namespace cb

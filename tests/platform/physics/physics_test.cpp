#include "platform/physics/physics.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/log.h"
#include "platform/physics/sphere_collider.h"
#include "tests/platform/physics/physics_scene.h"

namespace cb {
namespace {

// One coordinate of an object's local position set, as a script moves it.
void SetLocalAxis(GameObject* g, int axis, float value) {
  Vec3 p = g->transform().localPosition();
  p[axis] = value;
  g->transform().SetLocalPosition(p);
}

using test::MakeBox;
using test::MakeGround;

class PhysicsQueryTest : public ::testing::Test {
 protected:
  void SetUp() override { log::SetEcho(false); }
  void TearDown() override { log::SetEcho(true); }
  Engine engine;
  PhysicsWorld physics;
};

TEST_F(PhysicsQueryTest, RayHitsTheColliderUnderItAtOnce) {
  GameObject* ground = MakeGround();
  GameObject* crate = MakeBox("Crate", Vec3(3.f, 0.5f, 0.f), Vec3(1.f));
  // No step yet: the query takes new colliders in itself.
  auto hit = Physics::Raycast(Vec3(0.f, 5.f, 0.f), Vec3(0.f, -1.f, 0.f), 20.f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, ground->GetComponent<Collider>());
  EXPECT_NEAR(hit->distance, 5.f, 1e-3f);
  EXPECT_NEAR(hit->point.y, 0.f, 1e-3f);
  EXPECT_NEAR(hit->normal.y, 1.f, 1e-4f);

  hit = Physics::Raycast(Vec3(3.f, 5.f, 0.f), Vec3(0.f, -2.f, 0.f), 20.f);  // direction need not be unit
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, crate->GetComponent<Collider>());
  EXPECT_NEAR(hit->distance, 4.f, 1e-3f);

  EXPECT_FALSE(Physics::Raycast(Vec3(0.f, 5.f, 0.f), Vec3(0.f, -1.f, 0.f), 4.f));   // too short
  EXPECT_FALSE(Physics::Raycast(Vec3(0.f, 5.f, 0.f), Vec3(0.f, 1.f, 0.f), 100.f));  // into the sky

  SetLocalAxis(crate, 0, 6.f);  // moved by a script: the query sees the new place
  hit = Physics::Raycast(Vec3(6.f, 5.f, 0.f), Vec3(0.f, -1.f, 0.f), 20.f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, crate->GetComponent<Collider>());
}

// A static collider is read again only when its transform or a parent's changed, and every
// kind of change counts: a local setter, a world setter, a parent turning (the menu's turntable), a
// new parent.
TEST_F(PhysicsQueryTest, AStaticColliderFollowsEveryKindOfMoveOnTheNextQuery) {
  MakeGround();
  GameObject* table = engine.CreateObject("Turntable");
  GameObject* crate = MakeBox("Crate", Vec3(0.f), Vec3(1.f));
  crate->transform().SetParent(&table->transform());
  crate->transform().SetLocalPosition(Vec3(3.f, 0.5f, 0.f));
  GameObject* shelf = engine.CreateObject("Shelf");
  shelf->transform().SetLocalPosition(Vec3(0.f, 0.f, -8.f));
  auto crateUnder = [&](Vec3 at) {
    auto hit = Physics::Raycast(Vec3(at.x, 5.f, at.z), Vec3(0.f, -1.f, 0.f), 20.f);
    return hit && hit->collider == crate->GetComponent<Collider>();
  };
  ASSERT_TRUE(crateUnder({3.f, 0.f, 0.f}));
  const struct {
    const char* move;
    std::function<void()> apply;
    Vec3 now;
  } moves[] = {
      {"one coordinate set", [&] { SetLocalAxis(crate, 2, 2.f); }, {3.f, 0.f, 2.f}},
      {"a world setter",
       [&] {
         crate->transform().SetPosition({-3.f, 0.5f, 0.f});
       },
       {-3.f, 0.f, 0.f}},
      {"the parent turning half round",
       [&] {
         table->transform().SetLocalEulerAngles({0.f, 180.f, 0.f});
       },
       {3.f, 0.f, 0.f}},
      {"the parent moved by a write",
       [&] {
         table->transform().SetLocalPosition({0.f, 0.f, 4.f});
       },
       {3.f, 0.f, 4.f}},
      {"a new parent", [&] { crate->transform().SetParent(&shelf->transform()); }, {-3.f, 0.f, -8.f}},
  };
  for (const auto& m : moves) {
    const Vec3 before = crate->transform().position();
    m.apply();
    EXPECT_TRUE(crateUnder(m.now)) << m.move;
    EXPECT_FALSE(crateUnder(before)) << m.move << ": still at the old place";
    engine.RunFrames(1);
    EXPECT_TRUE(crateUnder(m.now)) << m.move << ", after a step";
  }
}

// Colliders that share parents each follow a grandparent moved, in the step and in a query: a
// few, and a course's worth, one of them moved on its own as well.
TEST_F(PhysicsQueryTest, CollidersSharingAMovedGrandparentAllFollowIt) {
  MakeGround();
  int made = 0;
  for (int count : {3, 90}) {
    GameObject* root = engine.CreateObject("Root");
    SetLocalAxis(root, 0, 100.f * static_cast<float>(made++));  // apart from the last rows
    GameObject* row = engine.CreateObject("Row", root);
    std::vector<GameObject*> boxes;
    const float x0 = root->transform().localPosition().x;
    auto placeOf = [](int i) { return Vec3(3.f * static_cast<float>(i % 10), 0.5f, 3.f * static_cast<float>(i / 10)); };
    for (int i = 0; i < count; ++i) {
      boxes.push_back(MakeBox("Box" + std::to_string(i), Vec3(0.f), Vec3(1.f)));
      boxes.back()->transform().SetParent(&row->transform());
      boxes.back()->transform().SetLocalPosition(placeOf(i));
    }
    auto boxUnder = [&](int i, Vec3 at) {
      auto hit = Physics::Raycast(Vec3(at.x, 5.f, at.z), Vec3(0.f, -1.f, 0.f), 40.f);
      return hit && hit->collider == boxes[static_cast<std::size_t>(i)]->GetComponent<Collider>();
    };
    engine.RunFrames(2);
    SetLocalAxis(root, 2, 60.f);
    const int alone = count / 2;
    SetLocalAxis(boxes[static_cast<std::size_t>(alone)], 1, 20.f);  // out of the rays' reach
    engine.RunFrames(1);
    for (int i = 0; i < count; ++i) {
      const Vec3 now = placeOf(i) + Vec3(x0, 0.f, 60.f);
      EXPECT_EQ(boxUnder(i, now), i != alone) << count << " boxes, box " << i;
      EXPECT_FALSE(boxUnder(i, placeOf(i) + Vec3(x0, 0.f, 0.f))) << count << " boxes, box " << i;
    }
    SetLocalAxis(row, 0, -40.f);
    for (int i = 0; i < count; ++i) {
      if (i != alone) {
        EXPECT_TRUE(boxUnder(i, placeOf(i) + Vec3(x0 - 40.f, 0.f, 60.f))) << count << " boxes, box " << i;
      }
    }
  }
}

TEST_F(PhysicsQueryTest, RayNamesTheChildColliderOfABodyAndSkipsTriggersWhenAsked) {
  GameObject* car = engine.CreateObject("Car");
  car->AddComponent<Rigidbody>()->isKinematic = true;
  GameObject* front = engine.CreateObject("Front", car);
  front->transform().SetLocalPosition(Vec3(0.f, 0.f, 2.f));
  front->AddComponent<BoxCollider>();
  GameObject* back = engine.CreateObject("Back", car);
  back->transform().SetLocalPosition(Vec3(0.f, 0.f, -2.f));
  back->AddComponent<SphereCollider>();
  GameObject* zone = MakeBox("Zone", Vec3(0.f, 3.f, 2.f), Vec3(2.f), 0.f, true);

  auto down = [](float z, bool triggers) {
    return Physics::Raycast(Vec3(0.f, 10.f, z), Vec3(0.f, -1.f, 0.f), 20.f, triggers);
  };
  ASSERT_TRUE(down(2.f, true));
  EXPECT_EQ(down(2.f, true)->collider, zone->GetComponent<Collider>());
  ASSERT_TRUE(down(2.f, false));
  EXPECT_EQ(down(2.f, false)->collider, front->GetComponent<Collider>());
  ASSERT_TRUE(down(-2.f, false));
  EXPECT_EQ(down(-2.f, false)->collider, back->GetComponent<Collider>());
  EXPECT_NEAR(down(-2.f, false)->distance, 9.5f, 1e-3f);
}

TEST_F(PhysicsQueryTest, PointerRayGoesThroughThePixelAndHitsWhatIsDrawnThere) {
  const Vec2 screen(800.f, 600.f);
  const Vec3 eye(0.f, 10.f, -10.f);
  // A camera at (0, 10, -10) looking down 45 degrees onto the origin.
  const Quat look = glm::angleAxis(glm::radians(45.f), kRight);
  Ray centre = Physics::PointerRay(eye, look, 60.f, screen, screen * 0.5f);
  EXPECT_NEAR(glm::length(centre.direction - look * kForward), 0.f, 1e-5f);
  EXPECT_EQ(centre.origin, eye);
  // The top edge of the screen is half the field of view above the centre.
  Ray top = Physics::PointerRay(Vec3(0.f), Quat(1.f, 0.f, 0.f, 0.f), 60.f, screen, Vec2(400.f, 0.f));
  EXPECT_NEAR(glm::degrees(std::atan2(top.direction.y, top.direction.z)), 30.f, 1e-3f);
  Ray right = Physics::PointerRay(Vec3(0.f), Quat(1.f, 0.f, 0.f, 0.f), 60.f, screen, Vec2(800.f, 300.f));
  EXPECT_GT(right.direction.x, 0.f);
  EXPECT_NEAR(right.direction.x / right.direction.z, std::tan(glm::radians(30.f)) * 800.f / 600.f, 1e-4f);

  MakeGround();
  GameObject* box = MakeBox("LuckyBox", Vec3(0.f, 0.5f, 0.f), Vec3(1.f), 0.f, true);
  auto hit = Physics::Raycast(centre, 100.f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), box);
  Ray beside = Physics::PointerRay(eye, look, 60.f, screen, Vec2(700.f, 300.f));
  ASSERT_TRUE(Physics::Raycast(beside, 100.f));
  EXPECT_EQ(Physics::Raycast(beside, 100.f)->collider->gameObject().name, "Ground");
}

}  // namespace
}  // namespace cb

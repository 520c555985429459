#include "platform/physics/physics_world.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/step_listener.h"
#include "tests/platform/physics/physics_scene.h"

namespace cb {
namespace {

using test::ContactLog;
using test::MakeBox;
using test::MakeGround;

class PhysicsWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::SetEcho(false);
    log::Clear();
  }
  void TearDown() override { log::SetEcho(true); }

  // A kinematic box that slides along x at 3 m/s, driven by its transform.
  GameObject* MakeSlider(const std::string& name, float x) {
    GameObject* g = MakeBox(name, Vec3(x, 1.f, 0.f), Vec3(1.f));
    g->AddComponent<Rigidbody>()->isKinematic = true;
    return g;
  }
  void Slide(GameObject* g, int frames, float perFrame = 0.05f) {
    for (int i = 0; i < frames; ++i) {
      g->transform().SetLocalPosition(g->transform().localPosition() + Vec3(perFrame, 0.f, 0.f));
      engine.RunFrames(1);
    }
  }

  Engine engine;
  std::unique_ptr<PhysicsWorld> physics = std::make_unique<PhysicsWorld>();
};

TEST_F(PhysicsWorldTest, DynamicBoxFallsAndRestsOnTheGroundAndScriptMovesTeleportIt) {
  MakeGround();
  GameObject* box = MakeBox("Crate", Vec3(0.f, 3.f, 0.f), Vec3(1.f), 10.f);
  engine.RunFor(0.5);
  const float midFall = box->transform().localPosition().y;
  EXPECT_LT(midFall, 3.f);
  EXPECT_GT(midFall, 0.5f);
  engine.RunFor(3);
  EXPECT_NEAR(box->transform().localPosition().y, 0.5f, 0.03f);
  EXPECT_LT(glm::length(box->GetComponent<Rigidbody>()->velocity()), 0.05f);

  box->transform().SetLocalPosition(Vec3(10.f, 0.5f, 4.f));  // a script moves it
  engine.RunFrames(2);
  EXPECT_NEAR(box->transform().localPosition().x, 10.f, 1e-3f);
  EXPECT_NEAR(box->transform().localPosition().z, 4.f, 1e-3f);
  EXPECT_NEAR(box->transform().localPosition().y, 0.5f, 0.03f);
}

TEST_F(PhysicsWorldTest, OneStepPerSixtiethOfGameTimeAndNoneWhileTheTimeScaleIsZero) {
  MakeGround();
  GameObject* box = MakeBox("Crate", Vec3(0.f, 3.f, 0.f), Vec3(1.f), 1.f);
  engine.RunFrames(10);
  EXPECT_EQ(physics->stepCount(), 10u);
  engine.RunFrame(3.5 / 60.0);  // a long frame catches up
  EXPECT_EQ(physics->stepCount(), 13u);
  engine.SetTimeScale(0);
  const Vec3 before = box->transform().localPosition();
  engine.RunFrames(30);
  EXPECT_EQ(physics->stepCount(), 13u);
  EXPECT_EQ(box->transform().localPosition(), before);
}

TEST_F(PhysicsWorldTest, TriggerReportsEnterStayEveryStepAndExitToBothSides) {
  GameObject* bay = MakeBox("Bay", Vec3(2.f, 1.f, 0.f), Vec3(1.f, 2.f, 2.f), 0.f, true);
  auto* bayLog = bay->AddComponent<ContactLog>();
  GameObject* car = MakeSlider("Car", -1.f);
  auto* carLog = car->AddComponent<ContactLog>();

  Slide(car, 20);  // x = 0: not yet inside (the bay starts at 1.5, the car reaches 0.5)
  EXPECT_TRUE(bayLog->entries.empty());
  Slide(car, 30);  // x = 1.5: overlapping
  ASSERT_FALSE(bayLog->entries.empty());
  EXPECT_EQ(bayLog->entries.front().what, "enter:Car");
  // Every step after the enter is a stay, one per step.
  const std::uint64_t enterStep = bayLog->entries.front().step;
  for (std::size_t i = 1; i < bayLog->entries.size(); ++i) {
    EXPECT_EQ(bayLog->entries[i].what, "stay:Car");
    EXPECT_EQ(bayLog->entries[i].step, enterStep + i);
  }
  Slide(car, 60);  // x = 4.5: out the other side
  EXPECT_EQ(bayLog->Folded(), (std::vector<std::string>{"enter:Car", "stay:Car", "exit:Car"}));
  EXPECT_EQ(carLog->Folded(), (std::vector<std::string>{"enter:Bay", "stay:Bay", "exit:Bay"}));
  EXPECT_EQ(bayLog->Count("enter:Car"), 1);
  EXPECT_EQ(bayLog->Count("exit:Car"), 1);
}

// A shelf turned into a trigger in play stops holding the crate on it from the next step and
// hears it as an overlap; turned back, it holds the next one again.
TEST_F(PhysicsWorldTest, AColliderTurnedIntoATriggerInPlayLetsGoAndReportsOverlaps) {
  MakeGround();
  GameObject* shelf = MakeBox("Shelf", Vec3(0.f, 2.f, 0.f), Vec3(4.f, 0.2f, 4.f));
  auto* log = shelf->AddComponent<ContactLog>();
  GameObject* crate = MakeBox("Crate", Vec3(0.f, 3.f, 0.f), Vec3(0.5f), 1.f);
  engine.RunFor(2);
  EXPECT_NEAR(crate->transform().position().y, 2.35f, 0.05f) << "held by the shelf";
  EXPECT_EQ(log->Count("hit:Crate"), 1);
  auto* box = shelf->GetComponent<BoxCollider>();
  box->SetTrigger(true);
  EXPECT_TRUE(box->isTrigger());
  engine.RunFor(2);
  EXPECT_LT(crate->transform().position().y, 1.f) << "fell through onto the ground";
  EXPECT_EQ(log->Count("enter:Crate"), 1);
  EXPECT_EQ(log->Count("exit:Crate"), 1);
  box->SetTrigger(false);
  GameObject* second = MakeBox("Second", Vec3(0.f, 3.f, 0.f), Vec3(0.5f), 1.f);
  engine.RunFor(2);
  EXPECT_NEAR(second->transform().position().y, 2.35f, 0.05f) << "held again";
}

TEST_F(PhysicsWorldTest, TriggersReportOnlyWhereOneSideMoves) {
  MakeGround();
  // A static trigger sunk into the static ground hears nothing of it.
  GameObject* pad = MakeBox("Pad", Vec3(0.f, 0.f, 0.f), Vec3(2.f, 1.f, 2.f), 0.f, true);
  auto* log = pad->AddComponent<ContactLog>();
  engine.RunFrames(5);
  EXPECT_TRUE(log->entries.empty());
  // A body dropped onto it does.
  MakeBox("Ball", Vec3(0.f, 3.f, 0.f), Vec3(0.5f), 1.f);
  engine.RunFor(2);
  EXPECT_EQ(log->Folded(), (std::vector<std::string>{"enter:Ball", "stay:Ball"}));
}

TEST_F(PhysicsWorldTest, CollisionBeginsOncePerContactOnBothSides) {
  MakeGround();
  GameObject* wall = MakeBox("Wall", Vec3(3.f, 1.f, 0.f), Vec3(1.f, 2.f, 4.f));
  wall->tag = "Obstacle";
  auto* wallLog = wall->AddComponent<ContactLog>();
  GameObject* crate = MakeBox("Crate", Vec3(0.f, 0.5f, 0.f), Vec3(1.f), 20.f);
  auto* crateLog = crate->AddComponent<ContactLog>();
  engine.RunFor(1);
  EXPECT_EQ(crateLog->Count("hit:Ground"), 1);  // landed (it was placed touching)
  // Push it against the wall for two seconds: it stays in contact, one begin only.
  for (int i = 0; i < 120; ++i) {
    crate->GetComponent<Rigidbody>()->AddForce(Vec3(400.f, 0.f, 0.f));
    engine.RunFrames(1);
  }
  EXPECT_EQ(crateLog->Count("hit:Wall"), 1);
  EXPECT_EQ(wallLog->Count("hit:Crate"), 1);
  EXPECT_EQ(crateLog->Count("hit:Ground"), 1);
  ASSERT_FALSE(crateLog->collisions.empty());
  const Collision* hit = nullptr;
  for (const Collision& c : crateLog->collisions)
    if (c.gameObject == wall) hit = &c;
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->gameObject->tag, "Obstacle");
  EXPECT_EQ(hit->collider, wall->GetComponent<Collider>());
  EXPECT_NEAR(hit->point.x, 2.5f, 0.1f);
}

TEST_F(PhysicsWorldTest, ALeavingColliderReportsExitAtOnceAndReturnsWithAnEnter) {
  GameObject* bay = MakeBox("Bay", Vec3(0.f, 1.f, 0.f), Vec3(4.f), 0.f, true);
  auto* log = bay->AddComponent<ContactLog>();
  GameObject* car = MakeSlider("Car", 0.f);
  engine.RunFrames(3);
  ASSERT_EQ(log->Folded(), (std::vector<std::string>{"enter:Car", "stay:Car"}));

  car->SetActive(false);  // reported at once, not at the next step
  EXPECT_EQ(log->entries.back().what, "exit:Car");
  engine.RunFrames(3);
  EXPECT_EQ(log->entries.back().what, "exit:Car");
  car->SetActive(true);
  engine.RunFrames(2);
  EXPECT_EQ(log->Folded(), (std::vector<std::string>{"enter:Car", "stay:Car", "exit:Car", "enter:Car", "stay:Car"}));

  car->GetComponent<Collider>()->SetEnabled(false);
  EXPECT_EQ(log->entries.back().what, "exit:Car");
  car->GetComponent<Collider>()->SetEnabled(true);
  engine.RunFrames(1);
  EXPECT_EQ(log->entries.back().what, "enter:Car");

  engine.Destroy(car);
  engine.RunFrames(1);  // destroyed at the end of the frame, with its exit
  EXPECT_EQ(log->entries.back().what, "exit:Car");
  const std::size_t n = log->entries.size();
  engine.RunFrames(3);
  EXPECT_EQ(log->entries.size(), n);
}

TEST_F(PhysicsWorldTest, ContactsOfAChildColliderReachTheBodysObjectAndNameTheChild) {
  GameObject* bay = MakeBox("Bay", Vec3(0.f, 1.f, 0.f), Vec3(4.f), 0.f, true);
  auto* bayLog = bay->AddComponent<ContactLog>();
  GameObject* car = engine.CreateObject("Car");
  car->transform().SetLocalPosition(Vec3(0.f, 1.f, 0.f));
  car->AddComponent<Rigidbody>()->isKinematic = true;
  auto* carLog = car->AddComponent<ContactLog>();
  GameObject* body = engine.CreateObject("colBody", car);
  body->tag = "Player";
  body->AddComponent<BoxCollider>();
  engine.RunFrames(2);
  EXPECT_EQ(bayLog->Folded(), (std::vector<std::string>{"enter:colBody", "stay:colBody"}));
  EXPECT_EQ(carLog->Folded(), (std::vector<std::string>{"enter:Bay", "stay:Bay"}));
  EXPECT_EQ(body->GetComponent<Collider>()->attachedRigidbody(), car->GetComponent<Rigidbody>());

  // A second part far ahead touches a second trigger: the report names that part.
  GameObject* bumper = engine.CreateObject("colBumper", car);
  bumper->transform().SetLocalPosition(Vec3(0.f, 0.f, 10.f));
  bumper->AddComponent<BoxCollider>();
  GameObject* gate = MakeBox("Gate", Vec3(0.f, 1.f, 10.f), Vec3(2.f), 0.f, true);
  auto* gateLog = gate->AddComponent<ContactLog>();
  engine.RunFrames(2);
  EXPECT_EQ(gateLog->Folded(), (std::vector<std::string>{"enter:colBumper", "stay:colBumper"}));
  EXPECT_EQ(bayLog->Folded(), (std::vector<std::string>{"enter:colBody", "stay:colBody"}));
}

// A step listener that writes its name down, and does what it is told to on its first step.
struct NamedListener : StepListener {
  std::string name;
  std::vector<std::string>* heard = nullptr;
  std::function<void()> onFirstStep;
  void BeforeStep(float) override {
    heard->push_back(name);
    if (auto once = std::exchange(onFirstStep, nullptr)) once();
  }
};

TEST_F(PhysicsWorldTest, ListenersChangedDuringAStepLeaveItAtOnceAndJoinItNextStep) {
  // Each walk calls the listeners it began with, in order, less the ones gone by their turn: one
  // added meanwhile waits for the next step, one taken out and put back keeps its turn this step
  // and takes its new place from the next.
  std::vector<std::string> heard;
  NamedListener a, b, c, d, e;
  for (auto [l, name] : {std::pair{&a, "a"}, {&b, "b"}, {&c, "c"}, {&d, "d"}, {&e, "e"}}) {
    l->name = name;
    l->heard = &heard;
  }
  a.onFirstStep = [&] {
    physics->RemoveStepListener(&b);
    physics->AddStepListener(&e);
    physics->RemoveStepListener(&c);
    physics->AddStepListener(&c);
  };
  d.onFirstStep = [&] { physics->RemoveStepListener(&d); };
  for (NamedListener* l : {&a, &b, &c, &d}) physics->AddStepListener(l);
  engine.RunFrames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "c", "d"}));
  heard.clear();
  engine.RunFrames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "e", "c"}));
  for (NamedListener* l : {&a, &c, &e}) physics->RemoveStepListener(l);
}

TEST_F(PhysicsWorldTest, ComponentsMadeBeforeTheWorldJoinItAndTheWorldCanGoFirst) {
  physics.reset();  // no world for a moment
  GameObject* box = MakeBox("Crate", Vec3(0.f, 3.f, 0.f), Vec3(1.f), 1.f);
  GameObject* ground = MakeGround();
  physics = std::make_unique<PhysicsWorld>();
  engine.RunFor(2);
  EXPECT_NEAR(box->transform().localPosition().y, 0.5f, 0.03f);
  EXPECT_TRUE(ground->GetComponent<Collider>()->inWorld());
}

TEST_F(PhysicsWorldTest, ASceneUnloadTakesEveryBodyOutQuietly) {
  engine.RegisterScene("Course", [this] {
    GameObject* bay = MakeBox("Bay", Vec3(0.f, 1.f, 0.f), Vec3(4.f), 0.f, true);
    bay->AddComponent<ContactLog>();
    GameObject* car = MakeSlider("Car", 0.f);
    car->AddComponent<SphereCollider>();
  });
  engine.RegisterScene("Empty", [] {});
  engine.LoadSceneNow("Course");
  engine.RunFrames(3);
  auto* log = engine.FindObjectOfType<ContactLog>();
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->entries.back().what, "stay:Car");
  engine.LoadSceneNow("Empty");
  engine.RunFrames(2);
  EXPECT_EQ(physics->bullet().getNumCollisionObjects(), 0);
}

}  // namespace
}  // namespace cb

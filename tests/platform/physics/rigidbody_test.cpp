/*
 * Checks that Rigidbody fields and calls show up in the simulated motion and in the Bullet body
 * behind the component. Tests build boxes, change a body or its transform, run frames, then read
 * back velocity, transform or Bullet state. Changed fields are looked for after a step has run,
 * while impulses and velocity changes are read back at once.
 */
#include "platform/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/log.h"
#include "tests/platform/physics/physics_scene.h"

namespace cb {
namespace {

using test::ContactLog;
using test::MakeBox;
using test::MakeGround;

class RigidbodyTest : public ::testing::Test {
 protected:
  void SetUp() override { log::SetEcho(false); }
  // The echo switch lives outside the fixture, so it has to be put back for the tests that follow.
  void TearDown() override { log::SetEcho(true); }
  Engine engine;
  PhysicsWorld physics;
};

TEST_F(RigidbodyTest, DragSlowsABodyTheWayTheFieldSays) {
  // Without gravity, and with no ground in the scene, drag is the only thing that changes the
  // speed.
  physics.SetGravity(Vec3(0.f));
  struct Case {
    float drag;
    float expected;  // speed after 1 s from 10 m/s: 10 / (1 + drag / 60)^60
  };
  // The expected speeds are 10, about 3.71 and about 0.54 m/s.
  for (Case c : {Case{0.f, 10.f}, Case{1.f, 10.f / std::pow(1.f + 1.f / 60.f, 60.f)},
                 Case{3.f, 10.f / std::pow(1.f + 3.f / 60.f, 60.f)}}) {
    GameObject* g = MakeBox("Puck", Vec3(0.f, 10.f, 0.f), Vec3(1.f), 1.f);
    auto* rb = g->GetComponent<Rigidbody>();
    rb->drag = c.drag;
    rb->SetVelocity(Vec3(10.f, 0.f, 0.f));
    engine.RunFor(1);
    EXPECT_NEAR(glm::length(rb->velocity()), c.expected, 0.05f) << "drag " << c.drag;
    engine.Destroy(g);
    // Destruction happens at the end of a frame, so one is run to clear the spot before the next
    // puck is made there.
    engine.RunFrames(1);
  }
}

TEST_F(RigidbodyTest, ForcesImpulsesAndExplosions) {
  physics.SetGravity(Vec3(0.f));
  GameObject* a = MakeBox("A", Vec3(0.f), Vec3(1.f), 2.f);
  auto* rb = a->GetComponent<Rigidbody>();
  rb->AddForce(Vec3(120.f, 0.f, 0.f));  // one step of 60 N/kg: 1 m/s
  // Three frames, not one: a force that stayed on after its step would bring the speed to 3 m/s.
  engine.RunFrames(3);
  EXPECT_NEAR(rb->velocity().x, 1.f, 1e-3f);
  // An impulse is divided by the mass, 4 / 2 = 2 m/s, and shows without a step.
  rb->AddForce(Vec3(0.f, 0.f, 4.f), ForceMode::Impulse);
  EXPECT_NEAR(rb->velocity().z, 2.f, 1e-4f);
  // This mode ignores the mass; as an impulse the same vector would give 0.5 m/s.
  rb->AddForce(Vec3(0.f, 1.f, 0.f), ForceMode::VelocityChange);
  EXPECT_NEAR(rb->velocity().y, 1.f, 1e-4f);

  // An explosion pushes away from its centre, weaker further out, nothing beyond the radius.
  GameObject* near = MakeBox("Near", Vec3(10.f, 0.f, 1.f), Vec3(0.2f), 1.f);
  GameObject* far = MakeBox("Far", Vec3(10.f, 0.f, 3.f), Vec3(0.2f), 1.f);
  GameObject* out = MakeBox("Out", Vec3(10.f, 0.f, 6.f), Vec3(0.2f), 1.f);
  for (GameObject* g : {near, far, out})
    g->GetComponent<Rigidbody>()->AddExplosionForce(10.f, Vec3(10.f, 0.f, 0.f), 5.f, 0.f, ForceMode::Impulse);
  const Vec3 vn = near->GetComponent<Rigidbody>()->velocity();
  const Vec3 vf = far->GetComponent<Rigidbody>()->velocity();
  // The push falls off linearly with distance to the body's centre: 10 * (1 - 1/5) = 8 and 10 * (1
  // - 3/5) = 4. With a mass of 1 the impulse equals the speed.
  EXPECT_NEAR(vn.z, 8.f, 1e-3f);
  EXPECT_NEAR(vf.z, 4.f, 1e-3f);
  EXPECT_EQ(out->GetComponent<Rigidbody>()->velocity(), Vec3(0.f));
}

TEST_F(RigidbodyTest, KinematicBodyPushesDynamicOnesAndCanBecomeDynamic) {
  MakeGround();
  GameObject* pusher = MakeBox("Pusher", Vec3(-2.f, 0.5f, 0.f), Vec3(1.f), 5.f);
  auto* prb = pusher->GetComponent<Rigidbody>();
  prb->isKinematic = true;
  GameObject* crate = MakeBox("Crate", Vec3(0.f, 0.5f, 0.f), Vec3(1.f), 1.f);
  auto* log = crate->AddComponent<ContactLog>();
  for (int i = 0; i < 120; ++i) {
    pusher->transform().SetLocalPosition(pusher->transform().localPosition() + Vec3(0.05f, 0.f, 0.f));  // 3 m/s
    engine.RunFrames(1);
  }
  EXPECT_NEAR(pusher->transform().localPosition().x, 4.f, 1e-4f);  // the transform rules a kinematic body
  // The pusher's front face ends at x = 4.5, so a crate touching it has its centre near 5; the
  // bound leaves some slack.
  EXPECT_GT(crate->transform().localPosition().x, 4.4f);
  EXPECT_EQ(log->Count("hit:Pusher"), 1);

  prb->isKinematic = false;  // now it falls under gravity
  // Moved well clear of the crate, but still above the 200 m wide ground, so it lands flat at half
  // its height.
  pusher->transform().SetLocalPosition(Vec3(20.f, 5.f, 0.f));
  engine.RunFor(2);
  EXPECT_NEAR(pusher->transform().localPosition().y, 0.5f, 0.03f);
}

TEST_F(RigidbodyTest, AFieldChangedAfterStepsReachesTheBulletBodyAtTheNextStep) {
  // Each step looks for changed fields; a body that has stepped a while with the same ones
  // still takes a new one.
  struct Case {
    const char* field;
    std::function<void(Rigidbody&)> change;
    std::function<bool(const btRigidBody&)> taken;
  };
  // A mass of 4 has the inverse 0.25, which a float holds exactly, so comparing with == works.
  const Case cases[] = {
      {"mass", [](Rigidbody& rb) { rb.mass = 4.f; }, [](const btRigidBody& b) { return b.getInvMass() == 0.25f; }},
      {"drag", [](Rigidbody& rb) { rb.drag = 2.f; }, [](const btRigidBody& b) { return b.getLinearDamping() > 0.f; }},
      {"angularDrag", [](Rigidbody& rb) { rb.angularDrag = 5.f; },
       [](const btRigidBody& b) { return b.getAngularDamping() > 0.05f; }},
      {"useGravity", [](Rigidbody& rb) { rb.useGravity = false; },
       [](const btRigidBody& b) { return b.getGravity() == btVector3(0, 0, 0); }},
      {"freezeRotation", [](Rigidbody& rb) { rb.freezeRotation = true; },
       [](const btRigidBody& b) { return b.getAngularFactor() == btVector3(0, 0, 0); }},
      {"isKinematic", [](Rigidbody& rb) { rb.isKinematic = true; },
       [](const btRigidBody& b) { return b.isKinematicObject(); }},
  };
  for (const Case& c : cases) {
    GameObject* g = MakeBox("Crate", Vec3(0.f, 10.f, 0.f), Vec3(1.f), 1.f);
    auto* rb = g->GetComponent<Rigidbody>();
    engine.RunFrames(5);
    ASSERT_TRUE(rb->inWorld());
    // The predicate must fail first, or a case could pass on a value the body already had.
    EXPECT_FALSE(c.taken(*rb->bulletBody())) << c.field;
    c.change(*rb);
    engine.RunFrames(1);
    EXPECT_TRUE(c.taken(*rb->bulletBody())) << c.field;
    engine.Destroy(g);
    engine.RunFrames(1);
  }
}

TEST_F(RigidbodyTest, AKinematicBodyFollowsItsParentAndATeleportAfterAStandStill) {
  // A body whose own transform stands still moves when a parent does, and one that stood still
  // for a while is still read again when it is moved.
  GameObject* rig = engine.CreateObject("Rig");
  GameObject* arm = MakeBox("Arm", Vec3(1.f, 0.f, 0.f), Vec3(1.f), 1.f);
  arm->transform().SetParent(&rig->transform());
  arm->GetComponent<Rigidbody>()->isKinematic = true;
  // The reference is held over all the frames below, so the test relies on the component keeping
  // the same Bullet body.
  btRigidBody& body = *arm->GetComponent<Rigidbody>()->bulletBody();
  engine.RunFrames(3);
  EXPECT_NEAR(body.getWorldTransform().getOrigin().x(), 1.f, 1e-5f);
  // Only the parent is written; the arm's local position stays (1, 0, 0) while its world position
  // changes.
  rig->transform().SetLocalPosition(Vec3(0.f, 2.f, 0.f));
  engine.RunFrames(1);
  EXPECT_NEAR(body.getWorldTransform().getOrigin().y(), 2.f, 1e-5f);
  engine.RunFrames(30);
  arm->transform().SetLocalPosition(Vec3(5.f, 0.f, 0.f));
  engine.RunFrames(1);
  EXPECT_NEAR(body.getWorldTransform().getOrigin().x(), 5.f, 1e-5f);
  // Local (5, 0, 0) under a rig raised by 2 is (5, 2, 0) in the world, so the parent's earlier
  // move must still count.
  EXPECT_NEAR(body.getWorldTransform().getOrigin().y(), 2.f, 1e-5f);
}

TEST_F(RigidbodyTest, FreezeRotationKeepsABodyUpright) {
  MakeGround();
  GameObject* tipped = MakeBox("Tipped", Vec3(0.f, 2.f, 0.f), Vec3(1.f, 2.f, 1.f), 1.f);
  tipped->transform().SetLocalRotation(glm::angleAxis(glm::radians(30.f), kForward));
  tipped->GetComponent<Rigidbody>()->freezeRotation = true;
  // The control: same shape and tilt, but free to turn. A box twice as tall as it is wide tips
  // over beyond about 26.6 degrees, so at 30 it falls on its side instead of righting itself.
  GameObject* free = MakeBox("Free", Vec3(5.f, 2.f, 0.f), Vec3(1.f, 2.f, 1.f), 1.f);
  free->transform().SetLocalRotation(glm::angleAxis(glm::radians(30.f), kForward));
  engine.RunFor(3);
  const Quat start = glm::angleAxis(glm::radians(30.f), kForward);
  // The absolute value is taken because q and -q are the same rotation. The dot product is the
  // cosine of half the angle between the two: 0.9999 allows about 1.6 degrees of change, and below
  // 0.99 means more than about 16.
  EXPECT_GT(std::abs(glm::dot(tipped->transform().localRotation(), start)), 0.9999f);
  EXPECT_LT(std::abs(glm::dot(free->transform().localRotation(), start)), 0.99f);  // it toppled
}

}  // namespace
}  // namespace cb

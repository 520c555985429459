/*
 * Checks a breakable box from its building to its removal. Its pieces wait as kinematic children
 * with the added colliders off; a burst sets them loose, and after waitBeforeCleanup they shrink
 * away or are removed when no camera sees them, and the box goes after the last one. A burst
 * starts from ExplodeNow, from a body falling into the trigger or from a tap, and only the tap
 * brings the sound and the reveal. Since pieces leave the box and are destroyed on later frames,
 * the tests hold them by Ref and look again frame by frame.
 */
#include "results/exploder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/store/store.h"
#include "tests/results/lucky_fixture.h"

namespace curbside::test {
namespace {

using cb::Vec3;

class ExploderTest : public LuckyTest {
 protected:
  // The counts for these two names are read from made, which tells a silent burst from one with
  // sound.
  ExploderTest() {
    Counted("ExplodeSound");
    Counted("Dust");
  }
  // Dereferences without a check, so it is only for pieces known to have a body.
  static cb::Rigidbody& BodyOf(cb::GameObject& piece) { return *piece.GetComponent<cb::Rigidbody>(); }
};

TEST_F(ExploderTest, ABoxReadiesItsPiecesAndStartsWithTheDefaults) {
  StartLevel();
  // The material is set in the callback, not afterwards, because the hulls take their friction
  // while the box is readied; the 0.9 is found on each of them below.
  exploder* plain = BuildBox("Plain", {0.f, 1.f, 30.f}, 3, [](exploder& e) {
    e.physicsMat = cb::PhysicMaterial{0.9f, 0.f};
  });
  auto* trigger = plain->gameObject().GetComponent<cb::SphereCollider>();
  ASSERT_NE(trigger, nullptr) << "a box without a collider gets a trigger sphere";
  EXPECT_TRUE(trigger->isTrigger());
  ASSERT_EQ(plain->debrisList.size(), 3u);
  for (auto& ref : plain->debrisList) {
    cb::GameObject& piece = *ref.get();
    EXPECT_EQ(piece.transform().parent(), &plain->transform());
    EXPECT_TRUE(BodyOf(piece).isKinematic);
    EXPECT_FLOAT_EQ(BodyOf(piece).mass, 0.00001f);
    auto* hull = piece.GetComponent<cb::MeshCollider>();
    ASSERT_NE(hull, nullptr);
    EXPECT_FALSE(hull->enabled());
    EXPECT_TRUE(hull->convex);
    EXPECT_FLOAT_EQ(hull->material.friction, 0.9f);
    EXPECT_EQ(hull->points.size(), 8u) << "the corners of its box mesh";
  }

  // A box with a collider of its own keeps it; a piece with its own collider gets none added.
  engine.BeginBuild();
  cb::GameObject* solid = engine.CreateObject("Solid");
  solid->AddComponent<cb::BoxCollider>();
  // The collider and the piece are in place before the exploder is added, so it meets both when it
  // readies the box.
  engine.CreateObject("Stone", solid)->AddComponent<cb::BoxCollider>();
  auto* own = solid->AddComponent<exploder>();
  engine.EndBuild();
  EXPECT_EQ(solid->GetComponent<cb::SphereCollider>(), nullptr);
  EXPECT_EQ(own->debrisList[0]->GetComponent<cb::MeshCollider>(), nullptr);
  // A piece's own collider stays on while it waits, unlike an added hull, which is off until the
  // burst.
  EXPECT_TRUE(own->debrisList[0]->GetComponent<cb::BoxCollider>()->enabled());

  // Built outside the engine, so no set-up has run and the fields show their bare defaults.
  const exploder fresh;
  EXPECT_FALSE(fresh.physicsMat.has_value());
  EXPECT_EQ(fresh.debrisForce, 1.f);
  EXPECT_EQ(fresh.debrisForceRadius, 3.f);
  EXPECT_TRUE(fresh.particlesEmitter.empty());
  EXPECT_EQ(fresh.particleEmitterOffset, Vec3(0.f, 1.f, 0.f));
  EXPECT_EQ(fresh.waitBeforeCleanup, 5.f);
  EXPECT_TRUE(fresh.deleteOutOfViewDebris);
  EXPECT_TRUE(fresh.shrinkDebris);
  EXPECT_FALSE(fresh.shrinkWhileMoving);
  EXPECT_TRUE(fresh.debrisList.empty());
  EXPECT_FALSE(fresh.hit || fresh.cleanup || fresh.isExplode);
  EXPECT_FALSE(fresh.particlesEmitterObj || fresh.particles);
  EXPECT_EQ(fresh.rewardNo, 0);
  EXPECT_FALSE(fresh.Note.empty());
}

TEST_F(ExploderTest, TheBurstThrowsEachPieceAwayWithAFiftiethOfTheForceFallingOffWithDistance) {
  StartLevel();
  exploder* box = BuildBox("Box", {0.f, 2.f, 30.f}, 1, [](exploder& e) { e.debrisForce = 2.f; });
  cb::GameObject* piece = box->debrisList[0].get();
  piece->transform().SetLocalPosition({0.6f, 0.f, 0.f});  // 0.6 m from the centre, of a radius of 3
  engine.RunFrames(1);
  box->ExplodeNow();
  EXPECT_EQ(piece->transform().parent(), nullptr) << "off the box";
  // Leaving the parent must not move the piece: local (0.6, 0, 0) in a box at (0, 2, 30) is world
  // (0.6, 2, 30).
  EXPECT_EQ(piece->transform().position(), Vec3(0.6f, 2.f, 30.f)) << "where it stood";
  EXPECT_TRUE(piece->GetComponent<cb::MeshCollider>()->enabled());
  engine.RunFrames(1);
  // One step of 2/50 N on 0.00001 kg, at 1 - 0.6/3 of full strength.
  const float expected = 2.f / 50.f * (1.f - 0.6f / 3.f) / 0.00001f / 60.f;
  // In numbers, 0.04 N * 0.8 is 0.032 N, which on 0.00001 kg for a sixtieth of a second gives
  // about 53.3 m/s. The piece lies straight along x from the centre, so z gets none of it.
  EXPECT_NEAR(BodyOf(*piece).velocity().x, expected, expected * 0.02f);
  EXPECT_NEAR(BodyOf(*piece).velocity().z, 0.f, 0.01f);
}

TEST_F(ExploderTest, AStruckBoxBurstsSilentlyWithoutARewardAndALaterTapOnlyReveals) {
  cb::store::Current().SetString("Sound", "On");
  StartWithPanel();
  exploder& struck = box(2);
  struck.particlesEmitter = "Dust";
  // A crate dropped onto box 2 falls into its trigger sphere.
  cb::GameObject* crate = Body("FallingCrate", struck.transform().position() + Vec3(0.f, 1.5f, 0.f));
  crate->transform().SetLocalScale(Vec3(0.4f));
  ASSERT_GT(FramesUntil([&] { return struck.hit; }), 0);
  // hit stands for the burst and isExplode for the tap. The strike sets only the first, which is
  // why the later tap can still reveal and sound without a second burst.
  EXPECT_FALSE(struck.isExplode);
  EXPECT_EQ(made["ExplodeSound"], 0);
  EXPECT_EQ(made["Dust"], 1);
  EXPECT_EQ(gm().luckyNo, 0) << "the controller heard nothing";
  EXPECT_FALSE(reveal(2).enabled());
  EXPECT_EQ(struck.debrisList[0]->transform().parent(), nullptr);
  EXPECT_FALSE(BodyOf(*struck.debrisList[0].get()).isKinematic);
  // Taken at the strike, because the five seconds before cleanup run from here and must not start
  // again with the tap one second later.
  const double burstAt = cb::Time::time();

  Run(1);
  struck.OnMouseDown();
  EXPECT_TRUE(struck.isExplode);
  EXPECT_EQ(gm().luckyNo, 2);
  EXPECT_TRUE(reveal(2).enabled()) << "the tap still reveals";
  EXPECT_EQ(made["ExplodeSound"], 1) << "and sounds";
  EXPECT_EQ(made["Dust"], 1) << "but the box does not burst again";
  // Cleanup still follows the first burst.
  const int frames = FramesUntil([&] { return struck.cleanup; });
  // Cleanup can only begin on a frame, so the time may be off by up to one and a half frames.
  EXPECT_NEAR(cb::Time::time() - burstAt, 5.0, 1.5 / 60) << frames;

  // A second tap is nothing; with the sound off a tap makes none.
  struck.OnMouseDown();
  EXPECT_EQ(made["ExplodeSound"], 1);
  cb::store::Current().SetString("Sound", "Off");
  exploder* quiet = BuildBox("Quiet", {0.f, 1.f, 40.f}, 1);
  quiet->OnMouseDown();
  // A tap on an unbroken box bursts it too: hit is set although nothing struck it.
  EXPECT_TRUE(quiet->hit);
  EXPECT_EQ(made["ExplodeSound"], 1);
}

// A lone piece dropped from 1 m: cleanup starts while it falls.
void FallingPiece(exploder& e) {
  // Without a push the piece falls straight down, and with the out-of-view removal off it cannot
  // vanish before it lands.
  e.debrisForce = 0.f;
  e.waitBeforeCleanup = 0.1f;
  e.deleteOutOfViewDebris = false;
}

TEST_F(ExploderTest, PiecesShrinkFromTheFrameAfterTheyComeToRestAndGoAtAHundredthOfTheirSize) {
  // The first two fields are the settings, the last two what should follow from them during the
  // fall and on the ground.
  const struct {
    bool shrinkDebris, shrinkWhileMoving;
    bool shrinksWhileFalling, shrinksAtRest;
  } cases[] = {
      {true, false, false, true},
      {true, true, true, true},
      {false, false, false, false},
  };
  StartLevel();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("shrinkDebris ") + (c.shrinkDebris ? "on" : "off") + ", shrinkWhileMoving " +
                 (c.shrinkWhileMoving ? "on" : "off"));
    // The piece is 0.3 m in size, so a centre at 1.15 leaves 1 m of free fall, and at rest the
    // centre is at 0.15.
    exploder* box = BuildBox("Box", {0.f, 1.15f, 30.f}, 1, FallingPiece);
    box->shrinkDebris = c.shrinkDebris;
    box->shrinkWhileMoving = c.shrinkWhileMoving;
    // The box and the piece may be destroyed inside this loop; a Ref then tests false, where a
    // plain pointer would dangle.
    cb::Ref<cb::GameObject> boxRef(&box->gameObject());
    cb::Ref<cb::GameObject> piece = box->debrisList[0];
    cb::Rigidbody& body = BodyOf(*piece.get());
    box->ExplodeNow();
    ASSERT_GT(FramesUntil([&] { return box->cleanup; }), 0);
    // One frame past the start of cleanup gives a piece that may shrink while moving a pass to do
    // so.
    engine.RunFrames(1);
    EXPECT_EQ(piece->transform().localScale().x < 0.3f, c.shrinksWhileFalling) << "falling";

    // Coming to rest shows as the body turning kinematic again; its collider goes off with it, so
    // the piece stays where it landed.
    const int toRest = FramesUntil([&] { return body.isKinematic; });
    ASSERT_GT(toRest, 1) << "it fell for a while";
    EXPECT_NEAR(piece->transform().position().y, 0.15f, 0.02f) << "on the ground";
    EXPECT_FALSE(piece->GetComponent<cb::MeshCollider>()->enabled());
    const float atRest = piece->transform().localScale().x;
    if (!c.shrinksWhileFalling) {
      EXPECT_EQ(atRest, 0.3f) << "not in the frame it came to rest";
    }
    engine.RunFrames(1);
    const float next = piece->transform().localScale().x;
    if (c.shrinksAtRest) {
      // Each frame takes 0.8/60 of the current size, so a piece of 0.3 is 0.296 after one frame.
      // The comparison starts from atRest because a piece that shrank in the air lands smaller
      // than 0.3.
      EXPECT_FLOAT_EQ(next, atRest * (1.f - 0.8f / 60.f)) << "the frame after rest";
    } else {
      EXPECT_EQ(next, atRest);
    }
    // With shrinking and out-of-view removal both off, nothing ends the piece or its box, so the
    // test destroys them itself.
    if (!c.shrinksAtRest) {
      Run(10);
      EXPECT_TRUE(piece) << "it stays";
      EXPECT_TRUE(boxRef) << "and so does its box";
      engine.Destroy(boxRef.get());
      engine.Destroy(piece.get());
      engine.RunFrames(1);
      continue;
    }
    float last = next;
    // The size falls by the same fraction each frame, so going from 0.3 to 0.01 takes about 254
    // frames; the guard only ends the loop if the piece never goes.
    for (int guard = 0; piece && guard < 2000; ++guard) {
      last = piece->transform().localScale().x;
      engine.RunFrames(1);
    }
    ASSERT_FALSE(piece);
    EXPECT_LE(last, 0.01f);
    // Dividing by one frame's factor gives the size a frame earlier, which must still have been
    // above the limit.
    EXPECT_GT(last / (1.f - 0.8f / 60.f), 0.01f) << "destroyed in the first pass that finds it that small";
    EXPECT_FALSE(boxRef) << "the box goes with its last piece";
  }
}

TEST_F(ExploderTest, CleanupRemovesWhatNoCameraSeesAndTheSpentEffectWithTheBox) {
  StartLevel();
  cb::GameObject* cam = engine.CreateObject("LuckyCamera");
  cam->transform().SetLocalPosition({0.f, 1.f, 24.f});  // looking along +z at the box's first piece
  auto* camera = cam->AddComponent<cb::Camera>();
  // The box is 6 m ahead, where half of a 10 degree view spans about 0.5 m, so a piece 4 m to the
  // side is far outside it; the far plane at 12 m still takes in the box.
  camera->fieldOfView = 10.f;
  camera->farClipPlane = 12.f;
  engine.RegisterResource("Sparks", [](cb::GameObject& g) { g.AddComponent<cb::ParticleSystem>()->lifetime = 100.f; });

  // With no push, no wait and no shrinking, being out of view is the only thing left that can
  // remove a piece.
  auto hold = [](exploder& e) {
    e.debrisForce = 0.f;
    e.waitBeforeCleanup = 0.f;
    e.shrinkDebris = false;
  };
  exploder* box = BuildBox("Box", {0.f, 1.f, 30.f}, 2, nullptr);
  hold(*box);
  box->particlesEmitter = "Dust";
  box->debrisList[1]->transform().SetLocalPosition({4.f, 0.f, 0.f});  // well outside the narrow view
  cb::Ref<cb::GameObject> seen = box->debrisList[0];
  cb::Ref<cb::GameObject> unseen = box->debrisList[1];
  box->ExplodeNow();
  engine.RunFrames(2);
  ASSERT_TRUE(box->cleanup);
  EXPECT_TRUE(seen);
  EXPECT_FALSE(unseen);
  // The default offset of (0, 1, 0) lifts the effect from the box at (0, 1, 30) to (0, 2, 30).
  EXPECT_EQ(box->particlesEmitterObj->transform().position(), Vec3(0.f, 2.f, 30.f)) << "the effect above the box";

  // Without a camera nothing is seen: the rest goes, then the box and its spent effect.
  cb::Ref<cb::GameObject> boxRef(&box->gameObject());
  cb::Ref<cb::GameObject> dust = box->particlesEmitterObj;
  camera->SetEnabled(false);
  engine.RunFrames(2);
  EXPECT_FALSE(seen);
  EXPECT_FALSE(boxRef);
  EXPECT_FALSE(dust) << "no particles alive";

  // An effect still throwing particles stays after its box.
  exploder* other = BuildBox("Other", {0.f, 1.f, 30.f}, 1, nullptr);
  hold(*other);
  other->particlesEmitter = "Sparks";
  other->ExplodeNow();
  // Taken while the box still exists, since the box is what holds the effect and it is gone three
  // frames later.
  cb::Ref<cb::GameObject> sparks = other->particlesEmitterObj;
  ASSERT_TRUE(other->particles);
  cb::Ref<cb::GameObject> otherRef(&other->gameObject());
  // The camera is still off, so the single piece is removed and the box follows it; the particles
  // live for 100 seconds and keep the effect.
  engine.RunFrames(3);
  EXPECT_FALSE(otherRef);
  EXPECT_TRUE(sparks);
}

}  // namespace
}  // namespace curbside::test

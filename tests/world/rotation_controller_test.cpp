/*
 * Feeds RotationController fixed look input and checks the two stages of its state. The targets,
 * rotationXtemp and rotationYtemp, gain 15 degrees for each unit of input in each frame; the
 * applied angles, rotationX and rotationY, ease towards them within the limits and turn the rig.
 * Aim stays in force until it is called again, so frames * 15 * input gives the target. The angles
 * are read by name through Num, and a time scale of 0 separates what runs by frames from what runs
 * by game time.
 */
#include "world/rotation_controller.h"

#include <cmath>

#include "platform/core/class_builder.h"
#include "platform/core/random.h"
#include "platform/physics/rigidbody.h"
#include "tests/world/look_fixture.h"

namespace curbside::test {
namespace {

class RotationControllerTest : public LookTest {
 protected:
  RotationControllerTest() {
    rig = engine.CreateObject("Rig");
    rc = rig->AddComponent<RotationController>();
  }
  /// Holds the look input at `direction` for `frames` frames.
  void Look(cb::Vec2 direction, int frames) {
    rc->Aim(direction);
    engine.RunFrames(frames);
  }
  /// How far the rig's forward has turned up from the horizon, degrees.
  float Pitch() const { return glm::degrees(std::asin(rig->transform().forward().y)); }
  /// A fresh rig of its own, for one case of a table.
  RotationController* Fresh(const char* name) {
    // The earlier rig stays in the engine; rig and rc move on to the new one, so Look and Pitch
    // work on it from here.
    rig = engine.CreateObject(name);
    rc = rig->AddComponent<RotationController>();
    return rc;
  }
  cb::GameObject* rig = nullptr;
  RotationController* rc = nullptr;
};

// One row of limits: clamXMin and clamXMax are the first pair, minimumX and maximumX the final
// one. In each row one pair is left wide, so the expected angle shows the other at work.
struct HorizontalCase {
  const char* what;
  float clamXMin, clamXMax, minimumX, maximumX;
  float input;  // look input x, every frame
  float expected;
};

TEST_F(RotationControllerTest, TheHorizontalAngleKeepsToItsFirstThenItsFinalLimits) {
  const HorizontalCase cases[] = {
      {"first limits at 0: no turn right", 0, 0, -360, 360, 1.f, 0.f},
      {"first limits at 0: no turn left", 0, 0, -360, 360, -1.f, 0.f},
      {"first limits", -90, 45, -360, 360, 1.f, 45.f},
      {"first limits, left", -90, 45, -360, 360, -1.f, -90.f},
      {"final limits", -360, 360, -20, 20, 1.f, 20.f},
      {"final limits, left", -360, 360, -20, 20, -1.f, -20.f},
  };
  for (const HorizontalCase& c : cases) {
    SCOPED_TRACE(c.what);
    RotationController* r = Fresh(c.what);
    r->clamXMin = c.clamXMin;
    r->clamXMax = c.clamXMax;
    r->minimumX = c.minimumX;
    r->maximumX = c.maximumX;
    r->Aim({c.input, 0.f});
    // 20 frames * 15 = 300 stays under a whole turn, which would set the angle back to zero and
    // hide the limits.
    engine.RunFrames(20);  // a target of 300 degrees either way
    EXPECT_FLOAT_EQ(Num(*r, "rotationX"), c.expected);
    EXPECT_FLOAT_EQ(Num(*r, "rotationXtemp"), 20 * 15.f * c.input) << "the target itself is not held";
    // Reads the turn back from the transform, so the limit is shown to reach the rig and not just
    // the field; positive is a turn from z towards x.
    const cb::Vec3 f = rig->transform().forward();
    EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), c.expected, 1e-3);
  }
}

TEST_F(RotationControllerTest, AWholeTurnEitherWayStartsAgainFromZero) {
  // Limits of two whole turns cannot stop the angle before it gets to 360.
  rc->clamXMin = rc->minimumX = -720.f;
  rc->clamXMax = rc->maximumX = 720.f;
  rc->delayMouse = 1.f;  // no easing: the angle is the target
  Look({350.f / 15.f, 0.f}, 1);
  EXPECT_FLOAT_EQ(Num(*rc, "rotationX"), 350.f);
  Look({10.f / 15.f, 0.f}, 1);
  EXPECT_FLOAT_EQ(Num(*rc, "rotationX"), 0.f);
  EXPECT_FLOAT_EQ(Num(*rc, "rotationXtemp"), 0.f);
  // The 10 degrees beyond the whole turn are dropped: -370 becomes 0, not -10.
  Look({-370.f / 15.f, 0.f}, 1);
  EXPECT_FLOAT_EQ(Num(*rc, "rotationX"), 0.f);
  EXPECT_FLOAT_EQ(Num(*rc, "rotationXtemp"), 0.f);
}

struct VerticalCase {
  float target;
  float expectedTarget;  // after the frame it is set
  float settled;         // the applied angle a second later
};

TEST_F(RotationControllerTest, AVerticalTargetPastAThresholdJumpsToTheFinalLimit) {
  // With thresholds at -30 and 30, a target of 35 jumps to 60, while 20 stays. -30 lies exactly on
  // its threshold and stays too: only a target beyond it jumps.
  const VerticalCase cases[] = {{35.f, 60.f, 60.f}, {-35.f, -60.f, -60.f}, {20.f, 20.f, 20.f}, {-30.f, -30.f, -30.f}};
  for (const VerticalCase& c : cases) {
    SCOPED_TRACE(c.target);
    Fresh("Rig");
    rc->clamYMin = -30.f;
    rc->clamYMax = 30.f;  // final limits left at -60 and 60
    Look({0.f, c.target / 15.f}, 1);
    EXPECT_FLOAT_EQ(Num(*rc, "rotationYtemp"), c.expectedTarget);
    // No more input, just a second of frames for the easing to bring the applied angle to the
    // target.
    Look({0.f, 0.f}, 60);
    EXPECT_NEAR(Num(*rc, "rotationY"), c.settled, 1e-3);
    EXPECT_NEAR(Pitch(), c.settled, 1e-2) << "a positive angle looks up";
  }
}

// Each frame keeps 0.95 of the kick, 10 to 9.5 to 9.025, and 0.9 of the breath value, 0.9 to 0.81.
// Both are started by name, through the class info.
TEST_F(RotationControllerTest, AKickAndTheBreathDieAwayByFrames) {
  cb::names::Call(*rc, rc->GetClassInfo(), "Stun", {cb::Value(10.f)});
  cb::names::Call(*rc, rc->GetClassInfo(), "Holdbreath", {cb::Value(0.f)});
  engine.RunFrames(1);
  EXPECT_NEAR(Pitch(), 9.5f, 1e-3) << "the kick tilts the view up";
  EXPECT_FLOAT_EQ(Num(*rc, "breathHolderVal"), 0.9f);
  engine.RunFrames(1);
  EXPECT_NEAR(Pitch(), 9.025f, 1e-3);
  EXPECT_FLOAT_EQ(Num(*rc, "breathHolderVal"), 0.81f);
  EXPECT_FLOAT_EQ(Num(*rc, "rotationY"), 0.f) << "the kick is not part of the look";
  cb::Time::SetTimeScale(0.f);
  engine.RunFrames(1);
  EXPECT_NEAR(Pitch(), 9.025f * 0.95f, 1e-3) << "frames, not game time";
}

TEST_F(RotationControllerTest, WithTheClockStoppedTheSwayAndTheAnglesHoldWhileTheTargetsMove) {
  // A fixed seed makes the sway the same in each run. The limits are opened wide so that an angle
  // that holds still later does so because of the clock, not because a limit stopped it.
  cb::random::Seed(7);
  rc->clamXMin = -360.f;
  rc->clamXMax = 360.f;
  rc->clamYMin = -60.f;
  rc->clamYMax = 60.f;
  rc->Noise = true;
  engine.RunFor(2);  // the sway builds up, a fraction of a degree a frame
  const float swayX = Num(*rc, "noisedeltaX"), swayY = Num(*rc, "noisedeltaY");
  ASSERT_NE(swayX, 0.f);
  ASSERT_NE(swayY, 0.f);
  const float x = Num(*rc, "rotationX"), y = Num(*rc, "rotationY");
  const float tx = Num(*rc, "rotationXtemp"), ty = Num(*rc, "rotationYtemp");
  const cb::Quat turned = rig->transform().localRotation();

  cb::Time::SetTimeScale(0.f);
  // Each frame still adds 0.2 * 15 = 3 degrees across and 1.5 up, plus the sway as it stood when
  // the clock stopped. Five frames give 15 and 7.5 plus five times that sway, while the applied
  // angles keep their exact values.
  Look({0.2f, 0.1f}, 5);
  EXPECT_EQ(Num(*rc, "noisedeltaX"), swayX);
  EXPECT_EQ(Num(*rc, "noisedeltaY"), swayY);
  EXPECT_EQ(Num(*rc, "rotationX"), x);
  EXPECT_EQ(Num(*rc, "rotationY"), y);
  EXPECT_EQ(rig->transform().localRotation(), turned);
  EXPECT_NEAR(Num(*rc, "rotationXtemp"), tx + 5 * (0.2f * 15.f + swayX), 1e-3);
  EXPECT_NEAR(Num(*rc, "rotationYtemp"), ty + 5 * (0.1f * 15.f + swayY), 1e-3);

  cb::Time::SetTimeScale(1.f);
  engine.RunFrames(1);
  EXPECT_NE(Num(*rc, "rotationX"), x) << "the clock runs again: the view catches up";
}

TEST_F(RotationControllerTest, ItTurnsThePivotItIsGivenFromThePivotsOwnStartingRotation) {
  // A camera on a pivot: turning the pivot swings the camera round it.
  cb::GameObject* pivot = engine.CreateObject("Pivot");
  pivot->transform().SetLocalPosition(cb::Vec3{0.f, 2.f, 0.f});
  pivot->transform().SetLocalEulerAngles({0.f, 90.f, 0.f});
  cb::GameObject* cam = engine.CreateObject("Camera", pivot);
  cam->transform().SetLocalPosition(cb::Vec3{0.f, 0.f, -10.f});
  auto* body = cam->AddComponent<cb::Rigidbody>();
  body->isKinematic = true;
  auto* look = cam->AddComponent<RotationController>();
  look->ObjectToRotate = pivot;
  look->clamXMin = -360.f;
  look->clamXMax = 360.f;
  look->delayMouse = 1.f;
  // 2 * 15 = 30 degrees on top of the pivot's own 90 make 120; without easing one frame is enough
  // to get there.
  look->Aim({2.f, 0.f});  // 30 degrees
  engine.RunFrames(1);
  EXPECT_TRUE(body->freezeRotation);
  EXPECT_EQ(cam->transform().localRotation(), cb::Quat(1.f, 0.f, 0.f, 0.f)) << "the camera itself is not turned";
  EXPECT_NEAR(pivot->transform().localEulerAngles().y, 120.f, 1e-3);
  const cb::Vec3 at = cam->transform().position();
  EXPECT_NEAR(glm::length(at - cb::Vec3{0.f, 2.f, 0.f}), 10.f, 1e-3) << "the camera keeps its distance";
  // The camera sits 10 behind the pivot, so at 120 degrees it stands at x = -8.66 and z = 5.
  EXPECT_NEAR(at.x, -10.f * std::sin(glm::radians(120.f)), 1e-3);
  EXPECT_NEAR(at.z, -10.f * std::cos(glm::radians(120.f)), 1e-3);
}

}  // namespace
}  // namespace curbside::test

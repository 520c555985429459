/*
 * Checks what a component reads through the static Input calls during its Update when a scripted
 * backend supplies the events. A test queues presses, touches or keys on the script, then runs
 * frames; in each frame the probe appends one sample, so an index into the samples is a frame
 * number. Reads made after a run see the state its last frame left.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/input/screen.h"
#include "platform/input/scripted_input_backend.h"

namespace cb {

// Samples Input in its Update, as game components read it.
class InputProbe : public Component {
  CB_COMPONENT(InputProbe)
 public:
  struct Sample {
    bool back, down, held, up;
    Vec2 position;
    float mouseX;
  };
  std::vector<Sample> samples;
  void Update() override {
    samples.push_back({Input::GetBackKeyDown(), Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                       Input::GetMouseButtonUp(0), Input::mousePosition(), Input::GetAxis("Mouse X")});
  }
};

CB_DEFINE_CLASS(InputProbe, Component)
void InputProbe::Describe(ClassBuilder<InputProbe>&) {}

namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::SetEcho(false);
    probe = engine.CreateObject("probe")->AddComponent<InputProbe>();
    engine.RunFrames(1);  // the probe starts
    // Drops the sample taken while starting, so samples[0] belongs to the first frame a test runs.
    probe->samples.clear();
  }
  void TearDown() override { log::SetEcho(true); }
  Engine engine;
  ScriptedInputBackend script;
  // Built from engine and script, so it stays declared after both: members are constructed in this
  // order and destroyed in reverse.
  InputSystem input{engine, script};
  InputProbe* probe = nullptr;
};

TEST_F(InputTest, BackKeyIsDownInExactlyOneFrame) {
  script.PressBackKey();
  engine.RunFrames(3);
  ASSERT_EQ(probe->samples.size(), 3u);
  EXPECT_TRUE(probe->samples[0].back);
  EXPECT_FALSE(probe->samples[1].back);
  EXPECT_FALSE(probe->samples[2].back);
  EXPECT_FALSE(Input::GetBackKeyDown());
  // Two presses before one frame are one press in it.
  script.PressBackKey();
  script.PressBackKey();
  engine.RunFrames(2);
  // The samples were not cleared after the first three frames, so the two new frames are 3 and 4.
  EXPECT_TRUE(probe->samples[3].back);
  EXPECT_FALSE(probe->samples[4].back);
}

TEST_F(InputTest, PointerPressDragAndReleaseWithTheMovementAxis) {
  script.PointerDown({100.f, 200.f});
  engine.RunFrames(1);
  script.MovePointer({130.f, 200.f});
  engine.RunFrames(2);
  script.PointerUp();
  engine.RunFrames(1);
  script.Tap({5.f, 5.f});
  engine.RunFrames(1);
  const auto& s = probe->samples;
  ASSERT_EQ(s.size(), 5u);
  EXPECT_TRUE(s[0].down && s[0].held && !s[0].up);
  EXPECT_EQ(s[0].mouseX, 0.f);  // a touch landing is not a movement
  EXPECT_TRUE(!s[1].down && s[1].held);
  // The pointer went from x 100 to x 130, so the axis is 30 pixels times the scale.
  EXPECT_FLOAT_EQ(s[1].mouseX, 30.f * kPointerAxisScale);
  EXPECT_EQ(s[1].position, (Vec2{130.f, 200.f}));
  // The second frame after the move finds the pointer still at 130. The axis is movement since the
  // frame before, so it falls back to zero while the button stays held.
  EXPECT_EQ(s[2].mouseX, 0.f);
  EXPECT_TRUE(s[3].up && !s[3].held && !s[3].down);
  EXPECT_TRUE(s[4].down && s[4].up && !s[4].held);  // a tap inside one frame
}

TEST_F(InputTest, AccelerometerKeysAndScreenComeFromTheBackend) {
  EXPECT_EQ(Input::acceleration(), (Vec3{0.f, 0.f, -1.f}));  // lying face up
  script.SetAcceleration({0.3f, -0.9f, 0.f});
  script.PressKey(KeyCode::RightArrow);
  script.SetScreenSize({1920.f, 1080.f});
  engine.RunFrames(1);
  EXPECT_EQ(Input::acceleration(), (Vec3{0.3f, -0.9f, 0.f}));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::RightArrow));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1.f);
  // The size is set as floats, but the height reads back as a whole number.
  EXPECT_EQ(Screen::height(), 1080);
  engine.RunFrames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::RightArrow));
  EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow));
  script.ReleaseKey(KeyCode::RightArrow);
  engine.RunFrames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::RightArrow));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
  // Emptied first, so the error found below can only come from asking for an axis name that is not
  // known. Such an axis reads as zero.
  log::Clear();
  EXPECT_EQ(Input::GetAxis("Fire1"), 0.f);
  ASSERT_FALSE(log::History().empty());
  EXPECT_EQ(log::History().back().level, log::Level::Error);
}

}  // namespace
}  // namespace cb

#include "platform/input/sdl_input_backend.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace cb {
namespace {

// SDL events as a 640 x 360 window (SDL's offscreen driver) would deliver them.
class SdlInputBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) window = SDL_CreateWindow("input", 0, 0, 640, 360, SDL_WINDOW_HIDDEN);
    if (!window) {
      std::printf("no SDL window here: %s\n", SDL_GetError());
      GTEST_SKIP() << "no SDL window here: " << SDL_GetError();
    }
    backend = std::make_unique<SdlInputBackend>(window);
  }
  void TearDown() override {
    backend.reset();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
  // One frame, as the input system reads it.
  const InputFrame& Frame() {
    frame.ClearEdges();
    backend->Poll(frame);
    return frame;
  }
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    backend->HandleEvent(e);
  }
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    backend->HandleEvent(e);
  }
  void Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    backend->HandleEvent(e);
  }

  SDL_Window* window = nullptr;
  std::unique_ptr<SdlInputBackend> backend;
  InputFrame frame;
};

TEST_F(SdlInputBackendTest, MouseAndFingersArePointersInPixelsFromTheBottom) {
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
  const InputFrame& a = Frame();
  EXPECT_TRUE(a.pointerDown[0] && a.pointerHeld[0]);
  EXPECT_EQ(a.pointerPosition, (Vec2{100.f, 310.f}));
  EXPECT_EQ(a.screenSize, (Vec2{640.f, 360.f}));
  EXPECT_FALSE(a.pointerIsTouch);
  Mouse(SDL_MOUSEBUTTONUP, 100, 50);
  EXPECT_TRUE(Frame().pointerUp[0]);

  // Two fingers at once; the first drives the primary pointer, SDL's mouse copy of it is ignored.
  Finger(SDL_FINGERDOWN, 5, 0.25f, 0.5f);
  Mouse(SDL_MOUSEBUTTONDOWN, 160, 180, SDL_TOUCH_MOUSEID);
  Finger(SDL_FINGERDOWN, 6, 0.75f, 0.5f);
  const InputFrame& b = Frame();
  ASSERT_EQ(b.touches.size(), 2u);
  EXPECT_EQ(b.touches[0].id, 5);
  EXPECT_EQ(b.touches[1].position, (Vec2{480.f, 180.f}));
  EXPECT_TRUE(b.touches[0].down && b.touches[1].down);
  EXPECT_TRUE(b.pointerIsTouch && b.pointerDown[0]);
  EXPECT_EQ(b.pointerPosition, (Vec2{160.f, 180.f}));
  Finger(SDL_FINGERMOTION, 6, 0.75f, 0.25f);
  Finger(SDL_FINGERUP, 5, 0.25f, 0.5f);
  const InputFrame& c = Frame();
  ASSERT_EQ(c.touches.size(), 2u);
  EXPECT_TRUE(c.touches[0].up);
  EXPECT_EQ(c.touches[1].position, (Vec2{480.f, 270.f}));
  EXPECT_TRUE(c.pointerUp[0]);
  EXPECT_EQ(Frame().touches.size(), 1u);  // the lifted finger has left the list
}

TEST_F(SdlInputBackendTest, KeysBackKeyAndFocusLoss) {
  Key(SDL_KEYDOWN, SDLK_a);
  Key(SDL_KEYDOWN, SDLK_a, true);  // held down: repeats are not presses
  const InputFrame& a = Frame();
  EXPECT_TRUE(a.keysDown[static_cast<std::size_t>(KeyCode::A)]);
  EXPECT_FALSE(Frame().keysDown[static_cast<std::size_t>(KeyCode::A)]);
  Key(SDL_KEYDOWN, SDLK_ESCAPE);
  EXPECT_TRUE(Frame().backKeyDown);
  Key(SDL_KEYDOWN, SDLK_AC_BACK);
  EXPECT_TRUE(Frame().backKeyDown);
  EXPECT_FALSE(Frame().backKeyDown);
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  backend->HandleEvent(lost);  // keys held while the window is away would never come up
  const InputFrame& b = Frame();
  EXPECT_TRUE(b.keysUp[static_cast<std::size_t>(KeyCode::A)]);
  EXPECT_FALSE(b.keysHeld[static_cast<std::size_t>(KeyCode::A)]);
  EXPECT_EQ(SdlInputBackend::KeyOf(SDLK_LSHIFT), KeyCode::LeftShift);
  EXPECT_EQ(SdlInputBackend::KeyOf(SDLK_F5), KeyCode::F5);
  EXPECT_EQ(SdlInputBackend::KeyOf(SDLK_CAPSLOCK), KeyCode::None);
}

// A pad made by SDL itself (a virtual game controller): plugged in, pressed, pulled out.
TEST_F(SdlInputBackendTest, APadPluggedInWhileRunningDrivesAndItsBIsTheBackKey) {
  auto pump = [&] {
    SDL_Event e;
    while (SDL_PollEvent(&e)) backend->HandleEvent(e);
    return Frame();
  };
  // The hidden test window never has the focus, and SDL keeps pads quiet for windows without it.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  pump();
  EXPECT_EQ(frame.pad.connected, 0);
  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0);
  if (device < 0) GTEST_SKIP() << "no virtual pads here: " << SDL_GetError();
  pump();
  EXPECT_EQ(frame.pad.connected, 1);
  SDL_Joystick* stick = SDL_JoystickOpen(device);  // the test's own hand on the pad
  ASSERT_NE(stick, nullptr);

  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32767);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
                             0);  // a virtual trigger spans the whole raw range
  SDL_JoystickUpdate();
  pump();
  EXPECT_TRUE(frame.pad.down[static_cast<std::size_t>(PadButton::A)]);
  EXPECT_TRUE(frame.pad.held[static_cast<std::size_t>(PadButton::A)]);
  EXPECT_NEAR(frame.pad.axes[static_cast<std::size_t>(PadAxis::LeftX)], -1.f, 1e-3f);
  EXPECT_NEAR(frame.pad.axes[static_cast<std::size_t>(PadAxis::RightTrigger)], 0.5f, 0.01f);
  EXPECT_FALSE(frame.backKeyDown);
  pump();
  EXPECT_FALSE(frame.pad.down[static_cast<std::size_t>(PadButton::A)]) << "a press is an edge of one frame";
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, 1);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 3000);  // inside the dead zone
  SDL_JoystickUpdate();
  pump();
  EXPECT_TRUE(frame.backKeyDown);
  EXPECT_EQ(frame.pad.axes[static_cast<std::size_t>(PadAxis::LeftX)], 0.f);

  // Pulled out while held: what it held is let go.
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(device);
  pump();
  EXPECT_EQ(frame.pad.connected, 0);
  EXPECT_TRUE(frame.pad.up[static_cast<std::size_t>(PadButton::A)]);
  EXPECT_FALSE(frame.pad.held.any());
  EXPECT_EQ(frame.pad.axes[static_cast<std::size_t>(PadAxis::RightTrigger)], 0.f);
}

TEST(GamepadTest, SticksLoseTheirDeadZoneAndStillReachTheEnd) {
  for (auto [raw, read] : {std::pair{0.f, 0.f}, {0.1f, 0.f}, {-0.18f, 0.f}, {0.59f, 0.5f}, {1.f, 1.f}, {-1.f, -1.f}})
    EXPECT_NEAR(GamepadState::DeadZoned(raw), read, 1e-3f) << raw;
}

TEST(SdlAccelerometerTest, ReadingsTurnIntoGravityAlongTheScreen) {
  const float faceUp[3] = {0.f, 0.f, SDL_STANDARD_GRAVITY};
  const float rightEdgeUp[3] = {SDL_STANDARD_GRAVITY, 0.f, 0.f};
  EXPECT_EQ(SdlInputBackend::ScreenAcceleration(faceUp, SDL_ORIENTATION_LANDSCAPE), (Vec3{0.f, 0.f, -1.f}));
  // Held up in landscape, right edge up: the screen's bottom points to the ground.
  EXPECT_EQ(SdlInputBackend::ScreenAcceleration(rightEdgeUp, SDL_ORIENTATION_LANDSCAPE), (Vec3{0.f, -1.f, 0.f}));
  EXPECT_EQ(SdlInputBackend::ScreenAcceleration(rightEdgeUp, SDL_ORIENTATION_PORTRAIT), (Vec3{-1.f, 0.f, 0.f}));
}

}  // namespace
}  // namespace cb

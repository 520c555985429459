/*
 * Translates SDL's window, mouse, finger, key, game controller and sensor input into the engine's
 * InputFrame. HandleEvent takes events one at a time and records their effect in pending_; Poll
 * adds the screen size and acceleration, then hands the frame over. Poll fetches no events itself,
 * so those meant for a frame must be passed to HandleEvent before it. Pads are tracked one by one
 * in pads_ and merged into a single state after a change, while primaryFinger_ remembers which
 * finger acts as pointer button 0. Losing focus or going to the background lets go of everything
 * held.
 */
#include "platform/input/sdl_input_backend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace cb {

namespace {
// Gives the engine's button index; other mouse buttons give -1, which HandleEvent drops.
int ButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

std::size_t Bit(KeyCode k) { return static_cast<std::size_t>(k); }

// A screen turned counter-clockwise by 90 degrees has its right edge up, as SDL's landscape.
int OrientationOfAngle(int degrees) {
  switch (degrees) {
    case 90: return SDL_ORIENTATION_LANDSCAPE;
    case 180: return SDL_ORIENTATION_PORTRAIT_FLIPPED;
    case 270: return SDL_ORIENTATION_LANDSCAPE_FLIPPED;
    default: return SDL_ORIENTATION_PORTRAIT;
  }
}
}  // namespace

SdlInputBackend::SdlInputBackend(SDL_Window* window) : window_(window) {
  // Android's back key comes to the game instead of closing it; a mouse stays a mouse.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Phones have an accelerometer; desktops usually have no sensor at all.
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
    sensorSubsystem_ = true;
    for (int i = 0; i < SDL_NumSensors(); ++i)
      if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
        sensor_ = SDL_SensorOpen(i);
        // The first accelerometer that opens is used; one that fails to open lets the search go
        // on.
        if (sensor_) break;
      }
  }
  // SDL has no sensor in a browser; the page's device motion events carry the phone's accelerometer.
  if (!sensor_) motion_ = std::make_unique<DeviceMotion>();
  // Pads already plugged in arrive as "added" events too, so the event loop opens them all.
  padSubsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlInputBackend::~SdlInputBackend() {
  // Devices are closed before the subsystem they belong to is shut down. Only subsystems whose
  // start succeeded are quit, because SDL counts starts and quits, and an extra quit could take
  // the subsystem from another user.
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
  pads_.clear();
  if (padSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (sensor_) SDL_SensorClose(static_cast<SDL_Sensor*>(sensor_));
  if (sensorSubsystem_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
  // The last SDL user out frees SDL's own state.
  if ((sensorSubsystem_ || padSubsystem_) && SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

Vec2 SdlInputBackend::DrawableSize() const {
  if (!window_) return Vec2{0.f};
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  // The drawable can have more pixels than the window has units on a high-density display. When it
  // reports no size, the window's own size stands in.
  if (dw <= 0 || dh <= 0) SDL_GetWindowSize(window_, &dw, &dh);
  return Vec2{static_cast<float>(dw), static_cast<float>(dh)};
}

// Scales window units to drawable pixels and flips y. With a window of 800 x 600 and a drawable of
// 1600 x 1200, the point (100, 50) becomes (100 * 2, (600 - 50) * 2) = (200, 1100).
Vec2 SdlInputBackend::WindowToPixels(float x, float y) const {
  if (!window_) return Vec2{x, y};
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  const Vec2 drawable = DrawableSize();
  if (ww <= 0 || wh <= 0) return Vec2{x, y};
  const float sx = drawable.x / static_cast<float>(ww), sy = drawable.y / static_cast<float>(wh);
  // SDL counts rows from the top; the engine from the bottom.
  return Vec2{x * sx, (static_cast<float>(wh) - y) * sy};
}

// SDL gives finger positions as fractions of the window, so no window size is needed: (0.25, 0.25)
// on a drawable of 1000 x 2000 becomes (250, 1500).
Vec2 SdlInputBackend::FingerToPixels(float x, float y) const {
  const Vec2 drawable = DrawableSize();
  return Vec2{x * drawable.x, (1.f - y) * drawable.y};
}

// Records one finger event; neither down nor up means a move. The finger that lands while there is
// no primary one drives the pointer and button 0 until it lifts. Fingers still down then do not
// take over; the next new touch does.
void SdlInputBackend::Touch(std::int64_t id, Vec2 at, bool down, bool up) {
  // Lifted entries wait in the list until they are polled. Skipping them lets a reused id start a
  // fresh entry instead of reviving the old one.
  auto it = std::find_if(pending_.touches.begin(), pending_.touches.end(),
                         [id](const TouchPoint& t) { return t.id == id && !t.up; });
  if (down) {
    if (it == pending_.touches.end()) {
      pending_.touches.push_back(TouchPoint{id, at, true, false});
    } else {
      it->position = at;
    }
    if (!primaryFinger_) {
      primaryFinger_ = id;
      pending_.pointerDown[0] = pending_.pointerHeld[0] = true;
      pending_.pointerPosition = at;
    }
    pending_.pointerIsTouch = true;
    return;
  }
  // Moves and lifts of a finger not listed as down are ignored, such as those arriving after
  // ReleaseEverything has already lifted it.
  if (it == pending_.touches.end()) return;
  it->position = at;
  if (up) it->up = true;
  if (primaryFinger_ && *primaryFinger_ == id) {
    pending_.pointerPosition = at;
    if (up) {
      pending_.pointerUp[0] = true;
      pending_.pointerHeld[0] = false;
      primaryFinger_.reset();
    }
  }
}

// Turns all that is held into up edges, as if the player had let go, because the real releases may
// go to another window. Down edges already gathered stay.
void SdlInputBackend::ReleaseEverything() {
  for (int b = 0; b < kPointerButtons; ++b)
    if (pending_.pointerHeld[b]) {
      pending_.pointerHeld[b] = false;
      pending_.pointerUp[b] = true;
    }
  primaryFinger_.reset();
  for (TouchPoint& t : pending_.touches) t.up = true;
  // Or-ed in, so releases already gathered for this frame are kept.
  pending_.keysUp |= pending_.keysHeld;
  pending_.keysHeld.reset();
  for (auto& [id, pad] : pads_) {
    // Cleared on each pad rather than in pending_.pad: MergePads rebuilds the merged state from
    // the pads and derives the up edges by comparing it with the old one.
    pad.held.reset();
    std::fill(std::begin(pad.axes), std::end(pad.axes), 0.f);
  }
  MergePads();
}

// An "added" event carries a device index, whereas later events name the pad by its instance id.
// The pad is therefore stored under the instance id.
void SdlInputBackend::OpenPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  if (pads_.count(id)) {
    SDL_GameControllerClose(c);  // the same pad announced twice: SDL counts its opens
    return;
  }
  pads_[id].controller = c;
  MergePads();
}

void SdlInputBackend::ClosePad(std::int32_t instance) {
  auto it = pads_.find(instance);
  if (it == pads_.end()) return;
  SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second.controller));
  pads_.erase(it);
  MergePads();  // what it held is let go
}

namespace {

// Maps by name, so the order of PadButton is free to differ from SDL's. A button not listed gives
// -1, which PadButtonEvent ignores.
int PadButtonOf(int sdlButton) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A: return static_cast<int>(PadButton::A);
    case SDL_CONTROLLER_BUTTON_B: return static_cast<int>(PadButton::B);
    case SDL_CONTROLLER_BUTTON_X: return static_cast<int>(PadButton::X);
    case SDL_CONTROLLER_BUTTON_Y: return static_cast<int>(PadButton::Y);
    case SDL_CONTROLLER_BUTTON_BACK: return static_cast<int>(PadButton::Back);
    case SDL_CONTROLLER_BUTTON_GUIDE: return static_cast<int>(PadButton::Guide);
    case SDL_CONTROLLER_BUTTON_START: return static_cast<int>(PadButton::Start);
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return static_cast<int>(PadButton::LeftStick);
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return static_cast<int>(PadButton::RightStick);
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return static_cast<int>(PadButton::LeftShoulder);
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return static_cast<int>(PadButton::RightShoulder);
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return static_cast<int>(PadButton::DpadUp);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return static_cast<int>(PadButton::DpadDown);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return static_cast<int>(PadButton::DpadLeft);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return static_cast<int>(PadButton::DpadRight);
    default: return -1;
  }
}

int PadAxisOf(int sdlAxis) {
  switch (sdlAxis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return static_cast<int>(PadAxis::LeftX);
    case SDL_CONTROLLER_AXIS_LEFTY: return static_cast<int>(PadAxis::LeftY);
    case SDL_CONTROLLER_AXIS_RIGHTX: return static_cast<int>(PadAxis::RightX);
    case SDL_CONTROLLER_AXIS_RIGHTY: return static_cast<int>(PadAxis::RightY);
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return static_cast<int>(PadAxis::LeftTrigger);
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return static_cast<int>(PadAxis::RightTrigger);
    default: return -1;
  }
}

}  // namespace

// Changes only this pad's own state; the edges come out of MergePads. Events from a pad that is
// not open are dropped.
void SdlInputBackend::PadButtonEvent(std::int32_t instance, int sdlButton, bool down) {
  const int b = PadButtonOf(sdlButton);
  auto it = pads_.find(instance);
  if (b < 0 || it == pads_.end()) return;
  it->second.held[static_cast<std::size_t>(b)] = down;
  MergePads();
}

void SdlInputBackend::PadAxisEvent(std::int32_t instance, int sdlAxis, float value) {
  const int a = PadAxisOf(sdlAxis);
  auto it = pads_.find(instance);
  if (a < 0 || it == pads_.end()) return;
  const bool trigger = a == static_cast<int>(PadAxis::LeftTrigger) || a == static_cast<int>(PadAxis::RightTrigger);
  // The clamp also takes care of the lowest raw value: -32768 / 32767 lies just below -1.
  it->second.axes[a] = trigger ? std::clamp(value, 0.f, 1.f) : GamepadState::DeadZoned(std::clamp(value, -1.f, 1.f));
  MergePads();
}

// Rebuilds the single pad the game sees. A button is held if any pad holds it, so when two pads
// hold A and one lets go, no up edge appears. It must run after each change to pads_, or the
// change stays invisible.
void SdlInputBackend::MergePads() {
  GamepadState& pad = pending_.pad;
  std::bitset<kPadButtonCount> held;
  float axes[kPadAxisCount] = {};
  for (const auto& [id, p] : pads_) {
    held |= p.held;
    for (std::size_t a = 0; a < kPadAxisCount; ++a)
      if (std::abs(p.axes[a]) > std::abs(axes[a])) axes[a] = p.axes[a];
  }
  // Compared with the previous merged state, so this has to come before pad.held is overwritten.
  // If B was held and now only A is, pressed holds A and released holds B.
  const std::bitset<kPadButtonCount> pressed = held & ~pad.held, released = pad.held & ~held;
  // Or-ed because several merges can happen between two polls; a quick press and release must
  // leave both edges.
  pad.down |= pressed;
  pad.up |= released;
  pad.held = held;
  std::copy(std::begin(axes), std::end(axes), std::begin(pad.axes));
  pad.connected = static_cast<int>(pads_.size());
  if (pressed[static_cast<std::size_t>(PadButton::B)]) pending_.backKeyDown = true;  // B is the back key
}

void SdlInputBackend::ToggleFullscreen() {
  if (!window_) return;
  // SDL's desktop full-screen flag includes the plain full-screen bit, so this test recognises
  // both modes.
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlInputBackend::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: OpenPad(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: ClosePad(e.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      PadButtonEvent(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      PadAxisEvent(e.caxis.which, e.caxis.axis, static_cast<float>(e.caxis.value) / 32767.f);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;  // fingers come as finger events
      const int b = ButtonIndex(e.button.button);
      if (b < 0) break;
      pending_.pointerIsTouch = false;
      pending_.pointerPosition = WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      // A release counts only if the button is held here, so one arriving after ReleaseEverything
      // adds no second up edge.
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        pending_.pointerDown[b] = pending_.pointerHeld[b] = true;
      } else if (pending_.pointerHeld[b]) {
        pending_.pointerUp[b] = true;
        pending_.pointerHeld[b] = false;
      }
      break;
    }
    case SDL_MOUSEMOTION:
      // While a finger drives the pointer, mouse movement must not pull it away.
      if (e.motion.which == SDL_TOUCH_MOUSEID || primaryFinger_) break;
      pending_.pointerIsTouch = false;
      pending_.pointerPosition = WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // a mouse posing as a finger
      Touch(static_cast<std::int64_t>(e.tfinger.fingerId), FingerToPixels(e.tfinger.x, e.tfinger.y),
            e.type == SDL_FINGERDOWN, e.type == SDL_FINGERUP);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keycode sym = e.key.keysym.sym;
      // Escape goes on to be recorded as an ordinary key as well. SDLK_AC_BACK has no KeyCode, so
      // it shows only as the back key.
      if (e.type == SDL_KEYDOWN && !e.key.repeat && (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK))
        pending_.backKeyDown = true;
      // The desktop's own switch between full screen and a window.
      const bool altEnter = (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
      // Key repeat is left out, or holding the key would flip the mode again and again. F11 still
      // reaches the game as a key.
      if (e.type == SDL_KEYDOWN && !e.key.repeat && (sym == SDLK_F11 || altEnter)) ToggleFullscreen();
      if (altEnter && e.type == SDL_KEYDOWN) break;  // the switch, not an Enter for the page
      const KeyCode k = KeyOf(sym);
      if (k == KeyCode::None) break;
      if (e.type == SDL_KEYDOWN) {
        // One down edge per hold. Return and the keypad's Enter share a bit, so pressing one while
        // the other is held adds nothing.
        if (e.key.repeat || pending_.keysHeld[Bit(k)]) break;
        pending_.keysDown[Bit(k)] = pending_.keysHeld[Bit(k)] = true;
      } else if (pending_.keysHeld[Bit(k)]) {
        pending_.keysUp[Bit(k)] = true;
        pending_.keysHeld[Bit(k)] = false;
      }
      break;
    }
    case SDL_WINDOWEVENT:
      // Keys and buttons let go while the window is away never come back up.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseEverything();
      break;
    case SDL_APP_WILLENTERBACKGROUND: ReleaseEverything(); break;
    default: break;
  }
}

// Turns a reading in device axes into gravity along the screen's axes. Upright in portrait, (0,
// 9.8, 0) becomes about (0, -1, 0). With the right edge up, (9.8, 0, 0) gives d = (-1, 0, 0),
// which the landscape case turns into (0, -1, 0) too: down the screen both times.
Vec3 SdlInputBackend::ScreenAcceleration(const float r[3], int orientation) {
  // SDL reports the push that holds the device up (a device face up reads +Z);
  // the game reads the pull of gravity, in g.
  const Vec3 d = -Vec3{r[0], r[1], r[2]} / SDL_STANDARD_GRAVITY;
  switch (orientation) {
    case SDL_ORIENTATION_LANDSCAPE: return Vec3{-d.y, d.x, d.z};  // the device's right edge up
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return Vec3{d.y, -d.x, d.z};
    case SDL_ORIENTATION_PORTRAIT_FLIPPED: return Vec3{-d.x, -d.y, d.z};
    default: return d;
  }
}

void SdlInputBackend::Poll(InputFrame& frame) {
  const Vec2 drawable = DrawableSize();
  // A window that reports no size, or no window at all, leaves the last known size in place.
  if (drawable.x > 0 && drawable.y > 0) pending_.screenSize = drawable;
  if (sensor_) {
    float reading[3] = {};
    // A failed read keeps the previous acceleration.
    if (SDL_SensorGetData(static_cast<SDL_Sensor*>(sensor_), reading, 3) == 0) {
      const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
      // SDL gives a negative index when it cannot tell the display; the first display is used
      // then.
      pending_.acceleration = ScreenAcceleration(reading, SDL_GetDisplayOrientation(display < 0 ? 0 : display));
    }
  } else if (float reading[3] = {}; motion_ && motion_->Reading(reading)) {
    // The page's screen angle is translated to SDL's orientation, so both sources share one
    // rotation.
    pending_.acceleration = ScreenAcceleration(reading, OrientationOfAngle(DeviceMotion::ScreenAngle()));
  }
  // Comes last, so the size and acceleration set above go out with this frame.
  pending_.HandOver(frame);
}

// Letters, digits and F1 to F12 are mapped by offset, which needs each run to be unbroken and in
// the same order in KeyCode as in SDL: SDLK_c is 2 past SDLK_a, so it gives A + 2 = C. Inserting a
// key inside one of these runs in KeyCode would shift those after it.
KeyCode SdlInputBackend::KeyOf(std::int32_t sym) {
  if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
  if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
  switch (sym) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    // HandleEvent drops None, so an unmapped key sets no bit.
    default: return KeyCode::None;
  }
}

}  // namespace cb

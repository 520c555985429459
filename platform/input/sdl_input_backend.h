#pragma once
// The input of a device through SDL: the mouse, fingers on a touch screen, the
// keyboard, the device back key and the accelerometer. Feed it every SDL event
// (a window's event listener does); each poll hands the input system what came
// in since the last one. Positions are in drawable pixels, so they match what
// the renderer draws on high-DPI screens too.
//
//   cb::SdlInputBackend input(window.handle());
//   window.AddEventListener([&](const SDL_Event& e) { input.HandleEvent(e); });
//   inputSystem.SetBackend(input);
//
// The first finger down drives the primary pointer (button 0), as a mouse would;
// every finger is also in the frame's touch list, so two widgets can be held at
// once. Escape, the Android back key and a pad's B are the back key.
//
// Gamepads come through SDL's game controller API, plugged in before the start
// or while the game runs (and pulled out again); every pad reads as one. F11
// and Alt+Enter switch the window between full screen and a window.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "platform/input/device_motion.h"
#include "platform/input/input_backend.h"

struct SDL_Window;
union SDL_Event;

namespace cb {

class SdlInputBackend final : public InputBackend {
 public:
  /// Reads positions against `window`'s drawable (nullptr: as SDL gives them, no window size). Opens the
  /// device's accelerometer when SDL finds one. The window must outlive the backend.
  explicit SdlInputBackend(SDL_Window* window);
  ~SdlInputBackend() override;
  SdlInputBackend(const SdlInputBackend&) = delete;
  SdlInputBackend& operator=(const SdlInputBackend&) = delete;

  /// Takes in one SDL event (others than input ones are ignored).
  void HandleEvent(const SDL_Event& e);
  void Poll(InputFrame& frame) override;

  /// Whether the device has an accelerometer SDL can read (a browser's comes through its device motion events instead).
  bool hasAccelerometer() const { return sensor_ != nullptr; }
  /// The engine's key for an SDL key code (SDLK_...), KeyCode::None when it has none.
  static KeyCode KeyOf(std::int32_t sdlKey);
  /// Turns an accelerometer reading (m/s², device axes, portrait) into g along the screen's
  /// axes for a display orientation (SDL_DisplayOrientation); a device face up reads (0, 0, -1).
  static Vec3 ScreenAcceleration(const float deviceReading[3], int orientation);

 private:
  Vec2 WindowToPixels(float x, float y) const;
  Vec2 FingerToPixels(float x, float y) const;
  Vec2 DrawableSize() const;
  void ReleaseEverything();
  void Touch(std::int64_t id, Vec2 at, bool down, bool up);
  void OpenPad(int deviceIndex);
  void ClosePad(std::int32_t instance);
  void PadButtonEvent(std::int32_t instance, int sdlButton, bool down);
  void PadAxisEvent(std::int32_t instance, int sdlAxis, float value);
  void MergePads();
  void ToggleFullscreen();

  struct Pad {
    void* controller = nullptr;  // SDL_GameController
    std::bitset<kPadButtonCount> held;
    float axes[kPadAxisCount] = {};
  };
  std::map<std::int32_t, Pad> pads_;  // by SDL joystick instance id
  bool padSubsystem_ = false;

  SDL_Window* window_;
  void* sensor_ = nullptr;  // SDL_Sensor
  bool sensorSubsystem_ = false;
  std::unique_ptr<DeviceMotion> motion_;  // without an SDL sensor: the browser's device motion

  InputFrame pending_;  // the events since the last poll
  std::optional<std::int64_t> primaryFinger_;
};

}  // namespace cb

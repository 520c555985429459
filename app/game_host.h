#pragma once
// Sets up one run of the game: the engine, the progress store, the platform
// systems and the scenes. The desktop loop and the scenario runner both use it.
#include <memory>
#include <optional>
#include <string>

#include "app/launch_options.h"
#include "app/run_stats.h"
#include "platform/ads_sdk/simulated_network.h"
#include "platform/audio/audio_hold.h"
#include "platform/audio/sdl_mixer_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_backend.h"
#include "platform/input/sdl_input_backend.h"
#include "platform/physics/physics_world.h"
#include "platform/store/store.h"
#include "platform/store/store_checkpointer.h"
#include "platform/tween/tween_system.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "platform/ui/focus_ring.h"
#include "platform/ui/pointer_system.h"
#include "platform/ui_render/ui_render_pass.h"

namespace curbside {

class GameHost {
 public:
  /// Opens the store under options.dataDir (the default when empty) and registers the scenes.
  explicit GameHost(const LaunchOptions& options);
  ~GameHost();

  /// Registers the names of every library's classes (each library's Register...Classes()),
  /// so scripts, data files and timed calls find them; the constructor does it first.
  static void RegisterClasses();

  cb::Engine& engine() { return *engine_; }
  /// The input the game reads until a device backend is installed (headless runs and scripts drive it).
  cb::ScriptedInputBackend& scriptedInput() { return scriptedInput_; }
  /// The simulated ads network, whose full-screen ads the player closes.
  cb::ads::SimulatedNetwork& adsNetwork() { return *ads_; }
  const LaunchOptions& options() const { return options_; }
  const std::string& dataDir() const { return dataDir_; }

  /// Opens the game window and draws with OpenGL from then on, the user interface over the
  /// world; the window's mouse, touch and keys replace the scripted input, and sound plays on
  /// the sound device when there is one (silently otherwise). Headless runs keep the null
  /// renderer, the scripted input and silent audio. False with `error` filled (error.noDisplay:
  /// there is no display).
  /// Without `deviceInput` the scripted input stays (a script seen in a window).
  bool OpenWindow(cb::WindowError& error, bool deviceInput = true);
  /// Writes the picture of the last frame as PNG; false with `error` when there is no window or no file.
  bool WriteScreenshot(const std::string& path, std::string& error);

  /// Boots as the game does: the start-up scene (which then loads the menu).
  void Boot();
  /// With --level: stores the level (and the car of --car) and builds "InGame" at once.
  void StartInLevel();

  /// Runs frames on the virtual clock until `seconds` have passed or the game quits (seconds of the
  /// real-time clock, which runs while the game is held too). With `drawLastOnly` only the last
  /// frame is drawn: a screenshot run's picture is that frame, and drawing every one before it with
  /// a software rasteriser would cost many times the run itself.
  void RunVirtual(std::optional<double> seconds, bool drawLastOnly = false);
  /// Runs frames on the real clock, paced to the target frame rate.
  void RunRealtime(std::optional<double> seconds);
  /// One frame on the real clock, `dt` seconds after the last (a long stall counts as a tenth
  /// of a second), for a loop that someone else paces (the browser's); false once the game has quit.
  bool RunRealtimeFrame(double dt);
  /// `frames` frames on the virtual clock for a loop that someone else paces, only the last one
  /// drawn: the game's course does not depend on how fast the machine draws. False once it has quit.
  bool RunVirtualFrames(int frames);

  /// The cost of every frame run through the loops above (for --stats).
  const RunStats& stats() const { return stats_; }

 private:
  void OpenDevices();
  void RunFrame(double dt);  // one engine frame, its cost noted

  LaunchOptions options_;
  RunStats stats_;
  std::string dataDir_;
  bool ownsDataDir_ = false;  // a temporary one, removed at the end
  std::unique_ptr<cb::Engine> engine_;
  std::unique_ptr<cb::StoreCheckpointer> checkpointer_;
  // Platform systems join the engine after it is made and leave before it goes.
  std::unique_ptr<cb::TweenSystem> tweens_;
  cb::ScriptedInputBackend scriptedInput_;
  std::unique_ptr<cb::InputSystem> input_;
  std::unique_ptr<cb::ads::SimulatedNetwork> ads_;
  std::unique_ptr<cb::AudioHold> audioHold_;
  std::unique_ptr<cb::PhysicsWorld> physics_;
  std::unique_ptr<cb::Window> window_;  // outlives the renderer inside render_
  std::unique_ptr<cb::RenderSystem> render_;
  // With a window: the device's input, pointer presses on the interface, its drawing, sound.
  std::unique_ptr<cb::SdlInputBackend> deviceInput_;
  std::unique_ptr<cb::PointerSystem> pointer_;
  std::unique_ptr<cb::FocusRing> focus_;
  std::unique_ptr<cb::UiRenderPass> ui_;
  std::unique_ptr<cb::SdlMixerAudioBackend> audio_;
};

}  // namespace curbside

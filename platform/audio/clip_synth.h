#pragma once
// The game's sounds, made from tones and noise when the audio starts, so the
// game ships no sound files. Clips by name:
//   "ButtonClick"  a soft tick           "BeapSound"     the countdown beep
//   "ExplodeSound" a crash               "CoinSound"     a two-note chime
//   "StarSound"    a rising sparkle      "PickUp"        a quick upward blip
//   "ButtonIn"     a page sliding in     "ButtonOut"     a page sliding out
//   "EngineHum"    the motor (loops)     "BrakeSqueal"   tyres on the brakes
//   "CarStart"     the engine starting   "LevelComplete" the winning jingle
//   "LevelFailed"  the losing jingle     "MenuMusic"     the menu tune (loops)
//   "Crash"        a car hitting something: a thump and a short crunch
//   "Brake"        tyres squealing under hard braking
//   "TyreSkid"     tyres sliding (loops) "GaugeTick"     a step of the parking gauge
// Looping clips hold a whole number of cycles, so they join without a click.
#include <string>
#include <string_view>
#include <vector>

namespace cb {

class ClipSynth {
 public:
  /// Every clip name it makes, in the order above.
  static const std::vector<std::string>& Names();
  /// The clip's mono samples in -1..1 at `sampleRate`; empty for an unknown name. The same every call.
  static std::vector<float> Make(std::string_view name, int sampleRate);
  /// Whether the clip is made to be looped (the engine hum, the menu music, the tyre skid).
  static bool MadeToLoop(std::string_view name);
};

}  // namespace cb

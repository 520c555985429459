#pragma once
// The ears of the game: one global volume over every sound (0 silences all).
//
//   AudioListener::volume = 0;          // tells the audio backend at once
//   if (AudioListener::volume > 0) ...
#include "platform/core/names.h"

namespace cb {

/// A volume that passes every assignment on to the current audio backend.
class ListenerVolume {
 public:
  constexpr ListenerVolume() = default;
  /// Stores `v` (clamped to 0..1) and hands it to the backend.
  ListenerVolume& operator=(float v);
  operator float() const { return value_; }  // NOLINT: reads like the float it is

 private:
  float value_ = 1.f;
};

class AudioListener {
  CB_CLASS(AudioListener)
 public:
  static ListenerVolume volume;

 private:
  static void SetVolume(float v) { volume = v; }
};

}  // namespace cb

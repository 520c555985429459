/*
 * Keeps the global volume in an object whose assignment clamps the value and tells the current
 * backend, for C++ and the registered SetVolume alike.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_backend.h"
#include "platform/core/class_builder.h"

namespace cb {

// Initialised at compile time, so it already reads 1 if a backend is installed during static
// initialisation.
constinit ListenerVolume AudioListener::volume;

ListenerVolume& ListenerVolume::operator=(float v) {
  value_ = v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
  AudioBackend::Current().SetListenerVolume(value_);
  return *this;
}

CB_DEFINE_CLASS(AudioListener, void)
void AudioListener::Describe(ClassBuilder<AudioListener>& c) {
  c.op("SetVolume", &AudioListener::SetVolume).staticProperty("volume", [] { return static_cast<float>(volume); });
}

}  // namespace cb

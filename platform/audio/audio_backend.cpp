/*
 * Holds the one installed backend and falls back to a silent one, so callers of Current need no
 * null check.
 */
#include "platform/audio/audio_backend.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/silent_audio_backend.h"

namespace cb {

namespace {
AudioBackend* g_installed = nullptr;

SilentAudioBackend& Fallback() {
  // Built on first use, so it is ready even for a call made during static initialisation.
  static SilentAudioBackend silent;
  return silent;
}
}  // namespace

AudioBackend& AudioBackend::Current() { return g_installed ? *g_installed : Fallback(); }

void AudioBackend::Install(AudioBackend* backend) {
  g_installed = backend;
  // The volume may have been set before this backend came, so it is handed over now.
  Current().SetListenerVolume(AudioListener::volume);
}

}  // namespace cb

/*
 * Registers the listener and the source by asking each for its static class object.
 */
#include "platform/audio/audio_classes.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"

namespace cb {

void RegisterAudioClasses() {
  AudioListener::StaticClass();
  AudioSource::StaticClass();
}

}  // namespace cb

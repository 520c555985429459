/*
 * Passes the engine's hold changes to whichever audio backend is current at that moment, for as
 * long as the object lives.
 */
#include "platform/audio/audio_hold.h"

#include "platform/audio/audio_backend.h"

namespace cb {

AudioHold::AudioHold(Engine& engine) : engine_(engine) { engine_.AddSystem(this); }

AudioHold::~AudioHold() { engine_.RemoveSystem(this); }

void AudioHold::HoldChanged(bool held) { AudioBackend::Current().SetPaused(held); }

}  // namespace cb

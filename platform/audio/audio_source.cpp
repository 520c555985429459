/*
 * Turns a component's sound settings into calls on the current audio backend, under a voice number
 * drawn at construction. Volume, pitch and drive are kept here and handed on, while the playing
 * state and time are asked of the backend. Enabling may start the clip, and disabling stops the
 * voice.
 */
#include "platform/audio/audio_source.h"

#include "platform/core/class_builder.h"

namespace cb {

namespace {
// Raised before use, so the first source gets 1; a destroyed source's number is not given out
// again.
AudioVoice g_nextVoice = 0;
}

CB_DEFINE_CLASS(AudioSource, Component)
void AudioSource::Describe(ClassBuilder<AudioSource>& c) {
  c.op("Play", &AudioSource::Play)
      .op("Stop", &AudioSource::Stop)
      .op("PlayOneShot", &AudioSource::PlayOneShot)
      .op("SetVolume", &AudioSource::SetVolume)
      .op("SetPitch", &AudioSource::SetPitch)
      .op("SetDrive", &AudioSource::SetDrive)
      .property("pitch", [](const AudioSource& s) { return s.pitch(); })
      .property("drive", [](const AudioSource& s) { return s.drive(); })
      .field("clip", &AudioSource::clip)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .property("volume", [](const AudioSource& s) { return s.volume(); })
      .property("isPlaying", [](const AudioSource& s) { return s.isPlaying(); })
      .property("time", [](const AudioSource& s) { return s.time(); });
}

AudioSource::AudioSource() : voice_(++g_nextVoice) {}

void AudioSource::SetVolume(float v) {
  volume_ = v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
  AudioBackend::Current().SetVolume(voice_, volume_);
}

// Passes the stored drive along unchanged, since the backend takes both values in one call.
void AudioSource::SetPitch(float p) { SetTone(p, drive_); }

void AudioSource::SetDrive(float d) { SetTone(pitch_, d); }

void AudioSource::SetTone(float p, float d) {
  // Out-of-range values are pulled to the nearest limit: a pitch of 5 becomes 4, and 0.1 becomes
  // 0.25.
  pitch_ = p < 0.25f ? 0.25f : (p > 4.f ? 4.f : p);
  drive_ = d < 0.f ? 0.f : (d > 1.f ? 1.f : d);
  AudioBackend::Current().SetTone(voice_, pitch_, drive_);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;
  AudioBackend& backend = AudioBackend::Current();
  // Sent before Play because a tone counts from the next Play on; repeating it also reaches a
  // backend installed after the tone was set.
  if (pitch_ != 1.f || drive_ != 0.f) backend.SetTone(voice_, pitch_, drive_);
  backend.Play(voice_, clip, volume_, loop);
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
  if (!isActiveAndEnabled()) return;
  const float scale = volumeScale < 0.f ? 0.f : volumeScale;
  // The scale may exceed 1, but the product is capped: volume 0.5 with scale 1.5 gives 0.75, with
  // scale 3 it gives 1.
  AudioBackend::Current().PlayOneShot(voice_, oneShotClip, volume_ * scale > 1.f ? 1.f : volume_ * scale);
}

// Unlike Play, this does not depend on the source being enabled, so OnDisable can use it.
void AudioSource::Stop() { AudioBackend::Current().Stop(voice_); }

bool AudioSource::isPlaying() const { return AudioBackend::Current().IsPlaying(voice_); }

float AudioSource::time() const { return AudioBackend::Current().Time(voice_); }

void AudioSource::OnEnable() {
  // An empty clip name starts nothing here, whereas a direct Play hands it to the backend.
  if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace cb

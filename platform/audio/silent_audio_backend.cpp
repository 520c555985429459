/*
 * Works out what would be heard from records and a clock, with nothing running in between. Play
 * stamps a record with the time, and Voice decides from that stamp, on each question, whether the
 * clip has ended. An ended clip's record stays in voices_ until Stop or another Play.
 */
#include "platform/audio/silent_audio_backend.h"

#include <cmath>

#include "platform/core/engine.h"

namespace cb {

// With no engine the clock stands at 0, so clips with a positive length do not end.
double SilentAudioBackend::Now() const { return Engine::Exists() ? Engine::Get().time().unscaledTime : 0.0; }

double SilentAudioBackend::Length(const std::string& clip) const {
  auto it = lengths_.find(clip);
  return it == lengths_.end() ? -1.0 : it->second;
}

void SilentAudioBackend::Play(AudioVoice voice, const std::string& clip, float volume, bool loop) {
  // Tones are kept apart from the voice records, so a tone survives Stop and applies to the next
  // Play.
  const Tone tone = tones_.count(voice) ? tones_.at(voice) : Tone{};
  voices_[voice] = VoiceState{clip, volume, loop, Now(), tone.pitch, tone.drive};
  ++plays_;
}

void SilentAudioBackend::PlayOneShot(AudioVoice voice, const std::string& clip, float volume) {
  oneShots_.push_back(OneShot{voice, clip, volume});
  ++plays_;
}

void SilentAudioBackend::Stop(AudioVoice voice) { voices_.erase(voice); }

void SilentAudioBackend::SetTone(AudioVoice voice, float pitch, float drive) {
  tones_[voice] = Tone{pitch, drive};
  if (auto it = voices_.find(voice); it != voices_.end()) {
    it->second.pitch = pitch;
    it->second.drive = drive;
  }
}

void SilentAudioBackend::SetVolume(AudioVoice voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

const SilentAudioBackend::VoiceState* SilentAudioBackend::Voice(AudioVoice voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return nullptr;
  // A two-second clip at pitch 0.5 ends after 4 seconds.
  const double len = Length(it->second.clip) / it->second.pitch;  // lower plays longer
  // The epsilon ends a clip whose summed frame times fall a rounding error short of its length.
  if (!it->second.loop && len >= 0 && Now() - it->second.startedAt + kTimeEpsilon >= len) return nullptr;
  return &it->second;
}

bool SilentAudioBackend::IsPlaying(AudioVoice voice) const { return Voice(voice) != nullptr; }

float SilentAudioBackend::Time(AudioVoice voice) const {
  const VoiceState* v = Voice(voice);
  if (!v) return 0.f;
  const double t = Now() - v->startedAt;
  const double len = Length(v->clip);
  return static_cast<float>(v->loop && len > 0 ? std::fmod(t, len) : t);
}

std::vector<std::string> SilentAudioBackend::PlayingClips() const {
  std::vector<std::string> out;
  for (const auto& [id, v] : voices_)
    if (IsPlaying(id)) out.push_back(v.clip);
  return out;
}

}  // namespace cb

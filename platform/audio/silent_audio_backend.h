#pragma once
// A backend that plays nothing but keeps account of what would be heard:
// which voices play which clip, at what volume, since when, and the listener
// volume. Clip time runs on the engine's unscaled clock, as real sound does.
// A clip that is not looping ends after its registered length (divided by its
// pitch); one with no registered length plays until stopped.
#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace cb {

class SilentAudioBackend : public AudioBackend {
 public:
  struct VoiceState {
    std::string clip{};
    float volume = 1.f;
    bool loop = false;
    double startedAt = 0;  // unscaled engine time
    float pitch = 1.f;
    float drive = 0.f;
  };

  void Play(AudioVoice voice, const std::string& clip, float volume, bool loop) override;
  void PlayOneShot(AudioVoice voice, const std::string& clip, float volume) override;
  void Stop(AudioVoice voice) override;
  void SetVolume(AudioVoice voice, float volume) override;
  bool IsPlaying(AudioVoice voice) const override;
  float Time(AudioVoice voice) const override;
  void SetListenerVolume(float volume) override { listenerVolume_ = volume; }
  void SetTone(AudioVoice voice, float pitch, float drive) override;
  /// Clip time runs on the unscaled clock, which stands still while the game is held: a voice
  /// paused then is where it was when it goes on. Only the flag is kept.
  void SetPaused(bool paused) override { paused_ = paused; }
  bool paused() const { return paused_; }

  /// Lets non-looping plays of `clip` end after `seconds`.
  void SetClipLength(const std::string& clip, float seconds) { lengths_[clip] = seconds; }
  float listenerVolume() const { return listenerVolume_; }
  /// The voice's state while it plays, else nullptr.
  const VoiceState* Voice(AudioVoice voice) const;
  /// Clips of the voices playing now, in voice order.
  std::vector<std::string> PlayingClips() const;
  /// How many times Play or PlayOneShot was asked for (of any clip).
  int playCount() const { return plays_; }

  struct OneShot {
    AudioVoice voice = 0;
    std::string clip{};
    float volume = 1.f;
  };
  /// Every one-shot asked for, oldest first.
  const std::vector<OneShot>& oneShots() const { return oneShots_; }

 private:
  double Now() const;
  double Length(const std::string& clip) const;  // < 0: unknown

  struct Tone {
    float pitch = 1.f, drive = 0.f;
  };
  std::map<AudioVoice, VoiceState> voices_;
  std::map<AudioVoice, Tone> tones_;
  std::map<std::string, float, std::less<>> lengths_;
  std::vector<OneShot> oneShots_;
  float listenerVolume_ = 1.f;
  int plays_ = 0;
  bool paused_ = false;
};

}  // namespace cb

#pragma once
// Sound on a device through SDL_mixer. Every clip ClipSynth makes is made once
// when the backend opens; each audio source's voice plays on a mixer channel of
// its own, its one-shots on further channels, every channel at the voice's
// volume times the listener volume.
//
// A voice's tone (pitch and drive): a clip played once at another pitch is a
// resampled copy made on first use (kept per clip and pitch step); a looping
// clip is shaped live on its channel by a mixer effect, so the motor follows
// the car without a click.
//
//   std::string why;
//   auto audio = cb::SdlMixerAudioBackend::Open(why);   // nullptr: no sound device
//   if (audio) cb::AudioBackend::Install(audio.get());  // else the silent backend stays
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

struct Mix_Chunk;

namespace cb {

class SdlMixerAudioBackend final : public AudioBackend {
 public:
  static constexpr int kSampleRate = 44100;

  /// Opens the default sound device (SDL_AUDIODRIVER picks the driver; "dummy" plays into
  /// nothing) and makes the clips; nullptr and `error` when there is no device. One open at a time.
  static std::unique_ptr<SdlMixerAudioBackend> Open(std::string& error);
  /// Stops every sound and closes the device. Uninstall it first.
  ~SdlMixerAudioBackend() override;
  SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
  SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

  void Play(AudioVoice voice, const std::string& clip, float volume, bool loop) override;
  void PlayOneShot(AudioVoice voice, const std::string& clip, float volume) override;
  void Stop(AudioVoice voice) override;
  void SetVolume(AudioVoice voice, float volume) override;
  bool IsPlaying(AudioVoice voice) const override;
  float Time(AudioVoice voice) const override;
  void SetListenerVolume(float volume) override;
  void SetTone(AudioVoice voice, float pitch, float drive) override;
  void SetPaused(bool paused) override;

  /// Adds (or replaces) clip `name` from mono samples in -1..1 at kSampleRate.
  void AddClip(const std::string& name, const std::vector<float>& mono);
  bool HasClip(const std::string& name) const { return clips_.count(name) > 0; }
  /// Length of a clip in seconds (0 when unknown).
  float ClipLength(const std::string& name) const;
  /// The volume the mixer plays the voice's clip at now (voice times listener), 0..1; 0 when silent.
  float MixerVolume(AudioVoice voice) const;
  /// The SDL audio driver in use ("pulseaudio", "alsa", "dummy"...).
  const std::string& driver() const { return driver_; }

 private:
  struct ClipData {
    std::vector<std::uint8_t> pcm;  // 16-bit stereo, owned here (the chunk points into it)
    Mix_Chunk* chunk = nullptr;
    float seconds = 0.f;
  };
  // What the mixer thread reads to shape a looping clip: the clip's samples and the tone.
  struct LiveTone {
    const ClipData* clip = nullptr;
    std::atomic<float> pitch{1.f};
    std::atomic<float> drive{0.f};
    double phase = 0;  // frames into the clip; the mixer thread's alone
  };
  struct Channel {
    AudioVoice voice = 0;  // 0: free
    const ClipData* clip = nullptr;
    bool oneShot = false;
    float volume = 1.f;
    std::shared_ptr<LiveTone> live;  // shaping a looping clip
  };
  struct VoiceState {
    int channel = -1;
    float volume = 1.f;
    bool loop = false;
    float pitch = 1.f;
    float drive = 0.f;
    std::chrono::steady_clock::time_point started{};
  };
  static void ShapeLive(int channel, void* stream, int bytes, void* tone);
  void StartLive(int channel, float pitch, float drive);
  const ClipData* Pitched(const std::string& clip, const ClipData& data, float pitch);

  SdlMixerAudioBackend() = default;
  int FreeChannel();
  bool Sounding(int channel, AudioVoice voice) const;
  void ApplyVolume(int channel);
  const ClipData* Find(const std::string& clip);

  std::map<std::string, ClipData, std::less<>> clips_;
  std::vector<Channel> channels_;
  std::map<AudioVoice, VoiceState> voices_;
  bool paused_ = false;
  std::chrono::steady_clock::time_point pausedAt_{};
  std::vector<std::string> unknownReported_;
  float listener_ = 1.f;
  std::string driver_;
};

}  // namespace cb

#pragma once
// Where sound goes: one voice per audio source, and the listener's volume over
// all of them. The installed backend (SDL_mixer on a device) does the playing;
// without one, a silent backend keeps account of what would be heard.
#include <cstdint>
#include <string>

namespace cb {

/// Names one audio source's voice; each AudioSource has its own.
using AudioVoice = std::uint64_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// Starts `clip` on the voice from its beginning, replacing what the voice played.
  virtual void Play(AudioVoice voice, const std::string& clip, float volume, bool loop) = 0;
  /// Plays `clip` once more on the voice at `volume`, over what it plays: Play does not cut it
  /// short, Stop does. The listener volume applies; later SetVolume calls do not.
  virtual void PlayOneShot(AudioVoice voice, const std::string& clip, float volume) = 0;
  /// Silences the voice and its one-shots; nothing when it is not playing.
  virtual void Stop(AudioVoice voice) = 0;
  /// The voice's own volume, 0..1 (before the listener volume).
  virtual void SetVolume(AudioVoice voice, float volume) = 0;
  /// Whether the voice is still sounding (a clip that is not looping ends by itself).
  virtual bool IsPlaying(AudioVoice voice) const = 0;
  /// Seconds into the voice's clip (0 when not playing).
  virtual float Time(AudioVoice voice) const = 0;
  /// The global volume over every voice, 0..1.
  virtual void SetListenerVolume(float volume) = 0;
  /// The voice's pitch (1: as made; 0.5 an octave down and twice as long) and drive (0: clean;
  /// up to 1: pushed into a soft clip, richer in harmonics), from the next Play on and at once
  /// for a looping clip that plays. A backend that cannot shape sound ignores it.
  virtual void SetTone(AudioVoice voice, float pitch, float drive) { (void)voice, (void)pitch, (void)drive; }
  /// Pauses every voice where it is (true) and lets them go on from there (false).
  virtual void SetPaused(bool paused) = 0;

  /// The installed backend, or the process's silent one.
  static AudioBackend& Current();
  /// Makes `backend` the current one (nullptr: back to silent) and hands it the listener volume.
  /// The caller keeps ownership and uninstalls it before destroying it.
  static void Install(AudioBackend* backend);
};

}  // namespace cb

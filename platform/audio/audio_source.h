#pragma once
// A sound on an object: a clip by name, its volume and looping. With
// playOnAwake the clip starts whenever the source becomes enabled and active
// (so enabling a page's source plays its jingle); disabling, deactivating or
// destroying the source stops it. Play on a source that is not enabled and
// active does nothing.
#include <string>

#include "platform/audio/audio_backend.h"
#include "platform/core/component.h"

namespace cb {

class AudioSource final : public Component {
  CB_COMPONENT(AudioSource)
 public:
  AudioSource();

  /// Name of the clip resource; read when the source starts playing.
  std::string clip;
  bool loop = false;
  bool playOnAwake = true;

  float volume() const { return volume_; }
  /// Sets the source's volume (clamped to 0..1); a playing source changes at once.
  void SetVolume(float v);
  float pitch() const { return pitch_; }
  /// Sets the pitch (0.25..4; 1 as the clip was made) for the next Play, and at once for a
  /// looping clip that plays.
  void SetPitch(float p);
  float drive() const { return drive_; }
  /// How hard the sound is pushed into a soft clip (0..1): a rougher, brighter timbre.
  void SetDrive(float d);
  /// SetPitch and SetDrive in one: a looping voice that plays is re-voiced once, not twice (the
  /// motor's tone changes every frame).
  void SetTone(float pitch, float drive);

  /// Starts the clip from its beginning (again, if it was playing).
  void Play();
  /// Plays `clip` once at volume() times `volumeScale`, over what the source plays.
  /// Nothing on a source that is not enabled and active.
  void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1.f);
  /// Silences the source and its one-shots (nothing when it is not playing).
  void Stop();
  /// Whether its clip is still sounding.
  bool isPlaying() const;
  /// Seconds into the playing clip.
  float time() const;
  AudioVoice voice() const { return voice_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  float volume_ = 1.f;
  float pitch_ = 1.f;
  float drive_ = 0.f;
  AudioVoice voice_;
};

}  // namespace cb

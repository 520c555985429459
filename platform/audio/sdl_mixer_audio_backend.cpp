/*
 * Turns clip names into sound on SDL_mixer channels, with every clip held as 16-bit stereo in one
 * table that channels point into. A play finds the clip, claims a channel, writes its record and
 * volume, and only then starts the mixer. The voice keeps the channel's number, but channels are
 * reused, so later calls check through Sounding that it is still theirs. One-shots are known only
 * by their channel record. Looping clips with a tone are reshaped on the mixer's thread, which
 * shares only a LiveTone with the rest. The device and the mixer's state are global, so one
 * backend may exist at a time.
 */
#include "platform/audio/sdl_mixer_audio_backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/audio/audio_listener.h"
#include "platform/audio/clip_synth.h"
#include "platform/core/log.h"
#if CURBSIDE_LATE_SDL
#include "platform/late_load/late_sdl.h"
#endif

namespace cb {

namespace {
// FreeChannel doubles the channels when all are busy: 32, 64, 128, then 256, where growth ends.
constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;
// True from the moment the device opens until the destructor has closed it, so a second Open is
// refused in between.
bool g_open = false;

// On a Linux desktop sound goes to a sound server or straight to the cards in
// /dev/snd. With neither, asking SDL only makes the ALSA library print a page
// of complaints before it gives up.
bool NoLinuxSoundDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
  // The error_code form of exists does not throw; a path that cannot be looked at counts as
  // absent.
  std::error_code ec;
  if (std::filesystem::exists("/dev/snd", ec)) return false;
  if (const char* server = std::getenv("PULSE_SERVER"); server && *server) return false;
  // The sockets of PulseAudio and PipeWire sit in the user's runtime directory, so either one
  // means a server can take the sound.
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) {
    const std::filesystem::path dir(run);
    if (std::filesystem::exists(dir / "pulse" / "native", ec) || std::filesystem::exists(dir / "pipewire-0", ec))
      return false;
  }
  return true;
#else
  return false;
#endif
}

// SDL counts the starts of each subsystem, so this gives back one start and leaves audio running
// for another user of it.
void QuitAudio() {
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // The last SDL user out frees SDL's own state.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}
}  // namespace

// The cheap checks come first and the device last. A failure undoes what was started before it,
// and g_open is set only once the device is open, so the destructor's clean-up always has a
// matching start.
std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open(std::string& error) {
  if (g_open) {
    error = "the sound device is already open";
    return nullptr;
  }
  // A driver named in the environment skips the device check, which lets "dummy" work on a machine
  // with no sound card.
  const char* asked = SDL_getenv("SDL_AUDIODRIVER");
  if ((!asked || !*asked) && NoLinuxSoundDevice()) {
    error = "no sound device";
    return nullptr;
  }
#if CURBSIDE_LATE_SDL
  // Sound is the one part the game can do without: with no SDL_mixer installed it plays silently.
  if (std::string why; !late_sdl::MixerAvailable(why)) {
    error = "no sound library: " + why;
    return nullptr;
  }
#endif
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no sound device: ") + SDL_GetError();
    return nullptr;
  }
  // A fixed format: SDL converts for devices that want another, so the clips are made once.
  if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    error = std::string("no sound device: ") + Mix_GetError();
    QuitAudio();
    return nullptr;
  }
  g_open = true;
  std::unique_ptr<SdlMixerAudioBackend> b(new SdlMixerAudioBackend());
  const char* driver = SDL_GetCurrentAudioDriver();
  b->driver_ = driver ? driver : "";
  // Sized by the count the mixer reports, not the count asked for, so an index into channels_ is
  // always a real mixer channel.
  b->channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)));
  b->listener_ = AudioListener::volume;
  for (const std::string& name : ClipSynth::Names()) b->AddClip(name, ClipSynth::Make(name, kSampleRate));
  return b;
}

// The order matters: halting makes the mixer drop its effects and stop reading samples before the
// chunks are freed, and the chunks go before the device closes. The sample buffers and LiveTones
// are members, so they outlive this body.
SdlMixerAudioBackend::~SdlMixerAudioBackend() {
  Mix_HaltChannel(-1);
  for (auto& [name, clip] : clips_) Mix_FreeChunk(clip.chunk);
  Mix_CloseAudio();
  g_open = false;
  QuitAudio();
}

void SdlMixerAudioBackend::AddClip(const std::string& name, const std::vector<float>& mono) {
  // A map never moves its entries, so the ClipData pointers held by channels and LiveTones stay
  // good while other clips are added.
  ClipData& c = clips_[name];
  if (c.chunk) {
    // Channels playing the old samples must stop before the resize below, which can move the
    // buffer under the mixer.
    for (std::size_t ch = 0; ch < channels_.size(); ++ch)
      if (channels_[ch].clip == &c) Mix_HaltChannel(static_cast<int>(ch));
    Mix_FreeChunk(c.chunk);
    c.chunk = nullptr;
  }
  // A frame is two 16-bit samples, 4 bytes: 22050 mono samples become 88200 bytes and 0.5 seconds.
  // An empty clip still gets one silent frame, with a length of 0.
  c.pcm.resize(std::max<std::size_t>(mono.size(), 1) * 4);
  auto* out = reinterpret_cast<Sint16*>(c.pcm.data());
  for (std::size_t i = 0; i < mono.size(); ++i) {
    // Clamping comes first because a sample such as 1.2 would scale past what 16 bits hold; 0.5
    // becomes 16384.
    const auto v = static_cast<Sint16>(std::lround(std::clamp(mono[i], -1.f, 1.f) * 32767.f));
    out[2 * i] = out[2 * i + 1] = v;
  }
  if (mono.empty()) out[0] = out[1] = 0;
  // The chunk points at these bytes without copying them, so pcm must not be resized while the
  // chunk is in use.
  c.chunk = Mix_QuickLoad_RAW(c.pcm.data(), static_cast<Uint32>(c.pcm.size()));
  c.seconds = static_cast<float>(mono.size()) / static_cast<float>(kSampleRate);
}

float SdlMixerAudioBackend::ClipLength(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? 0.f : it->second.seconds;
}

// Reports each unknown name once, however often it is asked for, so a clip played every frame
// cannot flood the log.
const SdlMixerAudioBackend::ClipData* SdlMixerAudioBackend::Find(const std::string& clip) {
  auto it = clips_.find(clip);
  if (it != clips_.end() && it->second.chunk) return &it->second;
  if (std::find(unknownReported_.begin(), unknownReported_.end(), clip) == unknownReported_.end()) {
    unknownReported_.push_back(clip);
    log::Error("audio: no clip " + clip);
  }
  return nullptr;
}

// The range test must come first: Mix_Playing(-1) counts every playing channel instead of asking
// about one. A paused channel still counts as sounding.
bool SdlMixerAudioBackend::Sounding(int channel, AudioVoice voice) const {
  return channel >= 0 && static_cast<std::size_t>(channel) < channels_.size() &&
         channels_[static_cast<std::size_t>(channel)].voice == voice && Mix_Playing(channel) != 0;
}

// Takes the first channel that is unclaimed or has finished, and clears its record, which lets go
// of any LiveTone left there.
int SdlMixerAudioBackend::FreeChannel() {
  for (std::size_t ch = 0; ch < channels_.size(); ++ch)
    if (channels_[ch].voice == 0 || Mix_Playing(static_cast<int>(ch)) == 0) {
      channels_[ch] = Channel{};
      return static_cast<int>(ch);
    }
  if (channels_.size() >= kMostChannels) return -1;
  const std::size_t before = channels_.size();
  // The first new channel has the old count as its index: going from 32 to 64 returns 32. If the
  // mixer grants no more, the caller gets -1 and drops the sound.
  channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(before * 2))));
  return channels_.size() > before ? static_cast<int>(before) : -1;
}

void SdlMixerAudioBackend::ApplyVolume(int channel) {
  const Channel& c = channels_[static_cast<std::size_t>(channel)];
  // With volume 0.5, listener 0.5 and the mixer's full volume of 128, the channel is set to 32.
  Mix_Volume(channel, static_cast<int>(std::lround(c.volume * listener_ * MIX_MAX_VOLUME)));
}

// A soft clip whose output still spans -1..1: more drive, more upper harmonics.
static float Shape(float x, float drive) {
  if (drive <= 0.f) return x;
  // Dividing by tanh(k) keeps 1 at 1. A drive of 0.2 gives k = 2 and lifts 0.5 to about 0.79,
  // while a drive of 1 gives k = 6.
  const float k = 1.f + 5.f * drive;
  return std::tanh(k * x) / std::tanh(k);
}

// Runs on the mixer's thread and overwrites the buffer with samples read from the clip at its own
// position. The mixer's own looping only keeps the channel alive, and the channel's volume is
// applied to what is written here.
void SdlMixerAudioBackend::ShapeLive(int, void* stream, int bytes, void* tone) {
  auto* live = static_cast<LiveTone*>(tone);
  const auto* in = reinterpret_cast<const Sint16*>(live->clip->pcm.data());
  const std::size_t frames = live->clip->pcm.size() / 4;
  auto* out = static_cast<Sint16*>(stream);
  const int n = bytes / 4;
  // Read once a buffer, so one buffer has one tone. Relaxed order is enough because neither value
  // guards other data.
  const double step = live->pitch.load(std::memory_order_relaxed);
  const float drive = live->drive.load(std::memory_order_relaxed);
  if (frames < 2) return;
  double phase = live->phase;
  for (int i = 0; i < n; ++i) {
    const auto at = static_cast<std::size_t>(phase);
    const float share = static_cast<float>(phase - static_cast<double>(at));
    // At phase 2.25 the result is three quarters of frame 2 and one quarter of frame 3. The modulo
    // blends the last frame into the first, so the loop joins smoothly.
    const float a = in[2 * at] / 32768.f, b = in[2 * ((at + 1) % frames)] / 32768.f;
    const float y = Shape(a + (b - a) * share, drive);
    out[2 * i] = out[2 * i + 1] = static_cast<Sint16>(std::lround(std::clamp(y, -1.f, 1.f) * 32767.f));
    phase += step;
    // Subtracting keeps the fraction, where a reset to 0 would shift the wave. Once is enough as
    // long as a step is no longer than the clip.
    if (phase >= static_cast<double>(frames)) phase -= static_cast<double>(frames);
  }
  live->phase = phase;
}

void SdlMixerAudioBackend::StartLive(int channel, float pitch, float drive) {
  Channel& c = channels_[static_cast<std::size_t>(channel)];
  // A channel already being shaped only gets new numbers: its phase runs on, so the pitch glides
  // without a restart.
  if (c.live) {
    c.live->pitch.store(pitch);
    c.live->drive.store(drive);
    return;
  }
  auto live = std::make_shared<LiveTone>();
  live->clip = c.clip;
  live->pitch.store(pitch);
  live->drive.store(drive);
  // The mixer gets a bare pointer, so the channel's record must keep the LiveTone alive until the
  // effect is gone. If registering fails, the loop plays on unshaped.
  if (Mix_RegisterEffect(channel, &SdlMixerAudioBackend::ShapeLive, nullptr, live.get()) != 0) c.live = std::move(live);
}

const SdlMixerAudioBackend::ClipData* SdlMixerAudioBackend::Pitched(const std::string& clip, const ClipData& data,
                                                                    float pitch) {
  // Steps of a twentieth: near enough for the ear, few enough to keep.
  const long step = std::lround(pitch * 20.f);
  if (step == 20) return &data;
  const std::string name = clip + "@" + std::to_string(step);
  if (auto it = clips_.find(name); it != clips_.end()) return &it->second;
  const double ratio = static_cast<double>(step) / 20.0;
  const auto* in = reinterpret_cast<const Sint16*>(data.pcm.data());
  const std::size_t frames = data.pcm.size() / 4;
  std::vector<float> mono(static_cast<std::size_t>(static_cast<double>(frames) / ratio));
  for (std::size_t i = 0; i < mono.size(); ++i) {
    const double at = static_cast<double>(i) * ratio;
    const auto j = static_cast<std::size_t>(at);
    const float share = static_cast<float>(at - static_cast<double>(j));
    // Past the end the last frame is held, not wrapped to the first, because these copies are
    // played once.
    const float a = in[2 * std::min(j, frames - 1)] / 32768.f, b = in[2 * std::min(j + 1, frames - 1)] / 32768.f;
    mono[i] = a + (b - a) * share;
  }
  AddClip(name, mono);
  return &clips_[name];
}

// The tone is stored even while the voice is silent, and the next Play picks it up. Only a loop
// can change while it sounds.
void SdlMixerAudioBackend::SetTone(AudioVoice voice, float pitch, float drive) {
  VoiceState& v = voices_[voice];
  v.pitch = pitch;
  v.drive = drive;
  if (Sounding(v.channel, voice) && v.loop) StartLive(v.channel, pitch, drive);
}

void SdlMixerAudioBackend::Play(AudioVoice voice, const std::string& clip, float volume, bool loop) {
  VoiceState& v = voices_[voice];
  // The number may now belong to one of this voice's own one-shots, which took the channel after
  // the clip ended; that one plays on.
  if (Sounding(v.channel, voice) && !channels_[static_cast<std::size_t>(v.channel)].oneShot) Mix_HaltChannel(v.channel);
  // Cleared before the lookup, so an unknown clip or a lack of channels leaves the voice silent.
  v.channel = -1;
  v.volume = volume;
  v.loop = loop;
  const ClipData* data = Find(clip);
  if (!data) return;
  // Played once: a copy at the pitch, shaped as it is made.
  if (!loop && v.pitch != 1.f) data = Pitched(clip, *data, v.pitch);
  const int ch = FreeChannel();
  if (ch < 0) return;
  channels_[static_cast<std::size_t>(ch)] = Channel{voice, data, false, volume, nullptr};
  // Set before the start, or the first buffer could sound at the volume of the channel's previous
  // clip.
  ApplyVolume(ch);
  if (Mix_PlayChannel(ch, data->chunk, loop ? -1 : 0) < 0) {
    channels_[static_cast<std::size_t>(ch)] = Channel{};
    return;
  }
  v.channel = ch;
  v.started = std::chrono::steady_clock::now();
  // The mixer drops a channel's effects when its sound ends, so each play that needs shaping
  // registers anew.
  if (loop && (v.pitch != 1.f || v.drive != 0.f)) StartLive(ch, v.pitch, v.drive);
}

// Writes no VoiceState, so the voice's main clip keeps its channel and its timing.
void SdlMixerAudioBackend::PlayOneShot(AudioVoice voice, const std::string& clip, float volume) {
  const ClipData* data = Find(clip);
  if (!data) return;
  const int ch = FreeChannel();
  if (ch < 0) return;
  channels_[static_cast<std::size_t>(ch)] = Channel{voice, data, true, volume, nullptr};
  ApplyVolume(ch);
  if (Mix_PlayChannel(ch, data->chunk, 0) < 0) channels_[static_cast<std::size_t>(ch)] = Channel{};
}

void SdlMixerAudioBackend::Stop(AudioVoice voice) {
  for (std::size_t ch = 0; ch < channels_.size(); ++ch)
    if (channels_[ch].voice == voice) {
      // Halt before clearing: the mixer must have dropped its effect before the record frees the
      // LiveTone that effect reads.
      Mix_HaltChannel(static_cast<int>(ch));
      channels_[ch] = Channel{};
    }
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.channel = -1;
}

void SdlMixerAudioBackend::SetVolume(AudioVoice voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.volume = volume;
  const int ch = it->second.channel;
  if (!Sounding(ch, voice)) return;
  channels_[static_cast<std::size_t>(ch)].volume = volume;
  ApplyVolume(ch);
}

bool SdlMixerAudioBackend::IsPlaying(AudioVoice voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && Sounding(it->second.channel, voice);
}

void SdlMixerAudioBackend::SetPaused(bool paused) {
  // A repeated pause must not overwrite pausedAt_. Started at 10 s, paused at 12 and resumed at
  // 15, a clip's start moves to 13, so Time gives 2.
  if (paused == paused_) return;
  paused_ = paused;
  const auto now = std::chrono::steady_clock::now();
  if (paused) {
    pausedAt_ = now;
    Mix_Pause(-1);
    return;
  }
  // The clips went on from where they stood: their start moves on by the pause.
  for (auto& [voice, v] : voices_) v.started += now - pausedAt_;
  Mix_Resume(-1);
}

float SdlMixerAudioBackend::Time(AudioVoice voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !Sounding(it->second.channel, voice)) return 0.f;
  const float t = std::chrono::duration<float>(std::chrono::steady_clock::now() - it->second.started).count();
  // Taken from the channel's clip, which for a pitched play is the resampled copy with its own
  // length.
  const float len = channels_[static_cast<std::size_t>(it->second.channel)].clip->seconds;
  if (len <= 0.f) return 0.f;
  // Five seconds into a two-second loop this gives 1; a clip played once stops at its length.
  return it->second.loop ? std::fmod(t, len) : std::min(t, len);
}

void SdlMixerAudioBackend::SetListenerVolume(float volume) {
  listener_ = std::clamp(volume, 0.f, 1.f);
  for (std::size_t ch = 0; ch < channels_.size(); ++ch)
    if (channels_[ch].voice != 0) ApplyVolume(static_cast<int>(ch));
}

float SdlMixerAudioBackend::MixerVolume(AudioVoice voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !Sounding(it->second.channel, voice)) return 0.f;
  // A volume of -1 asks the mixer for the current value and changes nothing.
  return static_cast<float>(Mix_Volume(it->second.channel, -1)) / MIX_MAX_VOLUME;
}

}  // namespace cb

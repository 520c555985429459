/*
 * Plays sources through the real SDL mixer on a driver that needs no sound hardware, and checks
 * the synthesised clips sample by sample without any device. The fixture opens and installs the
 * backend; its tests then make sources on the engine and compare their state with the mixer volume
 * of their voice. Mixing goes on in real time outside the engine's frames, so a test waits with
 * SDL_Delay where blocks have to be mixed. When no device opens, the fixture's tests are skipped.
 */
#include "platform/audio/sdl_mixer_audio_backend.h"

#include <gtest/gtest.h>
#include <SDL2/SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_synth.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace cb {
namespace {

// The mixer on SDL's dummy driver: everything is mixed, nothing is heard.
class SdlMixerAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::SetEcho(false);
    // SDL reads this variable when audio is initialised, so it has to be set before Open; the 1
    // replaces a value already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string why;
    backend = SdlMixerAudioBackend::Open(why);
    if (!backend) {
      std::printf("no SDL audio here: %s\n", why.c_str());
      // A skip in SetUp leaves out the test body but still runs TearDown, which therefore meets a
      // null backend.
      GTEST_SKIP() << "no SDL audio here: " << why;
    }
    AudioBackend::Install(backend.get());
  }
  void TearDown() override {
    AudioListener::volume = 1.f;
    AudioBackend::Install(nullptr);
    engine.reset();  // sources stop before the device closes
    backend.reset();
    log::SetEcho(true);
  }
  AudioSource* Source(const char* clip, bool loop) {
    GameObject* g = engine->CreateObject(clip);
    g->SetActive(false);
    auto* s = g->AddComponent<AudioSource>();
    s->clip = clip;
    s->loop = loop;
    g->SetActive(true);  // plays on awake
    return s;
  }
  // Held by pointer so that TearDown can end it before the backend; plain members are destroyed in
  // reverse order, which would take the backend first.
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  std::unique_ptr<SdlMixerAudioBackend> backend;
};

TEST_F(SdlMixerAudioBackendTest, SourcesPlayLoopAndFollowTheListenerVolume) {
  EXPECT_EQ(backend->driver(), "dummy");
  for (const std::string& name : ClipSynth::Names()) EXPECT_GT(backend->ClipLength(name), 0.f) << name;

  AudioSource* hum = Source("EngineHum", true);
  EXPECT_TRUE(hum->isPlaying());
  EXPECT_FLOAT_EQ(backend->MixerVolume(hum->voice()), 1.f);
  hum->SetVolume(0.5f);  // the motor sound follows the accelerator
  // SDL_mixer keeps a volume as a whole number from 0 to 128, hence the tolerance of one step.
  EXPECT_NEAR(backend->MixerVolume(hum->voice()), 0.5f, 1.f / 128);
  AudioListener::volume = 0.5f;
  // Source and listener volumes multiply: 0.5 * 0.5 = 0.25.
  EXPECT_NEAR(backend->MixerVolume(hum->voice()), 0.25f, 1.f / 128);
  AudioListener::volume = 0.f;  // the sound switch off: still playing, silent
  EXPECT_TRUE(hum->isPlaying());
  EXPECT_EQ(backend->MixerVolume(hum->voice()), 0.f);
  AudioListener::volume = 1.f;

  hum->PlayOneShot("BrakeSqueal");  // over the hum, which goes on
  EXPECT_TRUE(hum->isPlaying());
  AudioSource* beep = Source("BeapSound", false);
  EXPECT_TRUE(beep->isPlaying());
  beep->Play();  // again from the start, on its own voice
  EXPECT_TRUE(beep->isPlaying());
  hum->Stop();
  EXPECT_FALSE(hum->isPlaying());
  EXPECT_TRUE(beep->isPlaying());
  beep->gameObject().SetActive(false);  // a hidden source is silent
  EXPECT_FALSE(beep->isPlaying());

  log::Clear();
  AudioSource* unknown = Source("NoSuchClip", false);
  EXPECT_FALSE(unknown->isPlaying());
  ASSERT_FALSE(log::History().empty());
  EXPECT_EQ(log::History().back().text, "audio: no clip NoSuchClip");
}

TEST_F(SdlMixerAudioBackendTest, ALowerPitchPlaysLongerAndALoopTakesItsToneWhilePlaying) {
  GameObject* g = engine->CreateObject("Crash");
  auto* crash = g->AddComponent<AudioSource>();
  crash->playOnAwake = false;
  crash->clip = "ExplodeSound";
  crash->SetPitch(0.5f);  // an octave down, for the next play
  crash->Play();
  EXPECT_TRUE(crash->isPlaying());
  // Half the pitch takes twice the time; the slowed copy can be measured because it has a clip
  // name of its own.
  EXPECT_NEAR(backend->ClipLength("ExplodeSound@10"), 2.f * backend->ClipLength("ExplodeSound"), 1e-3f);
  crash->SetPitch(0.5f);
  crash->Play();  // the copy is made once
  EXPECT_TRUE(crash->isPlaying());

  AudioSource* hum = Source("EngineHum", true);
  for (float p : {0.8f, 1.6f, 3.f}) {
    hum->SetPitch(p);
    // Drive rises with pitch here, from about 0.27 to 1.
    hum->SetDrive(p / 3.f);
    SDL_Delay(30);  // the mixer thread shapes a few blocks
    EXPECT_TRUE(hum->isPlaying());
  }
  EXPECT_FLOAT_EQ(hum->pitch(), 3.f);
  hum->SetPitch(9.f);
  EXPECT_FLOAT_EQ(hum->pitch(), 4.f);
  hum->SetTone(0.1f, 2.f);  // both at once, each held to its range
  EXPECT_FLOAT_EQ(hum->pitch(), 0.25f);
  EXPECT_FLOAT_EQ(hum->drive(), 1.f);
  SDL_Delay(30);
  EXPECT_TRUE(hum->isPlaying());
  hum->Stop();
  EXPECT_FALSE(hum->isPlaying());
}

TEST(ClipSynthTest, ClipsStayInRangeAndLoopsJoinWithoutAClick) {
  for (const std::string& name : ClipSynth::Names()) {
    const std::vector<float> s = ClipSynth::Make(name, 44100);
    ASSERT_FALSE(s.empty()) << name;
    float peak = 0.f;
    for (float v : s) peak = std::max(peak, std::abs(v));
    EXPECT_LE(peak, 0.75f) << name << " is too loud";
    EXPECT_GT(peak, 0.1f) << name << " is nearly silent";
    // A loop plays its first sample right after its last, so a jump between the two would be heard
    // as a click; a one-shot only has to end near zero.
    const float join = std::abs(s.front() - s.back());
    if (ClipSynth::MadeToLoop(name)) {
      EXPECT_LT(join, 0.05f) << name << " clicks where it loops";
    } else {
      EXPECT_LT(std::abs(s.back()), 0.02f) << name << " ends abruptly";
    }
  }
  EXPECT_TRUE(ClipSynth::Make("Nothing", 44100).empty());
}

}  // namespace
}  // namespace cb

/*
 * Checks how AudioSource drives the installed AudioBackend, using a silent backend that keeps
 * voices and clip times without a device. The fixture installs the backend before a test makes its
 * sources; the tests then move time with engine frames and read both sides: the source's own
 * state, and the backend's voices, pause flag and listener volume. The installed backend and
 * AudioListener::volume are shared by the whole process, so TearDown puts both back for the next
 * test.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_hold.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/core/engine.h"

namespace cb {
namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioBackend::Install(&backend);
    // The one-shot test relies on this clip ending at 0.5 s; no other clip is given a length here.
    backend.SetClipLength("BeapSound", 0.5f);
  }
  void TearDown() override {
    AudioListener::volume = 1.f;
    AudioBackend::Install(nullptr);
  }
  AudioSource* Source(const char* clip, bool playOnAwake, GameObject* parent = nullptr) {
    GameObject* g = engine.CreateObject(clip, parent);
    g->SetActive(false);  // as scenes are built: fields first, then the object wakes
    auto* s = g->AddComponent<AudioSource>();
    s->clip = clip;
    s->playOnAwake = playOnAwake;
    return s;
  }
  Engine engine;
  SilentAudioBackend backend;
};

TEST_F(AudioSourceTest, PlayOnAwakeStartsWithEveryEnableAndDisablingStops) {
  AudioSource* jingle = Source("LevelFailed", true);
  // Disabled before its object first wakes, so playOnAwake alone must not start it.
  jingle->SetEnabled(false);
  jingle->gameObject().SetActive(true);
  EXPECT_FALSE(jingle->isPlaying());
  jingle->SetEnabled(true);  // the level-failed page enables its jingle
  EXPECT_TRUE(jingle->isPlaying());
  engine.RunFor(1.0);
  EXPECT_NEAR(jingle->time(), 1.f, 1e-4f);
  jingle->SetEnabled(false);
  EXPECT_FALSE(jingle->isPlaying());
  jingle->SetEnabled(true);
  EXPECT_EQ(jingle->time(), 0.f);  // from the start again
  // Destroying waits for the end of a frame, so the backend can be asked about leftover voices
  // only after one has run.
  engine.Destroy(&jingle->gameObject());
  engine.RunFrames(1);
  EXPECT_TRUE(backend.PlayingClips().empty());
}

TEST_F(AudioSourceTest, OneShotsEndByThemselvesLoopsDoNotAndPlayNeedsAnActiveSource) {
  AudioSource* beep = Source("BeapSound", false);
  AudioSource* motor = Source("Motor", false);
  motor->loop = true;
  beep->Play();
  EXPECT_FALSE(beep->isPlaying());  // object still inactive
  beep->gameObject().SetActive(true);
  motor->gameObject().SetActive(true);
  EXPECT_FALSE(beep->isPlaying());  // not on awake
  beep->Play();
  motor->Play();
  engine.SetTimeScale(0.f);  // sound runs on while the game is paused
  // 0.5 s is the whole length of BeapSound, so the one-shot has ended while the looping motor goes
  // on.
  engine.RunFor(0.5);
  EXPECT_FALSE(beep->isPlaying());
  EXPECT_TRUE(motor->isPlaying());
  EXPECT_EQ(backend.PlayingClips(), (std::vector<std::string>{"Motor"}));
  motor->Stop();
  EXPECT_FALSE(motor->isPlaying());
}

TEST_F(AudioSourceTest, AHeldGamePausesItsSoundsWhereTheyStand) {
  AudioHold hold(engine);
  AudioSource* motor = Source("Motor", false);
  motor->loop = true;
  motor->gameObject().SetActive(true);
  motor->Play();
  engine.RunFor(1.0);
  engine.SetHeld(HoldReason::FullScreenAd, true);
  EXPECT_TRUE(backend.paused());
  engine.RunFor(3.0);
  EXPECT_NEAR(motor->time(), 1.f, 1e-4f) << "the clip stands where the hold found it";
  EXPECT_TRUE(motor->isPlaying());
  engine.SetHeld(HoldReason::FullScreenAd, false);
  EXPECT_FALSE(backend.paused());
  engine.RunFrames(1);  // the first frame after a hold carries no time
  // 1 s before the hold plus 0.5 s after it gives 1.5; the 3 s held do not count.
  engine.RunFor(0.5);
  EXPECT_NEAR(motor->time(), 1.5f, 1e-4f) << "and goes on from there";
}

TEST_F(AudioSourceTest, VolumesReachTheBackendAtOnce) {
  AudioSource* motor = Source("Motor", true);
  motor->loop = true;
  motor->gameObject().SetActive(true);
  motor->SetVolume(0.3f);
  ASSERT_NE(backend.Voice(motor->voice()), nullptr);
  EXPECT_FLOAT_EQ(backend.Voice(motor->voice())->volume, 0.3f);
  motor->SetVolume(1.7f);
  EXPECT_EQ(motor->volume(), 1.f);

  AudioListener::volume = 0;  // pause silences everything
  EXPECT_EQ(backend.listenerVolume(), 0.f);
  EXPECT_EQ(static_cast<float>(AudioListener::volume), 0.f);
  AudioListener::volume = 1;
  EXPECT_EQ(backend.listenerVolume(), 1.f);
  // The field is static, so it is read through the class with a null object, and the value comes
  // back as a double.
  const Field* f = AudioListener::StaticClass().FindField("volume");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(*f->get(nullptr).As<double>(), 1.0);
}

}  // namespace
}  // namespace cb

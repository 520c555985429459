// The sound and music switches, the slider volume and the animator controller.
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/store.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "ui/controller.h"
#include "ui/music_on_off.h"
#include "ui/sound_base_on_slider.h"
#include "ui/sound_on_off.h"

namespace curbside {

namespace {

// Gives each test an empty in-memory store and a cleared log, so stored flags and logged lines
// come from that test alone.
class SwitchesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cb::log::SetEcho(false);
    cb::log::Clear();
    cb::store::SetCurrent(cb::Store::OpenInMemory());
    // Neither of the values the switches set, so a later 1 or 0 shows that a switch wrote it.
    cb::AudioListener::volume = 0.5f;
  }
  void TearDown() override {
    cb::store::SetCurrent(nullptr);
    cb::log::SetEcho(true);
  }
  // A switch on an image, created the way a scene creates it.
  template <class T>
  T* Make(cb::Image*& img) {
    // The image is added before the switch, inside one build. Tests read the sprite and the store
    // right after this returns without running a frame, so the switch must have done its start-up
    // work by EndBuild.
    engine.BeginBuild();
    cb::GameObject* obj = engine.CreateObject("Switch");
    img = obj->AddComponent<cb::Image>();
    T* s = obj->AddComponent<T>();
    engine.EndBuild();
    return s;
  }
  // Counts lines whose whole text equals `text`; a line that merely contains it is not counted.
  int LogCount(const std::string& text) const {
    int n = 0;
    for (const auto& l : cb::log::History()) n += l.text == text;
    return n;
  }
  cb::Store& store() { return cb::store::Current(); }

  cb::Engine engine;
};

// With no one-time flag stored, each switch writes "On" and sets its flag to 1. Later switches
// find the flag and keep whatever is stored, which the second half checks with "Off".
TEST_F(SwitchesTest, TheFirstRunTurnsSoundAndMusicOnOnce) {
  cb::Image* soundImg = nullptr;
  cb::Image* musicImg = nullptr;
  Make<SoundOnOff>(soundImg);
  Make<MusicOnOff>(musicImg);
  EXPECT_EQ(store().GetString("Sound"), "On");
  EXPECT_EQ(store().GetString("Music"), "On");
  EXPECT_EQ(store().GetInt("OneTimeSoundCheck"), 1);
  EXPECT_EQ(store().GetInt("OneTimeMusicCheck"), 1);
  EXPECT_EQ(static_cast<float>(cb::AudioListener::volume), 1.f);
  EXPECT_EQ(soundImg->sprite, "sound_on");
  EXPECT_EQ(musicImg->sprite, "music_on");
  EXPECT_EQ(LogCount("MusicOn"), 1);

  // After that a stored "Off" survives the next switches.
  store().SetString("Sound", "Off");
  store().SetString("Music", "Off");
  // These calls create new objects and repoint both image pointers, so the sprite check below
  // reads the new switch.
  Make<SoundOnOff>(soundImg);
  Make<MusicOnOff>(musicImg);
  EXPECT_EQ(store().GetString("Sound"), "Off");
  EXPECT_EQ(store().GetString("Music"), "Off");
  EXPECT_EQ(static_cast<float>(cb::AudioListener::volume), 0.f);
  EXPECT_EQ(musicImg->sprite, "music_off");
  // Still 1 from the first music switch: the second one found "Off" and did not log it again.
  EXPECT_EQ(LogCount("MusicOn"), 1);
}

TEST_F(SwitchesTest, AnythingButOnIsOffAndPressingTurnsItOn) {
  // Setting the flag first keeps the first-run default from overwriting the stored value, so the
  // switch has to interpret that value itself.
  store().SetInt("OneTimeSoundCheck", 1);
  store().SetString("Sound", "");
  cb::Image* img = nullptr;
  SoundOnOff* s = Make<SoundOnOff>(img);
  EXPECT_EQ(img->sprite, "sound_off");
  EXPECT_EQ(static_cast<float>(cb::AudioListener::volume), 0.f);
  s->SwitchSound();
  EXPECT_EQ(store().GetString("Sound"), "On");
  EXPECT_EQ(img->sprite, "sound_on");
  EXPECT_EQ(static_cast<float>(cb::AudioListener::volume), 1.f);
  s->SwitchSound();
  EXPECT_EQ(store().GetString("Sound"), "Off");
  EXPECT_EQ(static_cast<float>(cb::AudioListener::volume), 0.f);
}

// The engine holds the switch and no menu object. Switching must still update the store and the
// sprite, and must not log an error about what is absent.
TEST_F(SwitchesTest, MusicSwitchedWithoutAMenuChangesOnlyTheStoreAndTheSprite) {
  store().SetInt("OneTimeMusicCheck", 1);
  store().SetString("Music", "On");
  cb::Image* img = nullptr;
  MusicOnOff* m = Make<MusicOnOff>(img);
  m->SwitchMusic();
  EXPECT_EQ(store().GetString("Music"), "Off");
  EXPECT_EQ(img->sprite, "music_off");
  m->SwitchMusic();
  EXPECT_EQ(store().GetString("Music"), "On");
  EXPECT_EQ(img->sprite, "music_on");
  for (const auto& l : cb::log::History()) EXPECT_NE(l.level, cb::log::Level::Error) << l.text;
}

TEST_F(SwitchesTest, TheSliderSetsTheVolumeAsAFractionOfItsMaximum) {
  cb::GameObject* obj = engine.CreateObject("Engine sound");
  auto* source = obj->AddComponent<cb::AudioSource>();
  auto* slider = obj->AddComponent<cb::Slider>();
  slider->maxValue = 4.f;
  auto* s = obj->AddComponent<SoundBaseOnSlider>();
  s->speedSlider = slider;
  // Lets the new components start before the volume is first changed.
  engine.RunFrames(1);
  // The volume is value / maxValue: 2 / 4 gives 0.5. The first pair names the type, and the braced
  // ones after it take the same type.
  for (auto [value, volume] : {std::pair{4.f, 1.f}, {2.f, 0.5f}, {0.f, 0.f}}) {
    // Sets the value without firing the slider's change callback, so the volume comes from the
    // explicit call below.
    slider->SetValueWithoutNotify(value);
    s->ChangeOfVolue();
    EXPECT_FLOAT_EQ(source->volume(), volume) << value;
  }
}

// The messages are matched to methods by name at run time, so renaming one in Controller would
// still compile and fail here.
TEST_F(SwitchesTest, TheControllerSetsTheAnimatorIndexFromBroadcastMessages) {
  cb::GameObject* obj = engine.CreateObject("Gate");
  auto* anim = obj->AddComponent<cb::Animator>();
  obj->AddComponent<Controller>();
  engine.RunFrames(1);
  obj->BroadcastMessage("AnimateIn");
  EXPECT_EQ(anim->GetInteger("Index"), 1);
  obj->BroadcastMessage("AnimateOut");
  EXPECT_EQ(anim->GetInteger("Index"), 0);
}

}  // namespace

}  // namespace curbside

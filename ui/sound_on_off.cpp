/*
 * Keeps the stored setting, the global listener volume and the button's sprite in step. Awake
 * brings volume and sprite in line with the store, and SwitchSound reads the store to decide which
 * way to flip all three.
 */
#include "ui/sound_on_off.h"

#include "platform/audio/audio_listener.h"
#include "platform/core/class_builder.h"
#include "platform/store/store.h"
#include "platform/ui/image.h"

namespace curbside {

CB_DEFINE_CLASS(SoundOnOff, cb::Component)
void SoundOnOff::Describe(cb::ClassBuilder<SoundOnOff>& c) {
  c.op("SwitchSound", &SoundOnOff::SwitchSound)
      .field("onTexture", &SoundOnOff::onTexture)
      .field("OffTexture", &SoundOnOff::OffTexture);
}

void SoundOnOff::Awake() {
  cb::Store& store = cb::store::Current();
  // The flag is stored with the setting, so a later "Off" is not overwritten by the default.
  if (store.GetInt("OneTimeSoundCheck", 0) == 0) {
    store.SetString("Sound", "On");
    store.SetInt("OneTimeSoundCheck", 1);
    cb::AudioListener::volume = 1.f;
  }
  if (store.GetString("Sound") != "On") {
    cb::AudioListener::volume = 0.f;
    Show(OffTexture);
  } else {
    cb::AudioListener::volume = 1.f;
    Show(onTexture);
  }
}

void SoundOnOff::SwitchSound() {
  cb::Store& store = cb::store::Current();
  if (store.GetString("Sound") != "On") {
    Show(onTexture);
    store.SetString("Sound", "On");
    cb::AudioListener::volume = 1.f;
  } else {
    cb::AudioListener::volume = 0.f;
    Show(OffTexture);
    store.SetString("Sound", "Off");
  }
}

void SoundOnOff::Show(const std::string& sprite) {
  // Without an image on the object the setting still changes; only the picture is skipped.
  if (auto* img = gameObject().GetComponent<cb::Image>()) img->sprite = sprite;
}

}  // namespace curbside

/*
 * Keeps the stored "Music" setting, the button's picture and the playing music in agreement. Awake
 * and SwitchMusic store first and then call ShowState, since the picture and the host both follow
 * the stored value.
 */
#include "ui/music_on_off.h"

#include "platform/core/class_builder.h"
#include "platform/core/log.h"
#include "platform/store/store.h"
#include "platform/ui/image.h"
#include "ui/music_host.h"

namespace curbside {

CB_DEFINE_CLASS(MusicOnOff, cb::Component)
void MusicOnOff::Describe(cb::ClassBuilder<MusicOnOff>& c) {
  c.op("SwitchMusic", &MusicOnOff::SwitchMusic)
      .field("onTexture", &MusicOnOff::onTexture)
      .field("OffTexture", &MusicOnOff::OffTexture);
}

void MusicOnOff::Awake() {
  cb::Store& store = cb::store::Current();
  // Holds on the first run only: music starts as on, and the mark stored here keeps later runs
  // from overwriting the player's choice.
  if (store.GetInt("OneTimeMusicCheck", 0) == 0) {
    cb::log::Info("MusicOn");
    store.SetString("Music", "On");
    store.SetInt("OneTimeMusicCheck", 1);
  }
  ShowState();
}

void MusicOnOff::SwitchMusic() {
  cb::Store& store = cb::store::Current();
  // Anything but "On" counts as off, so a press then turns the music on.
  if (store.GetString("Music") != "On") {
    Show(onTexture);
    store.SetString("Music", "On");
  } else {
    Show(OffTexture);
    store.SetString("Music", "Off");
  }
  ShowState();
}

void MusicOnOff::ShowState() {
  Show(cb::store::Current().GetString("Music") != "On" ? OffTexture : onTexture);
  // The menu sits above the switches, so it is reached through the interface it connects.
  if (MusicHost* host = MusicHost::current.Get()) host->FollowMusicSetting();
}

void MusicOnOff::Show(const std::string& sprite) {
  if (auto* img = gameObject().GetComponent<cb::Image>()) img->sprite = sprite;
}

}  // namespace curbside

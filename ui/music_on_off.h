#pragma once
// The music switch: an image button showing whether the background music is
// on ("Music", "On" or "Off"; anything but "On" is off). The first switch ever
// created turns music on ("OneTimeMusicCheck"). Where a menu is alive it is
// asked to apply the setting; elsewhere only the store and the sprite change.
#include <string>

#include "platform/core/component.h"

namespace curbside {

class MusicOnOff : public cb::Component {
  CB_COMPONENT(MusicOnOff)
 public:
  std::string onTexture = "music_on";
  std::string OffTexture = "music_off";

  /// First-run default (logs "MusicOn"), then shows the stored state.
  void Awake() override;
  /// Flips the stored setting and shows it.
  void SwitchMusic();

 private:
  void ShowState();
  void Show(const std::string& sprite);
};

}  // namespace curbside

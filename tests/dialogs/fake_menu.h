#pragma once
// A stand-in for the menu, which sits above the pop-ups and is reached through
// its instance slot by name: it counts the calls that arrive.
#include <string>
#include <vector>

#include "dialogs/video_unlock_host.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace curbside {

namespace fake {

class Menu : public cb::Component, public VideoUnlockHost {
  CB_COMPONENT(Menu)
 public:
  int ShownVehicle() const override { return indexRallycar; }
  void WatchToUnlock() override { OnWatchToUnlockCar(); }
  static cb::Ref<Menu> instance;
  int indexRallycar = 1;
  std::vector<std::string> calls;

  void Awake() override { instance = this; }
  void OnShop() { calls.push_back("OnShop"); }
  void OnWatchToGetCoins() { calls.push_back("OnWatchToGetCoins"); }
  void OnWatchToUnlockCar() { calls.push_back("OnWatchToUnlockCar"); }
};

}  // namespace fake

}  // namespace curbside

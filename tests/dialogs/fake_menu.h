#pragma once
// A stand-in for the menu, which sits above the pop-ups and is reached through
// the interfaces it connects as it wakes: it counts the calls that arrive.
#include <string>
#include <vector>

#include "dialogs/pop_up_host.h"
#include "dialogs/video_unlock_host.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace curbside {

namespace fake {

class Menu : public cb::Component, public VideoUnlockHost, public PopUpHost {
  CB_COMPONENT(Menu)
 public:
  int ShownVehicle() const override { return indexRallycar; }
  void WatchToUnlock() override { OnWatchToUnlockCar(); }
  void OpenStore() override { OnShop(); }
  void WatchForCoins() override { OnWatchToGetCoins(); }
  static cb::Ref<Menu> instance;
  int indexRallycar = 1;
  std::vector<std::string> calls;

  void Awake() override {
    instance = this;
    PopUpHost::current.Connect(*this);
  }
  void OnShop() { calls.push_back("OnShop"); }
  void OnWatchToGetCoins() { calls.push_back("OnWatchToGetCoins"); }
  void OnWatchToUnlockCar() { calls.push_back("OnWatchToUnlockCar"); }
};

}  // namespace fake

}  // namespace curbside

#pragma once
// What the message pop-up's yes buttons ask of the page above the pop-ups (the menu): its
// store, and coins for a rewarded video. A level scene has no such page; its pop-up only closes.
#include "progress/host_slot.h"

namespace curbside {

class PopUpHost {
 public:
  /// The live host of the scene; the menu connects itself as it wakes.
  static inline HostSlot<PopUpHost> current;

  /// Opens the store page.
  virtual void OpenStore() = 0;
  /// Asks for a rewarded video that grants coins.
  virtual void WatchForCoins() = 0;

 protected:
  ~PopUpHost() = default;
};

}  // namespace curbside

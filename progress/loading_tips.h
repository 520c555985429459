#pragma once
// The hints of the loading page, one shown at random while a level loads. The level
// (GameManager.msg) and the menu (Menu.msg) each keep them in a named field that data
// and scripts read; both are filled from this one table.
#include <array>
#include <string>

namespace curbside {

inline constexpr std::size_t kLoadingTipCount = 8;

inline std::array<std::string, kLoadingTipCount> LoadingTips() {
  return {
      "Always choose fastest vehicles to complete on time",
      "Use of Seat Belt Safety Restraint Saves Lives",
      "Wearing your seat belt is legally required and for good reason",
      "Wear Your Seat Belt While Driving",
      "Upgrade your  vehicle for better performance ",
      "Rate if you like the game, Rating will help improve the game ",
      "Follow us on facebook to get new free games",
      "Subscribe to our channel for tip and trick for game play",
  };
}

}  // namespace curbside

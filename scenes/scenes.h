#pragma once
// The game's three scenes, assembled from code and assets/.
#include "platform/core/engine.h"

namespace curbside {

inline constexpr const char* kStartupScene = "Startup";
inline constexpr const char* kMenuScene = "Menu";
inline constexpr const char* kInGameScene = "InGame";

/// With --ads-test: the menu carries the ad test panel, a button for each format.
void SetAdsTestPanel(bool on);
bool AdsTestPanel();

/// Registers "Startup", "Menu" and "InGame" with the engine, and the resources they create by name.
void RegisterScenes(cb::Engine& engine);

}  // namespace curbside

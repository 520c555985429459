#pragma once
// The game's scenes, assembled from code and assets/.
#include "platform/core/engine.h"

namespace curbside {

inline constexpr const char* kStartupScene = "Startup";
inline constexpr const char* kMenuScene = "Menu";
inline constexpr const char* kInGameScene = "InGame";
/// The lucky boxes on a stage of their own; scripts start it (nothing in the game loads it).
inline constexpr const char* kLuckyBoxesScene = "LuckyBoxes";

/// With --ads-test: the menu carries the ad test panel, a button for each format.
void SetAdsTestPanel(bool on);
bool AdsTestPanel();

/// Registers "Startup", "Menu", "InGame" and "LuckyBoxes" with the engine, and the resources they create by name.
void RegisterScenes(cb::Engine& engine);

}  // namespace curbside

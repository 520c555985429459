#pragma once
// The start-up the desktop launcher (main.cpp) and the browser's (web_main.cpp) share,
// so the two cannot drift apart: the flags, the game's data checked whole, and the
// first scene with the autoplay driver when asked for.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay_driver.h"
#include "app/game_host.h"
#include "app/launch_options.h"

namespace curbside {

/// Reads the flags and answers --help and --version. An exit code to stop with (0 after
/// those, 2 with one line naming a bad flag or value), or nullopt to go on.
std::optional<int> ReadLaunchOptions(const std::vector<std::string>& args, LaunchOptions& options);

/// Checks the cars and the courses whole before anything starts: an exit code (2, with one
/// line naming the problem) when one is broken, else nullopt.
std::optional<int> LoadGameData();

/// Starts the game in the host: the autoplay driver first when asked for (its lines are then
/// the output), then the level of --level or the start-up scene. The driver, or null.
std::unique_ptr<AutoplayDriver> StartGame(GameHost& host, const LaunchOptions& options);

}  // namespace curbside

#include "app/launch.h"

#include <cstdio>
#include <thread>

#include "app/build_version.h"
#include "platform/core/log.h"
#include "scenes/game_cars.h"
#include "scenes/game_courses.h"

namespace curbside {

std::optional<int> ReadLaunchOptions(const std::vector<std::string>& args, LaunchOptions& options) {
  std::string error;
  if (!ParseLaunchOptions(args, options, error)) {
    std::fprintf(stderr, "curbside: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%s\n", BuildVersion());
    return 0;
  }
  return std::nullopt;
}

std::optional<int> LoadGameData() {
  // The cars are read beside the courses (which keep the other threads busy); a bad cars file is
  // still the one reported when both are bad.
  std::string carsError, coursesError;
  bool carsRead = false;
#ifdef __EMSCRIPTEN__
  carsRead = LoadGameCars(carsError);
#else
  std::thread cars([&] { carsRead = LoadGameCars(carsError); });
#endif
  const bool coursesRead = LoadGameCourses(coursesError);
#ifndef __EMSCRIPTEN__
  cars.join();
#endif
  if (!carsRead || !coursesRead) {
    std::fprintf(stderr, "curbside: %s\n", (carsRead ? coursesError : carsError).c_str());
    return 2;
  }
  return std::nullopt;
}

std::unique_ptr<AutoplayDriver> StartGame(GameHost& host, const LaunchOptions& options) {
  std::unique_ptr<AutoplayDriver> autoplay;
  if (options.autoplay) {
    // The driver's lines are the output; the game's own plain lines only with --verbose.
    cb::log::SetQuiet(!cb::log::Verbose());
    autoplay = std::make_unique<AutoplayDriver>(host, GameCourses(), options.levels.value_or(0), stdout);
  }
  if (options.level)
    host.StartInLevel();
  else
    host.Boot();
  return autoplay;
}

}  // namespace curbside

// curbside: the desktop launcher.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay_driver.h"
#include "app/build_version.h"
#include "app/game_host.h"
#include "app/launch_options.h"
#include "app/reminder_list.h"
#include "app/script_runner.h"
#include "platform/core/data_error.h"
#include "platform/core/log.h"
#include "platform/store/data_dir_lock.h"
#include "scenes/game_cars.h"
#include "scenes/game_courses.h"

int main(int argc, char** argv) {
  using namespace curbside;
  std::vector<std::string> args(argv + 1, argv + argc);
  LaunchOptions options;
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
  if (options.listReminders) {
    ListReminders(options.dataDir.empty() ? DefaultDataDir() : options.dataDir, stdout);
    return 0;
  }
  // The cars and the courses are checked whole before anything starts.
  if (!LoadGameCars(error) || !LoadGameCourses(error)) {
    std::fprintf(stderr, "curbside: %s\n", error.c_str());
    return 2;
  }
  // One game per data directory: a second copy would lose the first one's writes. A script
  // without --data-dir has a fresh directory of its own.
  std::unique_ptr<cb::DataDirLock> lock;
  if (!options.dataDir.empty() || options.script.empty()) {
    const std::string dir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    bool heldElsewhere = false;
    std::string problem;
    lock = cb::DataDirLock::Take(dir, heldElsewhere, problem);
    if (heldElsewhere) {
      std::fprintf(stderr, "curbside: the game is already running with the data directory %s\n",
                   cb::Printable(dir, 200).c_str());
      return 2;
    }
    // A lock that cannot be taken for want of a usable place: the store says so when it opens there.
  }
  GameHost host(options);
  if (!options.headless) {
    cb::WindowError windowError;
    // A script seen in a window keeps its own input: what it does is what it says.
    if (!host.OpenWindow(windowError, /*deviceInput=*/options.script.empty())) {
      if (windowError.noDisplay) {
        std::fputs("curbside: no display found; run with --headless to play without a window\n", stderr);
        return 2;
      }
      std::fprintf(stderr, "curbside: %s\n", windowError.message.c_str());
      return 1;
    }
  }
  if (!options.script.empty()) return ScriptRunner(host, options.script).Run();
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
  // A screenshot run keeps to the virtual clock too, so the picture is the same every time.
  if (options.headless || !options.screenshot.empty())
    host.RunVirtual(options.seconds);
  else
    host.RunRealtime(options.seconds);
  if (options.stats) std::printf("%s\n", host.stats().Line().c_str());
  if (!options.screenshot.empty() && !host.WriteScreenshot(options.screenshot, error)) {
    std::fprintf(stderr, "curbside: --screenshot: %s\n", error.c_str());
    return 1;
  }
  return autoplay ? autoplay->exitCode() : 0;
}

// curbside: the desktop launcher.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/launch.h"
#include "app/reminder_list.h"
#include "app/script_runner.h"
#include "platform/core/data_error.h"
#include "platform/store/data_dir_lock.h"

int main(int argc, char** argv) {
  using namespace curbside;
  std::vector<std::string> args(argv + 1, argv + argc);
  LaunchOptions options;
  if (auto code = ReadLaunchOptions(args, options)) return *code;
  if (options.listReminders) {
    ListReminders(options.dataDir.empty() ? DefaultDataDir() : options.dataDir, stdout);
    return 0;
  }
  if (auto code = LoadGameData()) return *code;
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
  const std::unique_ptr<AutoplayDriver> autoplay = StartGame(host, options);
  // A screenshot run keeps to the virtual clock too, so the picture is the same every time.
  // Only its last frame is drawn, unless --stats asks what drawing every frame costs.
  if (options.headless || !options.screenshot.empty())
    host.RunVirtual(options.seconds, !options.screenshot.empty() && !options.stats);
  else
    host.RunRealtime(options.seconds);
  if (options.stats) std::printf("%s\n", host.stats().Line().c_str());
  std::string error;
  if (!options.screenshot.empty() && !host.WriteScreenshot(options.screenshot, error)) {
    std::fprintf(stderr, "curbside: --screenshot: %s\n", error.c_str());
    return 1;
  }
  return autoplay ? autoplay->exitCode() : 0;
}

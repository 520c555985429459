// curbside: the desktop launcher.
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "app/launch_options.h"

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
  GameHost host(options);
  host.StoreLaunchChoice();
  host.Boot();
  if (options.headless)
    host.RunVirtual(options.seconds);
  else
    host.RunRealtime(options.seconds);
  return 0;
}

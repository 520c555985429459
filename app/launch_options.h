#pragma once
// The command line of the desktop launcher and the test tooling.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace curbside {

enum class AdsBehaviour { Fill, NoFill, Slow };

struct LaunchOptions {
  bool headless = false;
  bool autoplay = false;
  std::optional<int> levels;      // --levels N (with --autoplay)
  std::optional<double> seconds;  // --seconds S
  std::string dataDir;            // --data-dir DIR (empty: the default)
  std::optional<int> level;       // --level N
  std::optional<int> carMode;     // --car MODE:NUMBER
  std::optional<int> carNumber;
  std::string script;  // --script FILE
  std::optional<std::uint64_t> seed;
  bool verbose = false;
  std::string screenshot;          // --screenshot FILE.png
  std::optional<int> windowWidth;  // --window WxH
  std::optional<int> windowHeight;
  bool fullscreen = false;  // --fullscreen
  AdsBehaviour ads = AdsBehaviour::Fill;
  bool adsTest = false;
  bool listReminders = false;
  bool stats = false;  // --stats: one line of frame costs at exit
  bool help = false;
  bool version = false;  // --version
};

/// Parses argv (without the program name). On a bad flag or value returns
/// false with a one-line message naming it in `error`.
bool ParseLaunchOptions(const std::vector<std::string>& args, LaunchOptions& out, std::string& error);

/// The usage text printed by --help.
std::string UsageText();

/// $XDG_DATA_HOME/curbside, else ~/.local/share/curbside, else ./curbside-data.
std::string DefaultDataDir();

}  // namespace curbside

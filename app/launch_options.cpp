/*
 * Turns the argument list into LaunchOptions in two steps. A single pass checks each flag's own
 * value and stores it, then the rules between flags run on the finished set, so the order of the
 * flags on the command line does not matter to them. The first problem ends the parse with false
 * and one line of text. Nothing is printed here: the launchers print the message or the usage text
 * and choose the exit code.
 */
#include "app/launch_options.h"

#include <charconv>
#include <cstdlib>
#include <limits>

#include "courses/course_set.h"
#include "platform/core/data_error.h"
#include "cars/car_catalog.h"

namespace curbside {

namespace {

// The whole text must be the number: "12x" stops before the end, and "", " 12" and "+5" do not
// parse. A value too large for T comes back as an error code rather than wrapping, and an unsigned
// T refuses a minus sign.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// strtod also reads exponents ("1.5e2" is 150), "inf" and "nan". The range test turns the last two
// away, since NaN fails every comparison and infinity is not below 1e9. Empty text needs its own
// test, because there the end pointer equals the start and would look fully read.
bool ParseSeconds(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size() && out >= 0 && out < 1e9;
}

}  // namespace

// On false, `o` may already hold the flags read before the bad one, so callers stop instead of
// using it. When a flag with a value is repeated, the last value wins.
bool ParseLaunchOptions(const std::vector<std::string>& args, LaunchOptions& o, std::string& error) {
  auto value = [&](std::size_t& i, const std::string& flag, std::string& v) {
    if (i + 1 >= args.size()) {
      error = flag + ": missing value";
      return false;
    }
    // Moves the caller's index onto the value, so the loop's own step then passes it. Whatever
    // comes next is taken, even another flag: in "--level --car" the value is "--car", which the
    // number check then refuses.
    v = args[++i];
    return true;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--ads-test") {
      o.adsTest = true;
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--list-reminders") {
      o.listReminders = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--levels") {
      int n = 0;
      if (!value(i, a, v)) return false;
      // Zero is refused because the launchers pass 0 to the autoplay driver when the flag is
      // absent. The comma expression sets the message and returns false in one statement.
      if (!ParseNumber(v, n) || n < 1)
        return error = "--levels: expected a whole number of at least 1, got '" + cb::Printable(v) + "'", false;
      o.levels = n;
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(i, a, v)) return false;
      if (!ParseSeconds(v, s))
        return error = "--seconds: expected a number of seconds, got '" + cb::Printable(v) + "'", false;
      o.seconds = s;
    } else if (a == "--data-dir") {
      if (!value(i, a, v)) return false;
      // An empty dataDir means the default directory, so an empty path given on purpose could not
      // be told apart from no flag.
      if (v.empty()) return error = "--data-dir: empty path", false;
      o.dataDir = v;
    } else if (a == "--level") {
      int n = 0;
      if (!value(i, a, v)) return false;
      if (!ParseNumber(v, n) || n < 1 || n > CourseSet::kCourseCount)
        return error = "--level: expected a level number from 1 to " + std::to_string(CourseSet::kCourseCount) +
                       ", got '" + cb::Printable(v) + "'",
               false;
      o.level = n;
    } else if (a == "--car") {
      if (!value(i, a, v)) return false;
      const auto colon = v.find(':');
      int mode = 0, number = 0;
      // The missing colon is tested first, so the substr calls work with a real position. "3:2"
      // gives mode 3 and number 2, checked against the monster count; modes 1 and 2 use the
      // regular count. "1:2:3" fails because "2:3" is not a whole number.
      if (colon == std::string::npos || !ParseNumber(v.substr(0, colon), mode) ||
          !ParseNumber(v.substr(colon + 1), number) || mode < 1 || mode > 3 || number < 1 ||
          number > (mode == 3 ? CarCatalog::kMonsterCount : CarCatalog::kRegularCount))
        return error = "--car: expected MODE:NUMBER with MODE 1 or 2 and NUMBER from 1 to " +
                       std::to_string(CarCatalog::kRegularCount) + ", or MODE 3 and NUMBER from 1 to " +
                       std::to_string(CarCatalog::kMonsterCount) + ", got '" + cb::Printable(v) + "'",
               false;
      o.carMode = mode;
      o.carNumber = number;
    } else if (a == "--script") {
      if (!value(i, a, v)) return false;
      o.script = v;
    } else if (a == "--seed") {
      // Unsigned, so "-1" is refused. Zero is a valid seed, distinct from no seed because the
      // option is optional.
      std::uint64_t n = 0;
      if (!value(i, a, v)) return false;
      if (!ParseNumber(v, n)) return error = "--seed: expected a whole number, got '" + cb::Printable(v) + "'", false;
      o.seed = n;
    } else if (a == "--screenshot") {
      if (!value(i, a, v)) return false;
      // The length test keeps size() - 4 from wrapping below zero and refuses a bare ".png". The
      // ending is case-sensitive.
      if (v.size() < 5 || v.substr(v.size() - 4) != ".png")
        return error = "--screenshot: expected a .png file name, got '" + cb::Printable(v) + "'", false;
      o.screenshot = v;
    } else if (a == "--window") {
      if (!value(i, a, v)) return false;
      // Splits at the first lower-case x: "1280x720" has it at 4, giving 1280 and 720.
      const auto x = v.find('x');
      int w = 0, h = 0;
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) || w < 160 ||
          h < 160 || w > 16384 || h > 16384)
        return error = "--window: expected WIDTHxHEIGHT, each from 160 to 16384 pixels, got '" + cb::Printable(v) + "'",
               false;
      // Width and height are set together, so the checks below test the width alone.
      o.windowWidth = w;
      o.windowHeight = h;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--ads") {
      if (!value(i, a, v)) return false;
      if (v == "fill")
        o.ads = AdsBehaviour::Fill;
      else if (v == "nofill")
        o.ads = AdsBehaviour::NoFill;
      else if (v == "slow")
        o.ads = AdsBehaviour::Slow;
      else
        return error = "--ads: expected fill, nofill or slow, got '" + cb::Printable(v) + "'", false;
    } else {
      error = "unknown flag '" + cb::Printable(a) + "' (see --help)";
      return false;
    }
  }
  // These checks run before a launcher looks at --help, so "--help --levels 3" reports the error
  // instead of the usage.
  if (o.levels && !o.autoplay) return error = "--levels: only with --autoplay", false;
  if (!o.screenshot.empty() && !o.seconds) return error = "--screenshot: only with --seconds", false;
  if (o.carMode && !o.level) return error = "--car: only with --level", false;
  if (o.stats && !o.script.empty()) return error = "--stats: not with --script", false;
  // Scripts run headless, unless --window asks to see them (their screenshot command needs one).
  if (o.headless && !o.script.empty() && o.windowWidth) return error = "--window: not with --headless", false;
  // Must follow the check above, which looks for a --headless the user typed, and precede the ones
  // below, which need the final mode. From here a script without --window counts as headless, and
  // main.cpp opens no window for it.
  if (!o.script.empty() && !o.windowWidth) o.headless = true;
  // The script is tested as well as headless, because a script with --window is not headless yet
  // still may not use this flag.
  if (!o.screenshot.empty() && (o.headless || !o.script.empty()))
    return error = "--screenshot: needs a window, not --headless or --script", false;
  if (o.fullscreen && (o.headless || !o.script.empty()))
    return error = "--fullscreen: needs a window, not --headless or --script", false;
  // A script with both flags has already been turned away, so this catches --headless with
  // --window when there is no script.
  if (o.windowWidth && o.headless) return error = "--window: needs a window, not --headless", false;
  return true;
}

// Written by hand, not built from the parser, so a new flag must be added in both places.
std::string UsageText() {
  return "usage: curbside [flags]\n"
         "  (none)                 open a window and play\n"
         "  --headless             no window, no audio; the game on the virtual clock\n"
         "  --autoplay             the built-in driver plays the stored level\n"
         "  --levels N             with --autoplay: stop after N completed levels\n"
         "  --seconds S            stop after S seconds of the game's clock\n"
         "  --data-dir DIR         where the progress store lives\n"
         "  --level N [--car M:N]  store the level (and car), start straight in the level\n"
         "  --script FILE          run a scenario script (headless)\n"
         "  --seed N               make every random draw repeatable\n"
         "  --verbose              platform trace lines (scene: NAME)\n"
         "  --screenshot FILE.png  with --seconds: write the last frame (frames on the virtual clock;\n"
         "                         SDL_VIDEODRIVER=offscreen needs no display)\n"
         "  --window WxH           open the window at W x H pixels (default 1280x720)\n"
         "  --fullscreen           open the window full screen\n"
         "  --ads fill|nofill|slow the simulated ads network; --ads-test: its test panel\n"
         "  --list-reminders       print the pending reminder notifications and exit\n"
         "  --stats                at exit, one line: frames, frame median and p99, draw calls, peak memory\n"
         "  --version              print the version (and the git commit it was built from)\n";
}

// Builds the path only and creates nothing. A variable that is set but empty counts as unset. With
// HOME=/home/me and no XDG_DATA_HOME the result is /home/me/.local/share/curbside; the last resort
// is relative to the working directory.
std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/curbside";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/curbside";
  return "curbside-data";
}

}  // namespace curbside

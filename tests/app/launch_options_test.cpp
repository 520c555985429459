/*
 * Checks command-line parsing from both sides: argument lists that must fill a LaunchOptions, and
 * a table of lists that must be refused with a usable message. ParseLaunchOptions gets the
 * arguments, the options to fill and an error string, and returns whether the list was accepted.
 * Accepted lists are checked field by field, refused ones by what the error says and how it is
 * shaped.
 */
#include "app/launch_options.h"

#include <gtest/gtest.h>

namespace curbside {
namespace {

TEST(LaunchOptions, GoodCommandLines) {
  LaunchOptions o;
  std::string error;
  ASSERT_TRUE(ParseLaunchOptions({"--headless", "--seconds", "2.5", "--data-dir", "/tmp/x", "--level", "4", "--car",
                                  "3:2", "--seed", "7", "--verbose", "--ads", "nofill"},
                                 o, error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(*o.level, 4);
  EXPECT_EQ(*o.carMode, 3);
  EXPECT_EQ(*o.carNumber, 2);
  EXPECT_EQ(*o.seed, 7u);
  EXPECT_EQ(o.ads, AdsBehaviour::NoFill);

  // Each command line gets a fresh LaunchOptions, so a field left over from an earlier parse can't
  // make a check pass.
  LaunchOptions s;
  ASSERT_TRUE(ParseLaunchOptions({"--script", "a.scn"}, s, error));
  EXPECT_TRUE(s.headless) << "scripts run headless";

  LaunchOptions w;
  ASSERT_TRUE(ParseLaunchOptions({"--script", "a.scn", "--window", "2400x1080"}, w, error)) << error;
  EXPECT_FALSE(w.headless) << "unless a window is asked for";
  EXPECT_EQ(*w.windowWidth, 2400);
  EXPECT_EQ(*w.windowHeight, 1080);
  LaunchOptions f;
  ASSERT_TRUE(ParseLaunchOptions({"--fullscreen"}, f, error)) << error;
  EXPECT_TRUE(f.fullscreen);

  LaunchOptions v;
  ASSERT_TRUE(ParseLaunchOptions({"--version"}, v, error));
  EXPECT_TRUE(v.version);
}

TEST(LaunchOptions, BadCommandLinesNameTheFlag) {
  const struct {
    std::vector<std::string> args;
    // Text the error must contain. It need not be a flag that was typed: --levels 2 alone must
    // bring up --autoplay, the flag it depends on, and --screenshot on its own must bring up
    // --seconds.
    std::string mentions;
  } cases[] = {
      {{"--fly"}, "--fly"},
      {{"--seconds"}, "--seconds"},
      {{"--seconds", "soon"}, "--seconds"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--levels", "2"}, "--autoplay"},
      {{"--autoplay", "--levels", "0"}, "--levels"},
      {{"--level", "x"}, "--level"},
      {{"--level", "1", "--car", "4:1"}, "--car"},
      {{"--level", "1", "--car", "1"}, "--car"},
      {{"--car", "1:1"}, "--level"},
      {{"--ads", "sometimes"}, "--ads"},
      {{"--screenshot", "shot.png"}, "--seconds"},
      {{"--window", "1280"}, "--window"},
      {{"--window", "0x720"}, "--window"},
      {{"--window", "1280x720x3"}, "--window"},
      {{"--window", "99999x720"}, "--window"},
      {{"--headless", "--window", "1280x720"}, "--window"},
      {{"--headless", "--fullscreen"}, "--fullscreen"},
      {{"--script", "a.scn", "--fullscreen"}, "--fullscreen"},
      {{"--seconds", "1", "--screenshot", "shot.jpg"}, "--screenshot"},
      {{"--seed", "-3"}, "--seed"},
      {{"--script", "a.scn", "--stats"}, "--stats"},
      {{"--level", "0"}, "--level"},
      {{"--level", "21"}, "from 1 to 20, got '21'"},
      {{"--level", "999"}, "--level"},
      {{"--level", "1", "--car", "1:18"}, "--car"},
      {{"--level", "1", "--car", "3:6"}, "--car"},
      // Outside text is quoted escaped and short.
      {{"--seconds\n"}, "unknown flag '--seconds\\n'"},
      {{"--ads", "\x1b[2Jfill"}, "got '\\x1b[2Jfill'"},
      {{"--window", "80\nx600"}, "got '80\\nx600'"},
      {{"--seconds", std::string(10'000'000, '9') + "x"}, "got '" + std::string(80, '9') + "\u2026'"},
  };
  for (const auto& c : cases) {
    LaunchOptions o;
    std::string error;
    EXPECT_FALSE(ParseLaunchOptions(c.args, o, error)) << c.args[0];
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    // Some arguments hold a raw newline, which has to come out as a backslash and an n.
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    // The last case passes 10,000,001 characters. The quote stops after 80 nines and an ellipsis,
    // so the message does not grow with the input.
    EXPECT_LT(error.size(), 200u) << "short: " << error.substr(0, 200);
  }
}

}  // namespace
}  // namespace curbside

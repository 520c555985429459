#include "platform/core/log.h"

#include <gtest/gtest.h>

namespace cb {
namespace {

// Quiet keeps the game's plain lines off the output; its error lines still print.
TEST(LogTest, QuietHidesPlainLinesButNeverErrorLines) {
  log::SetEcho(true);
  log::SetQuiet(true);
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  log::Info("Score is 240");
  log::Error("store: could not write \"Coins\"");
  const std::string out = ::testing::internal::GetCapturedStdout();
  const std::string err = ::testing::internal::GetCapturedStderr();
  log::SetQuiet(false);
  EXPECT_EQ(out, "");
  EXPECT_EQ(err, "store: could not write \"Coins\"\n");
  ASSERT_GE(log::History().size(), 2u);
  EXPECT_EQ(log::History().back().level, log::Level::Error);
}

}  // namespace
}  // namespace cb

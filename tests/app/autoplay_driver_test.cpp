// The driver in the same process as the game, on a file system that fills up
// in the middle of the run: the level is played, and the run still fails.
#include "app/autoplay_driver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/game_host.h"
#include "platform/core/log.h"
#include "scenes/game_cars.h"
#include "scenes/game_courses.h"
#include "tests/platform/store/failing_vfs.h"

namespace curbside {
namespace {

std::string ReadAll(std::FILE* f) {
  std::string out;
  std::rewind(f);
  char buf[512];
  while (std::fgets(buf, sizeof buf, f)) out += buf;
  return out;
}

TEST(AutoplayDriverTest, StoreWritesThatFailMakeTheRunFailAndAreSaid) {
  std::string error;
  ASSERT_TRUE(LoadGameCars(error) && LoadGameCourses(error)) << error;
  const auto dir = std::filesystem::path(::testing::TempDir()) / "curbside_autoplay_full_disk";
  std::filesystem::remove_all(dir);
  cb::test::FailingVfs vfs(dir.string() + "/");
  cb::log::SetEcho(false);
  cb::log::Clear();
  {
    LaunchOptions options;
    options.headless = options.autoplay = true;
    options.levels = 1;
    options.seed = 1;
    options.dataDir = dir.string();
    GameHost host(options);
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    AutoplayDriver driver(host, GameCourses(), 1, out);
    host.Boot();
    host.RunVirtual(5.0);  // in the menu, the store on its file
    ASSERT_TRUE(cb::store::Current().persistent());
    vfs.Set(cb::test::FailingVfs::Failure::OutOfSpace);
    host.RunVirtual(std::nullopt);
    const std::string said = ReadAll(out);
    std::fclose(out);
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(driver.completed(), 1) << said;
    EXPECT_NE(said.find("level 1: completed in "), std::string::npos) << said;
    EXPECT_NE(said.find(" did not reach the file\n"), std::string::npos) << said;
    EXPECT_EQ(driver.exitCode(), 1);
    vfs.Set(cb::test::FailingVfs::Failure::None);
  }
  int errors = 0;
  for (const cb::log::Line& l : cb::log::History()) errors += l.level == cb::log::Level::Error;
  EXPECT_GE(errors, 1) << "the first failed write is an error line";
  cb::log::SetEcho(true);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace curbside

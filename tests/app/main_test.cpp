// The launcher as a person starts it: with no display, and drawing a screenshot offscreen.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace {

struct Outcome {
  int code = -1;
  std::string output;
};

Outcome Launch(const std::string& env, const std::string& args) {
  const std::string cmd = "env " + env + " '" CURBSIDE_BINARY "' " + args + " 2>&1";
  Outcome r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 512> buf{};
  while (std::fgets(buf.data(), buf.size(), p)) r.output += buf.data();
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(MainTest, WithoutADisplayItSaysSoInOneLineAndExitsWithTwo) {
  const Outcome r = Launch("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--seconds 1");
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.output, "curbside: no display found; run with --headless to play without a window\n");
}

TEST(MainTest, ScreenshotWithTheOffscreenDriverWritesTheLastFrame) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "curbside_main_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto png = dir / "shot.png";
  const Outcome r = Launch("-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen",
                           "--seconds 0.5 --screenshot '" + png.string() + "' --data-dir '" + dir.string() + "'");
  if (r.code == 1 && r.output.find("OpenGL") != std::string::npos) GTEST_SKIP() << "no OpenGL here: " << r.output;
  ASSERT_EQ(r.code, 0) << r.output;
  std::ifstream in(png, std::ios::binary);
  std::array<unsigned char, 24> head{};
  ASSERT_TRUE(in.read(reinterpret_cast<char*>(head.data()), head.size()));
  EXPECT_EQ(head[1], 'P');
  const auto be32 = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
  EXPECT_EQ(be32(16), 1280);  // the default window
  EXPECT_EQ(be32(20), 720);
}

// --stats sums the run up in one line at exit: headless, every frame counted and nothing drawn;
// in a window, the level's frames drawn with draw calls.
TEST(MainTest, StatsPrintOneLineOfFrameCostsAtExit) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "curbside_stats_test";
  std::filesystem::remove_all(dir);
  const std::string line =
      R"(stats: frames [0-9]+, frame median [0-9]+\.[0-9] us, p99 [0-9]+\.[0-9] us, draw calls median [0-9]+, peak RSS [0-9]+ MB)";
  Outcome r = Launch("", "--headless --seconds 1 --stats --data-dir '" + dir.string() + "'");
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_TRUE(std::regex_search(r.output, std::regex("(^|\n)" + line + "\n$"))) << "the last line: " << r.output;
  EXPECT_NE(r.output.find("stats: frames 60, "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("draw calls median 0, "), std::string::npos) << r.output;

  const auto png = dir / "shot.png";
  r = Launch("-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen",
             "--level 1 --car 1:1 --seconds 0.5 --stats --screenshot '" + png.string() + "' --data-dir '" +
                 dir.string() + "'");
  if (r.code == 1 && r.output.find("OpenGL") != std::string::npos) GTEST_SKIP() << "no OpenGL here: " << r.output;
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_TRUE(std::regex_search(r.output, std::regex(line))) << r.output;
  EXPECT_NE(r.output.find("stats: frames 30, "), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("draw calls median 0, "), std::string::npos) << "a drawn frame has draw calls: " << r.output;
}

// The menu as a player first sees it: the sky above, the title, the play button
// where the layout puts it, and the car on its podium.
TEST(MainTest, TheMenuScreenshotShowsItsPage) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "curbside_menu_shot";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto png = dir / "menu.png";
  const Outcome r = Launch("-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen",
                           "--seconds 5 --screenshot '" + png.string() + "' --data-dir '" + dir.string() + "'");
  if (r.code == 1 && r.output.find("OpenGL") != std::string::npos) GTEST_SKIP() << "no OpenGL here: " << r.output;
  ASSERT_EQ(r.code, 0) << r.output;
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(png.string().c_str(), &w, &h, &n, 3);
  ASSERT_NE(px, nullptr);
  ASSERT_EQ(w, 1280);
  ASSERT_EQ(h, 720);
  const auto at = [&](int x, int y) {
    const unsigned char* p = px + (static_cast<std::size_t>(y) * w + x) * 3;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  const auto sky = at(640, 200);
  EXPECT_GT(sky[2], sky[0] + 40) << "blue sky above the stand";
  const auto play = at(560, 560);  // the play button, bottom centre
  EXPECT_GT(play[1], play[0] + 60) << "green play button";
  EXPECT_GT(play[1], play[2] + 40);
  int titleHits = 0;  // the yellow title letters along its middle line
  for (int x = 460; x < 820; ++x) {
    const auto c = at(x, 90);
    titleHits += c[0] > 200 && c[1] > 160 && c[2] < 120;
  }
  EXPECT_GT(titleHits, 30) << "title at the top centre";
  stbi_image_free(px);
}

// A level as the player sees it after the tutorial: the course under the
// pedals, the steering buttons, the gear lever and the timer.
TEST(MainTest, TheLevelScreenshotShowsTheCarAndItsControls) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "curbside_level_shot";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string data = "--data-dir '" + dir.string() + "'";
  // One headless run of level 1 stores the tutorial as seen.
  ASSERT_EQ(Launch("", "--headless --level 1 --car 1:1 --seconds 1 " + data).code, 0);
  const auto png = dir / "level.png";
  const Outcome r = Launch("-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen",
                           "--level 1 --car 1:1 --seconds 4 --screenshot '" + png.string() + "' " + data);
  if (r.code == 1 && r.output.find("OpenGL") != std::string::npos) GTEST_SKIP() << "no OpenGL here: " << r.output;
  ASSERT_EQ(r.code, 0) << r.output;
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(png.string().c_str(), &w, &h, &n, 3);
  ASSERT_NE(px, nullptr);
  const auto at = [&](int x, int y) {
    const unsigned char* p = px + (static_cast<std::size_t>(y) * w + x) * 3;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  const auto gas = at(1130, 640);  // the gas pedal, bottom right
  EXPECT_GT(gas[1], gas[0] + 60) << "green gas pedal";
  const auto brake = at(905, 650);  // the brake pedal beside it
  EXPECT_GT(brake[0], brake[1] + 80) << "red brake pedal";
  const auto left = at(110, 640);  // the left steering button, bottom left
  EXPECT_GT(left[2], left[0] + 60) << "blue steering button";
  int timerWhite = 0;  // the countdown's white digits at the top centre
  for (int x = 560; x < 720; ++x) {
    const auto c = at(x, 50);
    timerWhite += c[0] > 220 && c[1] > 220 && c[2] > 220;
  }
  EXPECT_GT(timerWhite, 10) << "timer digits";
  const auto road = at(640, 250);  // the course straight ahead
  EXPECT_LT(std::abs(road[0] - road[2]), 40) << "grey road, not sky";
  stbi_image_free(px);
}

// A second copy of the game on one data directory stops at once instead of losing the first
// one's writes; the reminder list only reads and runs beside it.
TEST(MainTest, ASecondCopyOnTheSameDataDirectorySaysSoAndExitsWithTwo) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "curbside_second_copy";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The running game, as far as the lock goes: a flock on the lock file beside the store.
  const int fd = ::open((dir / "progress.db.lock").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  const std::string data = "--data-dir '" + dir.string() + "'";
  for (const std::string args :
       {"--headless --seconds 1 ", "--headless --autoplay --levels 1 ", "--script /dev/null "}) {
    const Outcome r = Launch("", args + data);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_EQ(r.output, "curbside: the game is already running with the data directory " + dir.string() + "\n");
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "progress.db")) << "the second copy never opened the store";
  EXPECT_EQ(Launch("", "--list-reminders " + data).code, 0);
  ::close(fd);
  EXPECT_EQ(Launch("", "--headless --seconds 1 " + data).code, 0) << "free again once the first has gone";
}

}  // namespace

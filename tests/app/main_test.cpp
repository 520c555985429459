// The launcher as a person starts it: with no display, and drawing a screenshot offscreen.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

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

}  // namespace

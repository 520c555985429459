#include "app/game_host.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace curbside {
namespace {

void PushMouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

// The windowed game on SDL's offscreen driver: a mouse click on the window goes through the
// device input and the pointer system to the button drawn under it.
TEST(GameHostWindowTest, AClickOnTheWindowPressesTheButtonDrawnThere) {
  cb::log::SetEcho(false);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);  // an explicit driver (Xvfb's x11) wins
  const auto dir = std::filesystem::path(::testing::TempDir()) / "curbside_game_host_test";
  std::filesystem::remove_all(dir);
  LaunchOptions options;
  options.dataDir = dir.string();
  GameHost host(options);
  cb::WindowError error;
  if (!host.OpenWindow(error)) {
    cb::log::SetEcho(true);
    std::printf("no OpenGL window here: %s\n", error.message.c_str());
    GTEST_SKIP() << "no OpenGL window here: " << error.message;
  }
  cb::Engine& engine = host.engine();
  cb::Button* button = nullptr;
  engine.RegisterScene("ClickHere", [&] {
    cb::GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<cb::Canvas>();
    cb::GameObject* play = engine.CreateObject("Play", canvas);
    auto* rt = play->AddComponent<cb::RectTransform>();
    rt->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    rt->SetSizeDelta({320.f, 110.f});
    rt->SetAnchoredPosition({0.f, 130.f});
    play->AddComponent<cb::Image>();
    button = play->AddComponent<cb::Button>();
  });
  engine.LoadSceneNow("ClickHere");
  ASSERT_NE(button, nullptr);
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  host.RunVirtual(cb::kFixedStep);

  // The button sits 130 units above the bottom centre of a 1280 x 720 window: (640, 590) from the top.
  PushMouse(SDL_MOUSEBUTTONDOWN, 640, 590);
  host.RunVirtual(cb::kFixedStep);
  EXPECT_TRUE(button->pressed());
  PushMouse(SDL_MOUSEBUTTONUP, 640, 590);
  host.RunVirtual(cb::kFixedStep);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->pressed());
  PushMouse(SDL_MOUSEBUTTONDOWN, 20, 360);  // on no button
  PushMouse(SDL_MOUSEBUTTONUP, 20, 360);
  host.RunVirtual(cb::kFixedStep);
  EXPECT_EQ(clicks, 1);
  cb::log::SetEcho(true);
}

}  // namespace
}  // namespace curbside

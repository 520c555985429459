#include "app/game_host.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "level/game_manager.h"
#include "menu/menu.h"
#include "platform/core/log.h"
#include "platform/core/names.h"
#include "platform/late_load/late_library.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/texture_library.h"
#include "progress/game_data.h"
#include "scenes/game_cars.h"
#include "scenes/game_courses.h"
#include "scenes/ground_textures.h"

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

void PushMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.state = SDL_BUTTON_LMASK;
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

// The windowed game on SDL's offscreen driver (an explicit driver, such as Xvfb's x11, wins),
// each test with a data directory of its own; skipped where no OpenGL window can open.
class GameHostWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cb::log::SetEcho(false);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const auto dir =
        std::filesystem::path(::testing::TempDir()) /
        (std::string("curbside_window_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    LaunchOptions options;
    options.dataDir = dir.string();
    host_ = std::make_unique<GameHost>(options);
    cb::WindowError error;
    if (!host_->OpenWindow(error)) {
      std::printf("no OpenGL window here: %s\n", error.message.c_str());
      GTEST_SKIP() << "no OpenGL window here: " << error.message;
    }
  }
  void TearDown() override { cb::log::SetEcho(true); }

  GameHost& host() { return *host_; }

 private:
  std::unique_ptr<GameHost> host_;
};

// A headless launch on a fresh data directory of that name under the test's temporary one.
LaunchOptions HeadlessIn(const char* dirName) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / dirName;
  std::filesystem::remove_all(dir);
  LaunchOptions options;
  options.headless = true;
  options.dataDir = dir.string();
  return options;
}

// The interface's sprites and the ground's textures are drawn in code when the renderer first
// asks for them: a headless start-up to the menu draws none, and the window's first menu frame
// draws the ones it shows (the showroom stands on concrete).
TEST(GameHostTest, OnlyADrawnFrameDrawsTheInterfaceSpritesAndTextures) {
  cb::log::SetEcho(false);
  LaunchOptions options = HeadlessIn("curbside_lazy_sprites");
  const int before = cb::TextureLibrary::DrawnCount();
  {
    GameHost host(options);
    host.Boot();
    host.RunVirtual(2.5);
    EXPECT_EQ(host.engine().SceneName(), "Menu");
    EXPECT_TRUE(cb::TextureLibrary::Has("coin"));
  }
  EXPECT_EQ(cb::TextureLibrary::DrawnCount(), before) << "headless, nothing is drawn";
  EXPECT_FALSE(Ground().concrete->painted());

  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  options.headless = false;
  GameHost host(options);
  cb::WindowError error;
  if (!host.OpenWindow(error)) GTEST_SKIP() << "no OpenGL window here: " << error.message;
  host.Boot();
  host.RunVirtual(2.5);
  EXPECT_GT(cb::TextureLibrary::DrawnCount(), before);
  EXPECT_TRUE(Ground().concrete->painted());
  EXPECT_FALSE(Ground().asphalt->painted()) << "only the courses show asphalt";
  cb::log::SetEcho(true);
}

// A headless run, in the menu and in a level, calls nothing of SDL, so the SDL libraries are
// never opened (the desktop build opens them on their first call).
TEST(GameHostTest, AHeadlessRunOpensNoSdlLibrary) {
#ifndef CURBSIDE_LATE_SDL
  GTEST_SKIP() << "built with the SDL libraries linked at launch";
#endif
  cb::log::SetEcho(false);
  LaunchOptions options = HeadlessIn("curbside_no_sdl");
  {
    GameHost host(options);
    host.Boot();
    host.RunVirtual(2.5);
    EXPECT_EQ(host.engine().SceneName(), "Menu");
  }
  options.level = 1;
  {
    GameHost host(options);
    host.StartInLevel();
    host.RunVirtual(3.0);
    EXPECT_EQ(host.engine().SceneName(), "InGame");
  }
  for (const char* soname : {"libSDL2-2.0.so.0", "libSDL2_ttf-2.0.so.0", "libSDL2_mixer-2.0.so.0"})
    EXPECT_FALSE(cb::LateLibrary::IsLoaded(soname)) << soname;
  cb::log::SetEcho(true);
}

// A level started straight away puts the car at the course's start, whatever checkpoint an
// earlier game in the same process left behind.
TEST(GameHostTest, ALevelStartedStraightAwayStartsAtItsStart) {
  cb::log::SetEcho(false);
  std::string error;
  ASSERT_TRUE(LoadGameCars(error) && LoadGameCourses(error)) << error;
  LaunchOptions options = HeadlessIn("curbside_start_at_start");
  options.level = 5;
  GameData::canSaveLoad = true;
  GameData::savedposition = cb::Vec3(13.f, 0.f, -20.f);
  GameData::savedRotation = cb::Quat(1.f, 0.f, 0.f, 0.f);
  {
    GameHost host(options);
    host.StartInLevel();
    host.RunVirtual(0.5);
    const GameManager* gm = GameManager::instance.get();
    const cb::GameObject* car = gm ? gm->player.get() : nullptr;
    ASSERT_NE(car, nullptr);
    const cb::GameObject* start = host.engine().Find("CarPos");
    ASSERT_NE(start, nullptr);
    const cb::Vec3 at = car->transform().position(), want = start->transform().position();
    EXPECT_LT(glm::length(cb::Vec2(at.x - want.x, at.z - want.z)), 0.5f) << at.x << ", " << at.z;
  }
  GameData::canSaveLoad = false;
  cb::log::SetEcho(true);
}

// A mouse click on the window goes through the device input and the pointer system to the
// button drawn under it.
TEST_F(GameHostWindowTest, AClickOnTheWindowPressesTheButtonDrawnThere) {
  GameHost& host = this->host();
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
}

// The level list in the window: a still click on a card picks its level, though the card
// lies in a scroll area that a moving press would drag instead.
TEST_F(GameHostWindowTest, AClickOnALevelCardPicksTheLevel) {
  std::string why;
  ASSERT_TRUE(LoadGameCars(why)) << why;
  GameHost& host = this->host();
  host.Boot();
  host.RunVirtual(3.0, /*drawLastOnly=*/true);
  PushMouse(SDL_MOUSEBUTTONDOWN, 640, 590);  // PLAY
  host.RunVirtual(cb::kFixedStep);
  PushMouse(SDL_MOUSEBUTTONUP, 640, 590);
  host.RunVirtual(2.0, /*drawLastOnly=*/true);
  ASSERT_NE(Menu::instance.get(), nullptr);
  ASSERT_EQ(Menu::instance.get()->currentPage, "LevelSelection");
  PushMouse(SDL_MOUSEBUTTONDOWN, 210, 400);  // the first card
  host.RunVirtual(cb::kFixedStep);
  PushMouse(SDL_MOUSEBUTTONUP, 210, 400);
  host.RunVirtual(1.0, /*drawLastOnly=*/true);
  EXPECT_EQ(Menu::instance.get()->currentPage, "PlayerSelection");
}

// The monster-car garage in the window: a mouse drag across the page circles the
// garage camera round the car, and a click on the page's next button still steps on.
TEST_F(GameHostWindowTest, InTheGarageADragTurnsTheViewAndTheButtonsStillAnswer) {
  std::string why;
  ASSERT_TRUE(LoadGameCars(why)) << why;
  GameHost& host = this->host();
  cb::Engine& engine = host.engine();
  host.Boot();
  host.RunVirtual(3.0);
  Menu* menu = Menu::instance.get();
  ASSERT_NE(menu, nullptr);
  cb::names::Call(*menu, menu->GetClassInfo(), "OnMonstercars");
  host.RunVirtual(1.0);
  cb::GameObject* pivot = engine.Find("MonsterGaragePivot");
  ASSERT_NE(pivot, nullptr);
  const int shown = Menu::monstercarindex;

  // From the middle of the window 300 pixels to the right, a step a frame.
  PushMouse(SDL_MOUSEBUTTONDOWN, 640, 300);
  host.RunVirtual(cb::kFixedStep);
  for (int x = 660; x <= 940; x += 20) {
    PushMotion(x, 300);
    host.RunVirtual(cb::kFixedStep);
  }
  PushMouse(SDL_MOUSEBUTTONUP, 940, 300);
  host.RunVirtual(1.0);
  const float turned = pivot->transform().localEulerAngles().y;
  EXPECT_GT(turned, 60.f) << "the drag turned the view round the car";
  EXPECT_LT(turned, 180.f);

  // The next button: 80 pixels in from the right edge, half way up.
  PushMouse(SDL_MOUSEBUTTONDOWN, 1200, 360);
  host.RunVirtual(cb::kFixedStep);
  PushMouse(SDL_MOUSEBUTTONUP, 1200, 360);
  host.RunVirtual(0.5);
  EXPECT_EQ(Menu::monstercarindex, shown + 1);
  EXPECT_NEAR(pivot->transform().localEulerAngles().y, turned, 1e-3) << "a still click leaves the view alone";
}

}  // namespace
}  // namespace curbside

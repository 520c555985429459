/*
 * Feeds made-up SDL window events to a window and checks what the engine makes of them: pausing,
 * resuming and quitting. Events are queued first and take effect only when the window polls, so
 * each step pushes, polls, then looks. The last test checks the error given when there is no
 * display to open on.
 */
#include "platform/render/window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace cb {
namespace {

// Keeps each pause call in order, so repeated notices would show up as well as missing ones.
class PauseProbe : public Component {
 public:
  std::vector<bool> heard;
  void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

void PushWindowEvent(const Window& w, Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  // The event carries the window's ID, as a real one does, to say which window it belongs to.
  e.window.windowID = SDL_GetWindowID(w.handle());
  e.window.event = what;
  SDL_PushEvent(&e);
}

// Always offscreen, even under Xvfb: a real X server sends focus events of its own.
std::unique_ptr<Window> OpenOffscreen(WindowError& error) {
  WindowOptions options;
  options.width = 320;
  options.height = 180;
  options.videoDriver = "offscreen";
  return Window::Open(options, error);
}

TEST(WindowTest, MinimiseAndFocusPauseTheGameAndClosingQuits) {
  log::SetEcho(false);
  Engine engine;
  PauseProbe* probe = engine.CreateObject("probe")->AddComponent<PauseProbe>();
  WindowError error;
  auto window = OpenOffscreen(error);
  if (!window) GTEST_SKIP() << "no window on this machine: " << error.message;
  // Drain the opening events before clearing the probe, or they would mix with the steps below.
  window->PollEvents();  // whatever the driver sent on opening
  probe->heard.clear();
  int seen = 0;
  const int id = window->AddEventListener([&seen](const SDL_Event& e) { seen += e.type == SDL_WINDOWEVENT; });

  struct Step {
    Uint8 event;
    bool paused;
  };
  // Being minimised and lacking focus each pause the game on their own. In the fifth step focus
  // returns while the window is still minimised, so the game stays paused until it is restored.
  const Step steps[] = {{SDL_WINDOWEVENT_MINIMIZED, true},    {SDL_WINDOWEVENT_RESTORED, false},
                        {SDL_WINDOWEVENT_FOCUS_LOST, true},   {SDL_WINDOWEVENT_MINIMIZED, true},
                        {SDL_WINDOWEVENT_FOCUS_GAINED, true}, {SDL_WINDOWEVENT_RESTORED, false}};
  for (const Step& s : steps) {
    PushWindowEvent(*window, s.event);
    window->PollEvents();
    EXPECT_EQ(engine.applicationPaused(), s.paused) << "after window event " << int(s.event);
  }
  // Six events but four calls: the component hears only changes of state.
  EXPECT_EQ(probe->heard, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(seen, 6);

  // Removed before the close event, so seen must stay at 6.
  window->RemoveEventListener(id);
  EXPECT_FALSE(engine.quitRequested());
  PushWindowEvent(*window, SDL_WINDOWEVENT_CLOSE);
  window->PollEvents();
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_EQ(seen, 6);
  log::SetEcho(true);
}

TEST(WindowTest, WithoutADisplayOrAnAskedForDriverItReportsNoDisplay) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  WindowError error;
  // Default options name no driver, and the variables that could point to one are cleared above.
  auto window = Window::Open(WindowOptions{}, error);
  EXPECT_FALSE(window);
  EXPECT_TRUE(error.noDisplay);
  EXPECT_EQ(error.message, "no display found");
}

}  // namespace
}  // namespace cb

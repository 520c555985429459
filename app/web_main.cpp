// curbside in the browser: the page's address carries the flags (see
// app/web/pre.js), the browser paces the frames, and the progress store lives
// in IndexedDB.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/launch.h"
#include "platform/core/log.h"
#include "platform/store/browser_storage.h"
#include "platform/store/store.h"

namespace {

using curbside::AutoplayDriver;
using curbside::GameHost;
using curbside::LaunchOptions;

// Where the store file lives: a folder of the page's file system kept in IndexedDB.
constexpr const char* kDataDir = "/curbside";

// 0: a frame at every display refresh (requestAnimationFrame), none in a hidden tab.
constexpr int kFramesPerSecond = 0;

// The built-in driver plays on the virtual clock, as it does on the desktop, so a slow machine
// or a busy browser changes how long it takes but not how it drives; a shown frame carries this
// many steps of it.
constexpr int kAutoplayStepsPerShownFrame = 4;

struct WebGame {
  LaunchOptions options;
  std::unique_ptr<cb::BrowserStorage> storage;
  std::unique_ptr<GameHost> host;
  std::unique_ptr<AutoplayDriver> autoplay;
  double lastFrame = 0;  // seconds, the page's clock
};

WebGame* game = nullptr;

double Now() { return emscripten_get_now() / 1000.0; }

bool Start(WebGame& g) {
  g.host = std::make_unique<GameHost>(g.options);
  cb::WindowError error;
  if (!g.host->OpenWindow(error)) {
    std::fprintf(stderr, "curbside: %s\n", error.message.c_str());
    return false;
  }
  g.autoplay = curbside::StartGame(*g.host, g.options);
  g.lastFrame = Now();
  return true;
}

void Frame() {
  WebGame& g = *game;
  // Nothing opens the store file before the saved one has come back from IndexedDB.
  if (!g.host) {
    if (!g.storage->loaded()) return;
    if (!Start(g)) {
      emscripten_cancel_main_loop();
      return;
    }
  }
  const double now = Now();
  const bool running =
      g.autoplay ? g.host->RunVirtualFrames(kAutoplayStepsPerShownFrame) : g.host->RunRealtimeFrame(now - g.lastFrame);
  g.lastFrame = now;
  g.storage->PersistChanges(cb::store::Current());
  if (running) return;
  // The page stays, showing the last frame; the store's last writes are on their way to IndexedDB.
  if (g.autoplay) std::printf("autoplay: done, exit code %d\n", g.autoplay->exitCode());
  emscripten_cancel_main_loop();
}

// Flags that name files of a desktop, or run without a page to show, have no place here.
std::string RefusedFlag(const LaunchOptions& o) {
  if (o.headless) return "--headless";
  if (!o.script.empty()) return "--script";
  if (!o.screenshot.empty()) return "--screenshot";
  if (!o.dataDir.empty()) return "--data-dir";
  if (o.listReminders) return "--list-reminders";
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto* g = new WebGame();  // lives as long as the page
  if (auto code = curbside::ReadLaunchOptions(args, g->options)) return *code;
  if (const std::string refused = RefusedFlag(g->options); !refused.empty()) {
    std::fprintf(stderr, "curbside: %s: not in the browser\n", refused.c_str());
    return 2;
  }
  if (auto code = curbside::LoadGameData()) return *code;
  g->options.dataDir = kDataDir;
  g->storage = std::make_unique<cb::BrowserStorage>(kDataDir);
  game = g;
  emscripten_set_main_loop(Frame, kFramesPerSecond, 0);
  return 0;
}

#pragma once
// The game's window with its OpenGL context (3.3 core, or OpenGL ES 3.0 where
// that is what the system has). It turns window events into the engine's
// application pause and quit, and hands every event to its listeners.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/bitmap.h"
#include "platform/render/render_types.h"

struct SDL_Window;
union SDL_Event;

namespace cb {

struct WindowOptions {
  std::string title = "Curbside";
  int width = 1280;
  int height = 720;
  bool resizable = true;
  /// Full screen at the desktop's own size (width and height are then the size to return to).
  bool fullscreen = false;
  /// Ask for OpenGL ES 3.0 before desktop OpenGL 3.3 (what phones and browsers have).
#ifdef __EMSCRIPTEN__
  bool preferGles = true;  // WebGL 2
#else
  bool preferGles = false;
#endif
  /// SDL video driver to use ("offscreen" draws without a display); empty: SDL_VIDEODRIVER or SDL's choice.
  std::string videoDriver;
};

struct WindowError {
  /// No display to open a window on (and no driver was asked for by name).
  bool noDisplay = false;
  std::string message;
};

class Window {
 public:
  using EventListener = std::function<void(const SDL_Event&)>;

  /// Opens the window with its GL context current on this thread; nullptr and `error` when it cannot.
  static std::unique_ptr<Window> Open(const WindowOptions& options, WindowError& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Handles pending events: minimise, focus loss and going to the background pause the
  /// engine's application (restore and focus resume it), closing quits; then every event
  /// goes to the listeners in the order they were added.
  void PollEvents();
  /// Adds a listener; the id removes it.
  int AddEventListener(EventListener listener);
  void RemoveEventListener(int id);

  /// The picture the desktop shows for the window (title bar, task switcher); SDL copies it.
  void SetIcon(const Bitmap& icon);

  /// Shows the frame drawn on the GL context.
  void SwapBuffers();
  /// Size in pixels of the GL surface (larger than size() on high-DPI screens).
  PixelSize drawableSize() const;
  /// Size in screen units.
  PixelSize size() const;
  /// The SDL video driver in use ("x11", "wayland", "offscreen"...).
  const std::string& videoDriver() const { return driver_; }
  /// Whether the context is OpenGL ES rather than desktop OpenGL.
  bool isGles() const { return gles_; }
  SDL_Window* handle() const { return window_; }

 private:
  Window() = default;
  void HandleEvent(const SDL_Event& e);
  void UpdatePause();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  std::string driver_;
  bool gles_ = false;
  bool minimized_ = false;
  bool hidden_ = false;  // a hidden browser tab, a window taken off the screen
  bool focused_ = true;
  bool background_ = false;
  std::vector<std::pair<int, EventListener>> listeners_;
  int nextListener_ = 1;
};

}  // namespace cb

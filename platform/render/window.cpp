#include "platform/render/window.h"

#include <SDL2/SDL.h>

#include <algorithm>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#include <link.h>
#endif

#include "platform/core/engine.h"
#include "platform/render/gl_api.h"

namespace cb {

namespace {

struct ContextKind {
  bool gles;
  int major;
  int minor;
};

// Desktop OpenGL 3.3 core first; OpenGL ES 3.0 where that is all there is.
constexpr ContextKind kDesktopFirst[] = {{false, 3, 3}, {true, 3, 0}};
constexpr ContextKind kGlesFirst[] = {{true, 3, 0}, {false, 3, 3}};

void SetContextAttributes(const ContextKind& k) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, k.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, k.major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, k.minor);
  if (!k.gles) SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

bool IsHeadlessDriver(const std::string& d) { return d == "offscreen" || d == "dummy" || d == "evdev"; }

bool Set(const char* var) {
  const char* v = SDL_getenv(var);
  return v && *v;
}

// On a Linux desktop a display is an X or Wayland server. Asking SDL without
// one only makes its Wayland probe print noise before it gives up.
bool NoDesktopDisplay() {
#if defined(__linux__) && !defined(__ANDROID__)
  return !Set("DISPLAY") && !Set("WAYLAND_DISPLAY");
#else
  return false;
#endif
}

// Keeps every library loaded so far (the GL driver among them) loaded for the
// rest of the process. Mesa's drivers leave a few allocations behind when they
// are unloaded with the window, which the leak checker of the sanitizer build
// then reports from an unknown module; pinned, they stay reachable.
void PinLoadedLibraries() {
#if defined(__linux__) && !defined(__ANDROID__)
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, WindowError& error) {
  error = WindowError{};
  const bool driverAsked = !options.videoDriver.empty() || Set("SDL_VIDEODRIVER");
  if (!driverAsked && NoDesktopDisplay()) {
    error.noDisplay = true;
    error.message = "no display found";
    return nullptr;
  }
  if (!options.videoDriver.empty())
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str(), SDL_HINT_OVERRIDE);
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
  if (!options.videoDriver.empty()) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, nullptr, SDL_HINT_OVERRIDE);
  if (started != 0) {
    if (driverAsked) {
      error.message = std::string("cannot start the video driver: ") + SDL_GetError();
    } else {
      error.noDisplay = true;
      error.message = "no display found";
    }
    return nullptr;
  }

  std::unique_ptr<Window> w(new Window());
  const char* driver = SDL_GetCurrentVideoDriver();
  w->driver_ = driver ? driver : "";
  // SDL falls back to its offscreen driver when there is no display: that is an
  // invisible game nobody asked for.
  if ((!driverAsked && IsHeadlessDriver(w->driver_)) || SDL_GetNumVideoDisplays() < 1) {
    error.noDisplay = true;
    error.message = "no display found";
    return nullptr;  // the destructor shuts the video subsystem down
  }

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  std::string why;
  for (const ContextKind& kind : options.preferGles ? kGlesFirst : kDesktopFirst) {
    SetContextAttributes(kind);
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (!w->window_) {
      why = SDL_GetError();
      continue;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_) {
      const int version = gl::ContextVersion();
      if (gl::IsDesktop() ? version >= 33 : version >= 30) {
        w->gles_ = !gl::IsDesktop();
        break;
      }
      why = "OpenGL " + std::to_string(version / 10) + "." + std::to_string(version % 10) + " is too old";
      SDL_GL_DeleteContext(w->context_);
      w->context_ = nullptr;
    } else {
      why = SDL_GetError();
    }
    SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
  }
  if (!w->context_) {
    error.message = "cannot create an OpenGL 3.3 or OpenGL ES 3.0 context (" + w->driver_ + "): " + why;
    return nullptr;
  }
#ifndef __EMSCRIPTEN__
  // The main loop paces the frames. In the browser the page's loop does, and
  // a swap interval would change that loop's timing.
  SDL_GL_SetSwapInterval(0);
#endif
  PinLoadedLibraries();
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // The last SDL user out also frees SDL's own state (its D-Bus connection among it).
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void Window::PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    HandleEvent(e);
    // Copied: a listener may add or remove listeners.
    const auto listeners = listeners_;
    for (const auto& l : listeners) l.second(e);
  }
}

void Window::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      if (Engine::Exists()) Engine::Get().Quit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      background_ = true;
      UpdatePause();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      background_ = false;
      UpdatePause();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.windowID != SDL_GetWindowID(window_)) break;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          if (Engine::Exists()) Engine::Get().Quit();
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimized_ = true;
          UpdatePause();
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          minimized_ = false;
          UpdatePause();
          break;
        case SDL_WINDOWEVENT_HIDDEN:
          hidden_ = true;
          UpdatePause();
          break;
        case SDL_WINDOWEVENT_SHOWN:
          hidden_ = false;
          UpdatePause();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = false;
          UpdatePause();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focused_ = true;
          UpdatePause();
          break;
        default: break;
      }
      break;
    default: break;
  }
}

void Window::UpdatePause() {
  // Out of sight or out of focus is the background, as on a phone: the game holds and, back in a
  // level, opens its pause page.
  if (Engine::Exists()) Engine::Get().SetApplicationPaused(minimized_ || hidden_ || !focused_ || background_);
}

int Window::AddEventListener(EventListener listener) {
  listeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void Window::RemoveEventListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }),
                   listeners_.end());
}

void Window::SetIcon(const Bitmap& icon) {
  if (icon.empty() ||
      icon.rgba.size() < static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height) * 4)
    return;
  // SDL reads the pixels through the surface and keeps a copy of its own.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.width,
                                                            icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

PixelSize Window::drawableSize() const {
  PixelSize s;
  SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
  return s;
}

PixelSize Window::size() const {
  PixelSize s;
  SDL_GetWindowSize(window_, &s.width, &s.height);
  return s;
}

}  // namespace cb

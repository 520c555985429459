#pragma once
// LateLibrary: a shared library opened the first time one of its functions is
// called, not when the program starts.
//
// The desktop build reaches SDL2, SDL2_ttf and SDL2_mixer through it: between
// them they bring in some eighty shared libraries (sound servers, codecs, font
// shaping, X11, Wayland), and mapping those took the dynamic loader about 15 ms
// of every launch, a headless run's included, which calls none of them. A
// window, the sound device or the font opens them on first use instead. The
// functions the game calls are listed in sdl2_calls.cpp and its two siblings;
// a call missing there is a link error naming it, never a silent direct link.
#include <string>

namespace cb {

class LateLibrary {
 public:
  /// `soname` as the dynamic loader looks it up ("libSDL2-2.0.so.0").
  explicit LateLibrary(const char* soname) : soname_(soname) {}
  LateLibrary(const LateLibrary&) = delete;
  LateLibrary& operator=(const LateLibrary&) = delete;

  /// The address of the named function, the library opened on the first call (safe from any
  /// thread). A library or a function that cannot be found writes one line naming it and what
  /// the loader said, and ends the program with exit code 1: the caller was built against it and
  /// has no way to go on without it.
  void* Function(const char* name);

  /// Opens the library if it can be had, for a caller that can go on without it (the sound
  /// library: the game plays silently). False, with the loader's line (it names the library)
  /// in `why`, when it cannot; nothing ends, and a later Function() still ends the program.
  bool Available(std::string& why);

  /// Whether the library is open in this process (by this or by anything else). For tests.
  static bool IsLoaded(const char* soname);

 private:
  void* Open();
  const char* soname_;
  void* handle_ = nullptr;
};

}  // namespace cb

#pragma once
// The OpenGL entry points: libepoxy's on the desktop, emscripten's OpenGL ES 3.0
// headers in the browser (WebGL 2, where the functions come with the page).
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>

#include <cstdio>
#else
#include <epoxy/gl.h>
#endif

namespace cb::gl {

/// The current context's version as major * 10 + minor (33 for 3.3, 30 for ES 3.0).
inline int ContextVersion() {
#ifdef __EMSCRIPTEN__
  // "OpenGL ES 3.0 (WebGL 2.0 ...)"
  const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  int major = 0, minor = 0;
  if (!text || std::sscanf(text, "OpenGL ES %d.%d", &major, &minor) != 2) return 0;
  return major * 10 + minor;
#else
  return epoxy_gl_version();
#endif
}

/// Whether the current context is desktop OpenGL rather than OpenGL ES.
inline bool IsDesktop() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return epoxy_is_desktop_gl();
#endif
}

}  // namespace cb::gl

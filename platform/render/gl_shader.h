#pragma once
// Shader programs from GLSL sources sharing one version header (desktop or ES).
#include <string>

#include "platform/render/gl_api.h"

namespace cb {

/// Compiles and links a program; 0 and a one-line message naming `what` (e.g. "UI shader") on failure.
GLuint BuildShaderProgram(const char* header, const char* vertex, const char* fragment, const std::string& what,
                          std::string& error);

}  // namespace cb

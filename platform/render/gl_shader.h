#pragma once
// Shader programs from GLSL sources sharing one version header (desktop or ES).
#include <string>

#include "platform/render/gl_api.h"

namespace cb {

/// The version line (and, for OpenGL ES, the default precisions) every shader of the game starts
/// with: the bodies are written for both GLSL 3.30 core and GLSL ES 3.00, only this differs.
const char* GlslHeader(bool gles);

/// Compiles and links a program from bodies that follow GlslHeader(gles); 0 and a one-line
/// message naming `what` (e.g. "UI shader") on failure.
GLuint BuildShaderProgram(bool gles, const char* vertex, const char* fragment, const std::string& what,
                          std::string& error);

}  // namespace cb

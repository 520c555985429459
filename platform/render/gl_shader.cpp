/*
 * Compiles a vertex and a fragment body behind one shared version header and links them; the first
 * step to fail writes the error, deletes the GL objects made so far and returns 0.
 */
#include "platform/render/gl_shader.h"

namespace cb {

namespace {

GLuint Compile(GLenum type, const char* header, const char* body, const std::string& what, std::string& error) {
  const GLuint s = glCreateShader(type);
  const char* parts[2] = {header, body};
  // The header goes first because GLSL wants #version ahead of any code; null lengths mean both
  // strings are read up to their terminator.
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char text[1024] = {};
    glGetShaderInfoLog(s, sizeof text, nullptr, text);
    error = what + " does not compile: " + text;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

const char* GlslHeader(bool gles) {
  return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n"
              : "#version 330 core\n";
}

GLuint BuildShaderProgram(bool gles, const char* vertex, const char* fragment, const std::string& what,
                          std::string& error) {
  const char* header = GlslHeader(gles);
  const GLuint vs = Compile(GL_VERTEX_SHADER, header, vertex, what, error);
  if (!vs) return 0;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, header, fragment, what, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // While attached, the shaders are only marked for deletion, so they last until the program
  // itself is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[1024] = {};
    glGetProgramInfoLog(p, sizeof text, nullptr, text);
    // The added "s" makes "UI shader" read "UI shaders do not link: ...".
    error = what + "s do not link: " + text;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace cb

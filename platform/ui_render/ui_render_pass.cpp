/*
 * Turns the interface into OpenGL draws. Setup builds one shader program, one vertex array and one
 * streaming buffer, then connects font, glyph cache, atlas and batcher. Each frame runs in a fixed
 * order: layout, batching, atlas upload, then one draw per batch. Batching can add pictures to the
 * atlas, so the upload has to follow it, and the batches' page numbers index the texture list that
 * the upload fills. All of it, teardown included, needs the GL context to be current.
 */
#include "platform/ui_render/ui_render_pass.h"

#include <cstddef>

#include "platform/core/log.h"
#include "platform/render/gl_api.h"
#include "platform/render/gl_shader.h"
#include "platform/render/renderer.h"
#include "platform/ui_render/font.h"
#include "platform/ui_render/glyph_cache.h"
#include "platform/ui_render/ui_skin.h"

namespace cb {

namespace {

// Maps pixels, y up, to clip space: on a screen 800 wide, x = 200 gives 200 / 800 * 2 - 1 = -0.5.
// The attribute locations must match the indices set in Init.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 oColor;
void main() {
  oColor = texture(uAtlas, vUv) * vColor;
}
)";

// With a buffer bound, glVertexAttribPointer reads its pointer argument as a byte offset into that
// buffer.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

std::unique_ptr<UiRenderPass> UiRenderPass::Create(bool gles, std::string& error) {
  std::unique_ptr<UiRenderPass> p(new UiRenderPass());
  // A failed Init destroys the half-built pass; the destructor skips GL names that are still 0.
  if (!p->Init(gles, error)) return nullptr;
  return p;
}

bool UiRenderPass::Init(bool gles, std::string& error) {
  UiSkin::Register();
  program_ = BuildShaderProgram(gles, kVertex, kFragment, "UI shader", error);
  if (!program_) return false;
  screenUniform_ = glGetUniformLocation(program_, "uScreen");
  glUseProgram(program_);
  // The sampler reads unit 0, the one Draw activates. The program keeps this value, so setting it
  // once is enough, but it must be in use at that moment.
  glUniform1i(glGetUniformLocation(program_, "uAtlas"), 0);
  glUseProgram(0);

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glEnableVertexAttribArray(0);
  // Each attribute call records the currently bound buffer in the vertex array, so both must be
  // bound first.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  // GL_TRUE normalises the colour bytes, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), Offset(offsetof(UiVertex, color)));
  glBindVertexArray(0);
  if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
    error = "OpenGL error " + std::to_string(e) + " while setting up the UI";
    return false;
  }

  std::string why;
  font_ = Font::Open(Font::FindDefaultPath(), why);
  // A missing font doesn't fail Init: glyphs_ stays null and the batcher is built without text.
  if (font_) {
    glyphs_ = std::make_unique<GlyphCache>(*font_, atlas_);
  } else {
    log::Error("UI: labels are not drawn: " + why);
  }
  batcher_ = std::make_unique<UiBatcher>(atlas_, glyphs_.get());
  return true;
}

UiRenderPass::~UiRenderPass() {
  if (!textures_.empty()) glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
  if (buffer_) glDeleteBuffers(1, &buffer_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
  // The batcher holds a plain pointer to the glyph cache, so it goes first.
  batcher_.reset();
  glyphs_.reset();
}

void UiRenderPass::Upload() {
  for (int i = 0; i < atlas_.pageCount(); ++i) {
    UiAtlas::Page& page = atlas_.page(i);
    // Pages are visited in ascending order, so push_back keeps each texture at its page's index.
    if (static_cast<std::size_t>(i) >= textures_.size()) {
      GLuint t = 0;
      glGenTextures(1, &t);
      glBindTexture(GL_TEXTURE_2D, t);
      // The default minifying filter expects mipmaps; with only level 0 uploaded, the texture
      // would be incomplete.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, page.width, page.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, page.rgba.data());
      textures_.push_back(t);
      page.created = true;
      page.dirtyTop = page.dirtyBottom = 0;
      continue;
    }
    // An empty dirty range means the page is unchanged; otherwise the range serves only as a flag,
    // since the whole page is sent.
    if (page.dirtyBottom <= page.dirtyTop) continue;
    // New pictures (a glyph met for the first time) go into a fresh texture holding the whole
    // page: writing into the one that earlier frames still draw from would make the driver
    // finish all of them first. The old one is freed once those frames are done with it.
    GLuint fresh = 0;
    glGenTextures(1, &fresh);
    glBindTexture(GL_TEXTURE_2D, fresh);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, page.width, page.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, page.rgba.data());
    glDeleteTextures(1, &textures_[static_cast<std::size_t>(i)]);
    textures_[static_cast<std::size_t>(i)] = fresh;
    page.dirtyTop = page.dirtyBottom = 0;
  }
}

void UiRenderPass::Draw(RenderContext& ctx) {
  // Reset before the early return, so a frame with nothing to draw reports 0.
  drawCalls_ = 0;
  const Vec2 screen{static_cast<float>(ctx.size.width), static_cast<float>(ctx.size.height)};
  layout_.Build(screen);
  batcher_->Build(layout_);
  const auto& vertices = batcher_->vertices();
  if (vertices.empty()) return;
  Upload();

  glViewport(0, 0, ctx.size.width, ctx.size.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Colours blend over the world; the frame's own alpha keeps adding up towards opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniform2f(screenUniform_, screen.x, screen.y);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const std::size_t bytes = vertices.size() * sizeof(UiVertex);
  // Grows with half as much to spare and never shrinks: 20000 bytes needed reserves 30000, which
  // then serves until a frame needs more.
  if (bytes > bufferBytes_) bufferBytes_ = bytes * 3 / 2;
  // A fresh store each frame: the driver need not wait for the last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferBytes_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
  glActiveTexture(GL_TEXTURE0);
  // Batches are drawn in their given order, because blending depends on back to front.
  for (const UiBatch& b : batcher_->batches()) {
    glBindTexture(GL_TEXTURE_2D, textures_[static_cast<std::size_t>(b.page)]);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    ++drawCalls_;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  // Depth clears obey this mask too, so leaving it off would stop a later clear from working.
  glDepthMask(GL_TRUE);
  FrameStats& s = ctx.renderer.stats();
  // Added rather than assigned, as the frame's totals also count other passes.
  s.drawCalls += drawCalls_;
  s.triangles += static_cast<int>(vertices.size() / 3);
}

}  // namespace cb

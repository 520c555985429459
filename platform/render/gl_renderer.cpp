#include "platform/render/gl_renderer.h"

#include "platform/render/gl_api.h"
#include "platform/render/gl_shader.h"

#include <cstddef>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/window.h"

namespace cb {

namespace {

constexpr const char* kWorldVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vColor = vec4(aColor, 1.0) * iColor;
}
)";

constexpr const char* kWorldFragment = R"(
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
layout(location = 0) out vec4 oColor;
void main() {
  vec3 n = normalize(vNormal);
  float sun = max(dot(n, -uLightDirection), 0.0);
  // A little more ambient facing up, so walls and roofs part even in shade.
  vec3 light = uAmbient * (0.85 + 0.15 * n.y) + uLightColor * sun;
  oColor = vec4(vColor.rgb * light, vColor.a);
}
)";

// One triangle over the whole screen at the far plane: the depth test leaves
// the sky only where no mesh was drawn.
constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  gl_Position = vec4(p, 1.0, 1.0);
  vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
  vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
}
)";

// Same curve as SkyMaterial::Evaluate.
constexpr const char* kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
layout(location = 0) out vec4 oColor;
void main() {
  float y = normalize(vDirection).y;
  vec3 c = y >= 0.0 ? mix(uHorizon, uZenith, pow(min(y, 1.0), 0.6)) : mix(uHorizon, uGround, min(-y * 3.0, 1.0));
  oColor = vec4(c, 1.0);
}
)";

void SetVec3(GLint location, const Vec3& v) { glUniform3f(location, v.x, v.y, v.z); }

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

struct GlRenderer::Programs {
  GLuint world = 0;
  GLint viewProjection = -1, lightDirection = -1, lightColor = -1, ambient = -1;
  GLuint sky = 0;
  GLint inverseViewProjection = -1, zenith = -1, horizon = -1, ground = -1;
};

std::unique_ptr<GlRenderer> GlRenderer::Create(Window& window, std::string& error) {
  std::unique_ptr<GlRenderer> r(new GlRenderer(window));
  if (!r->Init(error)) return nullptr;
  return r;
}

GlRenderer::GlRenderer(Window& window) : window_(window), programs_(std::make_unique<Programs>()) {}

bool GlRenderer::Init(std::string& error) {
  const bool gles = window_.isGles();
  Programs& p = *programs_;
  p.world = BuildShaderProgram(gles, kWorldVertex, kWorldFragment, "shader", error);
  if (!p.world) return false;
  p.viewProjection = glGetUniformLocation(p.world, "uViewProjection");
  p.lightDirection = glGetUniformLocation(p.world, "uLightDirection");
  p.lightColor = glGetUniformLocation(p.world, "uLightColor");
  p.ambient = glGetUniformLocation(p.world, "uAmbient");
  p.sky = BuildShaderProgram(gles, kSkyVertex, kSkyFragment, "shader", error);
  if (!p.sky) return false;
  p.inverseViewProjection = glGetUniformLocation(p.sky, "uInverseViewProjection");
  p.zenith = glGetUniformLocation(p.sky, "uZenith");
  p.horizon = glGetUniformLocation(p.sky, "uHorizon");
  p.ground = glGetUniformLocation(p.sky, "uGround");
  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &skyVao_);  // core profiles draw nothing without a bound vertex array
  if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
    error = "OpenGL error " + std::to_string(e) + " while setting up";
    return false;
  }
  return true;
}

GlRenderer::~GlRenderer() {
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertexBuffer);
    glDeleteBuffers(1, &m.indexBuffer);
  }
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteVertexArrays(1, &skyVao_);
  glDeleteProgram(programs_->world);
  glDeleteProgram(programs_->sky);
}

PixelSize GlRenderer::drawableSize() const { return window_.drawableSize(); }

GlRenderer::GpuMesh& GlRenderer::Upload(const std::shared_ptr<const Mesh>& mesh) {
  auto [it, added] = meshes_.try_emplace(mesh->id());
  GpuMesh& g = it->second;
  if (!added) return g;
  g.mesh = mesh;
  g.indexCount = static_cast<int>(mesh->indices().size());
  glGenVertexArrays(1, &g.vao);
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices().size() * sizeof(Vertex)), mesh->vertices().data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &g.indexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(std::uint32_t)),
               mesh->indices().data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, color)));
  for (GLuint loc = 3; loc <= 10; ++loc) {
    glEnableVertexAttribArray(loc);
    glVertexAttribDivisor(loc, 1);
  }
  glBindVertexArray(0);
  return g;
}

void GlRenderer::FreeDeadMeshes() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.mesh.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vertexBuffer);
      glDeleteBuffers(1, &it->second.indexBuffer);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlRenderer::DrawBatches(const std::vector<MeshBatch>& batches) {
  constexpr GLsizei stride = sizeof(InstanceData);
  for (const MeshBatch& b : batches) {
    GpuMesh& g = Upload(b.mesh);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Instanced draws cannot start at an instance offset in ES 3.0: point the
    // per-instance attributes at this batch's run instead.
    const std::size_t base = static_cast<std::size_t>(b.first) * sizeof(InstanceData);
    for (GLuint c = 0; c < 4; ++c)
      glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(InstanceData, model) + c * 16));
    for (GLuint c = 0; c < 3; ++c)
      glVertexAttribPointer(7 + c, 3, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(InstanceData, normalMatrix) + c * 12));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(InstanceData, color)));
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
    FrameStats& s = stats();
    ++s.drawCalls;
    s.instances += static_cast<int>(b.count);
    s.triangles += static_cast<int>(b.count) * g.indexCount / 3;
  }
}

void GlRenderer::DrawWorld(const FrameView& view, const DrawList& list) {
  FreeDeadMeshes();
  const PixelSize size = drawableSize();
  glViewport(0, 0, size.width, size.height);
  const Color clear = view.drawSky ? view.sky.horizon : view.clearColor;
  glClearColor(clear.r, clear.g, clear.b, 1.f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  stats().culled += list.culled();
  if (!view.hasCamera) return;

  const Programs& p = *programs_;
  const Mat4 viewProjection = view.projection * view.view;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The view flips Z (the world has +Z forward), which turns the winding over.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);

  const auto& instances = list.instances();
  if (!instances.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)), instances.data(),
                 GL_STREAM_DRAW);
  }
  glUseProgram(p.world);
  glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
  SetVec3(p.lightDirection, view.lightDirection);
  SetVec3(p.lightColor, Vec3{view.lightColor});
  SetVec3(p.ambient, Vec3{view.ambientLight});
  DrawBatches(list.opaque());

  if (view.drawSky) {
    const Mat4 inverse = glm::inverse(viewProjection);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);  // the screen triangle's winding is not flipped like the world's
    glUseProgram(p.sky);
    glUniformMatrix4fv(p.inverseViewProjection, 1, GL_FALSE, &inverse[0][0]);
    SetVec3(p.zenith, Vec3{view.sky.zenith});
    SetVec3(p.horizon, Vec3{view.sky.horizon});
    SetVec3(p.ground, Vec3{view.sky.ground});
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats().drawCalls;
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
  }

  if (!list.blended().empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glUseProgram(p.world);
    DrawBatches(list.blended());
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
}

void GlRenderer::Present() { window_.SwapBuffers(); }

bool GlRenderer::ReadPixels(Bitmap& out) {
  const PixelSize size = drawableSize();
  if (size.width <= 0 || size.height <= 0) return false;
  out.width = size.width;
  out.height = size.height;
  const std::size_t row = static_cast<std::size_t>(size.width) * 4;
  std::vector<std::uint8_t> flipped(row * static_cast<std::size_t>(size.height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  if (glGetError() != GL_NO_ERROR) return false;
  out.rgba.resize(flipped.size());
  // GL's rows start at the bottom; pictures start at the top.
  for (int y = 0; y < size.height; ++y)
    std::copy_n(flipped.data() + static_cast<std::size_t>(size.height - 1 - y) * row, row,
                out.rgba.data() + static_cast<std::size_t>(y) * row);
  for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return true;
}

}  // namespace cb

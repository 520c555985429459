/*
 * Draws a frame with OpenGL: a depth map seen from the sun, then opaque meshes, sky and blended
 * meshes into an offscreen target, and last that picture onto the window. Create sets everything
 * up through Init, DrawWorld runs the passes, and Present shows the result. Both mesh passes go
 * through DrawBatches and fill the same instance buffer, so the shadow draws must be issued before
 * the world's instances are uploaded. Meshes and textures are uploaded when first drawn and freed
 * once their owners let go. The GL context must be current throughout, destruction included.
 */
#include "platform/render/gl_renderer.h"

#include "platform/render/gl_api.h"
#include "platform/render/gl_shader.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/log.h"
#include "platform/render/window.h"

namespace cb {

namespace {

// Attribute locations shared by the world and shadow programs, so one vertex array per mesh serves both.
constexpr const char* kWorldVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
layout(location = 11) in vec4 iColor;
layout(location = 12) in vec4 iEmission;
layout(location = 13) in vec4 iTexturing;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec4 vEmission;
out vec3 vShadow;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
  vWorld = world.xyz;
  vNormal = n;
  vColor = vec4(aColor, 1.0) * iColor;
  vEmission = iEmission;
  // World mapping: from above on flat faces, from the side on walls, in metres.
  vec2 planar = abs(n.y) > 0.5 ? world.xz : vec2(world.x + world.z, world.y);
  vUv = (iTexturing.z > 0.5 ? planar : aUv) * iTexturing.xy;
  // Looked up a little off the surface, so a face never shadows itself (no acne).
  vec4 s = uShadowMatrix * vec4(world.xyz + n * uNormalOffset, 1.0);
  vShadow = s.xyz / s.w;
  gl_Position = uViewProjection * world;
}
)";

// Same sky curve as SkyMaterial::Evaluate; the world fades into it with distance.
constexpr const char* kSkyFunction = R"(
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
vec3 SkyColor(float y) {
  return y >= 0.0 ? mix(uHorizon, uZenith, pow(min(y, 1.0), 0.6)) : mix(uHorizon, uGround, min(-y * 3.0, 1.0));
}
)";

// Light is summed in linear colour, then tone mapped and turned to sRGB. Fog is mixed in after
// that, because SkyColor works in the painted colours and must match the sky pass. A factor of 12
// on the edge distance brings shadows to full strength 1/12 of the map in from its border. The
// text relies on kSkyFunction being joined in front of it.
constexpr const char* kWorldFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec4 vEmission;
in vec3 vShadow;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform float uShadowOn;
uniform float uShadowTexel;
uniform vec3 uSunDirection;
uniform vec3 uSunLight;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform vec3 uEye;
uniform vec2 uFog;
layout(location = 0) out vec4 oColor;

vec3 ToLinear(vec3 c) { return pow(c, vec3(2.2)); }
vec3 ToSrgb(vec3 c) {
  return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}
// A filmic curve: keeps colours saturated and rolls highlights off instead of clipping them.
vec3 ToneMap(vec3 x) { return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0); }

float SunVisibility() {
  if (uShadowOn < 0.5) return 1.0;
  vec3 p = vShadow;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // Four bilinear comparisons: sixteen texels, a soft edge.
  float d = uShadowTexel * 0.75;
  float lit = texture(uShadowMap, vec3(p.xy + vec2(-d, -d), p.z)) + texture(uShadowMap, vec3(p.xy + vec2(d, -d), p.z)) +
              texture(uShadowMap, vec3(p.xy + vec2(-d, d), p.z)) + texture(uShadowMap, vec3(p.xy + vec2(d, d), p.z));
  // Fade out towards the edge of the shadowed area instead of ending in a line.
  vec2 edge = min(p.xy, 1.0 - p.xy);
  return mix(1.0, lit * 0.25, clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0));
}

void main() {
  vec4 texel = texture(uTexture, vUv);
  // Clear parts of a texture leave no trace (painted markings over a floor).
  if (texel.a < 0.5) discard;
  vec3 albedo = ToLinear(vColor.rgb * texel.rgb);
  vec3 n = normalize(vNormal);
  vec3 toSun = -uSunDirection;
  float facing = max(dot(n, toSun), 0.0);
  float sun = facing > 0.0 ? facing * SunVisibility() : 0.0;
  vec3 ambient = mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5);
  vec3 toEye = normalize(uEye - vWorld);
  vec3 halfway = normalize(toSun + toEye);
  float fresnel = 0.04 + 0.96 * pow(1.0 - max(dot(n, toEye), 0.0), 5.0);
  float highlight = vEmission.a * (pow(max(dot(n, halfway), 0.0), 60.0) * 2.0 + fresnel * 0.25) * sun;
  vec3 light = albedo * (ambient + uSunLight * sun) + uSunLight * highlight + vEmission.rgb;
  vec3 shown = ToSrgb(ToneMap(light));
  float distance = length(vWorld - uEye);
  float fog = smoothstep(uFog.x, uFog.y, distance);
  vec3 sky = SkyColor(max((vWorld.y - uEye.y) / max(distance, 0.001), 0.0));
  oColor = vec4(mix(shown, sky, fog), vColor.a * texel.a);
}
)";

// The locations must stay equal to those in kWorldVertex, because Upload and DrawBatches set
// attributes up by number.
constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0)); }
)";

// The pass writes nothing but depth, yet OpenGL ES needs a fragment stage to link a program. No
// texture is read, so the clear parts of a texture still cast a shadow.
constexpr const char* kShadowFragment = R"(
void main() {}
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

// Normalised per pixel, since the direction interpolated between corners does not keep its length.
// The colour skips tone mapping, as the fog's does.
constexpr const char* kSkyFragment = R"(
in vec3 vDirection;
layout(location = 0) out vec4 oColor;
void main() { oColor = vec4(SkyColor(normalize(vDirection).y), 1.0); }
)";

// The world's picture over the whole window.
constexpr const char* kCompositeVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Alpha is set to 1, so whatever blending left in the picture's alpha does not reach the window.
constexpr const char* kCompositeFragment = R"(
in vec2 vUv;
uniform sampler2D uPicture;
layout(location = 0) out vec4 oColor;
void main() { oColor = vec4(texture(uPicture, vUv).rgb, 1.0); }
)";

void SetVec3(GLint location, const Vec3& v) { glUniform3f(location, v.x, v.y, v.z); }

// With a buffer bound, glVertexAttribPointer takes a byte offset in the shape of a pointer.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// The same curve as the world shader's ToLinear, so lights and surfaces multiply in one colour
// space. A channel of 0.5 becomes about 0.22.
Vec3 ToLinear(const Color& c) { return glm::pow(Vec3{c}, Vec3{2.2f}); }

// How bright the sun and the sky are, over their painted colours.
constexpr float kSunStrength = 1.9f;
constexpr float kSkyStrength = 0.5f;
// Scales the sky's ground colour into the light that reaches faces looking down.
constexpr float kGroundBounce = 0.3f;
// The shadowed stretch in front of the camera, metres.
constexpr float kShadowDistance = 60.f;

// GLSL needs a function declared before its use, so the sky function goes in as the first part.
std::string Join(const char* a, const char* b) { return std::string(a) + b; }

}  // namespace

// Program names with their uniform locations. A location of -1 is what GL reports for a uniform
// the linker dropped, and setting it is silently ignored, so no call needs a check.
struct GlRenderer::Programs {
  GLuint world = 0;
  GLint viewProjection = -1, shadowMatrix = -1, normalOffset = -1, texture = -1, shadowMap = -1, shadowOn = -1,
        shadowTexel = -1, sunDirection = -1, sunLight = -1, skyLight = -1, groundLight = -1, eye = -1, fog = -1,
        worldZenith = -1, worldHorizon = -1, worldGround = -1;
  GLuint shadow = 0;
  GLint shadowViewProjection = -1;
  GLuint sky = 0;
  GLint inverseViewProjection = -1, zenith = -1, horizon = -1, ground = -1;
  GLuint composite = 0;
  GLint picture = -1;
  // The framebuffer that stands for the window. It need not be 0 on every platform.
  int defaultFramebuffer = 0;
};

// When Init fails, the half-built renderer is destroyed on return and the caller gets nullptr.
std::unique_ptr<GlRenderer> GlRenderer::Create(Window& window, std::string& error) {
  std::unique_ptr<GlRenderer> r(new GlRenderer(window));
  if (!r->Init(error)) return nullptr;
  return r;
}

GlRenderer::GlRenderer(Window& window) : window_(window), programs_(std::make_unique<Programs>()) {}

// Builds the four programs first, then the small objects that the passes share, and stops at the
// first failure.
bool GlRenderer::Init(std::string& error) {
  const bool gles = window_.isGles();
  Programs& p = *programs_;
  // Read before anything here binds a framebuffer: DrawWorld and ReadPixels come back to this one.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &p.defaultFramebuffer);
  const std::string worldFragment = Join(kSkyFunction, kWorldFragment);
  p.world = BuildShaderProgram(gles, kWorldVertex, worldFragment.c_str(), "shader", error);
  if (!p.world) return false;
  p.viewProjection = glGetUniformLocation(p.world, "uViewProjection");
  p.shadowMatrix = glGetUniformLocation(p.world, "uShadowMatrix");
  p.normalOffset = glGetUniformLocation(p.world, "uNormalOffset");
  p.texture = glGetUniformLocation(p.world, "uTexture");
  p.shadowMap = glGetUniformLocation(p.world, "uShadowMap");
  p.shadowOn = glGetUniformLocation(p.world, "uShadowOn");
  p.shadowTexel = glGetUniformLocation(p.world, "uShadowTexel");
  p.sunDirection = glGetUniformLocation(p.world, "uSunDirection");
  p.sunLight = glGetUniformLocation(p.world, "uSunLight");
  p.skyLight = glGetUniformLocation(p.world, "uSkyLight");
  p.groundLight = glGetUniformLocation(p.world, "uGroundLight");
  p.eye = glGetUniformLocation(p.world, "uEye");
  p.fog = glGetUniformLocation(p.world, "uFog");
  p.worldZenith = glGetUniformLocation(p.world, "uZenith");
  p.worldHorizon = glGetUniformLocation(p.world, "uHorizon");
  p.worldGround = glGetUniformLocation(p.world, "uGround");
  glUseProgram(p.world);
  // Sampler units are stored in the program, so setting them once is enough. The two must differ:
  // a plain and a shadow sampler on one unit make the draw call fail.
  glUniform1i(p.texture, 0);
  glUniform1i(p.shadowMap, 1);

  p.shadow = BuildShaderProgram(gles, kShadowVertex, kShadowFragment, "shadow shader", error);
  if (!p.shadow) return false;
  // The same uniform name as in the world program, but locations belong to one program and cannot
  // be shared.
  p.shadowViewProjection = glGetUniformLocation(p.shadow, "uViewProjection");

  const std::string skyFragment = Join(kSkyFunction, kSkyFragment);
  p.sky = BuildShaderProgram(gles, kSkyVertex, skyFragment.c_str(), "shader", error);
  if (!p.sky) return false;
  p.inverseViewProjection = glGetUniformLocation(p.sky, "uInverseViewProjection");
  p.zenith = glGetUniformLocation(p.sky, "uZenith");
  p.horizon = glGetUniformLocation(p.sky, "uHorizon");
  p.ground = glGetUniformLocation(p.sky, "uGround");

  p.composite = BuildShaderProgram(gles, kCompositeVertex, kCompositeFragment, "shader", error);
  if (!p.composite) return false;
  glUseProgram(p.composite);
  // The location is used just this once, so it is not kept.
  glUniform1i(glGetUniformLocation(p.composite, "uPicture"), 0);
  glUseProgram(0);

  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &screenVao_);  // core profiles draw nothing without a bound vertex array
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
  // EnsureTarget clamps between 1 and this value, which needs a limit of at least 1.
  maxSamples_ = std::max(maxSamples_, 1);

  // Untextured materials sample plain white.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps, and this texture has a single level.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  // GL keeps an error until it is asked for, so one check here also covers the calls above.
  if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
    error = "OpenGL error " + std::to_string(e) + " while setting up";
    return false;
  }
  return true;
}

// Frees every GL object by hand, since names are plain numbers that nothing else releases.
GlRenderer::~GlRenderer() {
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertexBuffer);
    glDeleteBuffers(1, &m.indexBuffer);
  }
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.name);
  ReleaseTarget();
  if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
  glDeleteTextures(1, &whiteTexture_);
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteVertexArrays(1, &screenVao_);
  glDeleteProgram(programs_->world);
  glDeleteProgram(programs_->shadow);
  glDeleteProgram(programs_->sky);
  glDeleteProgram(programs_->composite);
}

PixelSize GlRenderer::drawableSize() const { return window_.drawableSize(); }

// Gives the GPU copy of a mesh, uploading it at the first request. Afterwards the copy is found by
// id and returned as it stands, so a mesh must not change its contents under the same id.
GlRenderer::GpuMesh& GlRenderer::Upload(const std::shared_ptr<const Mesh>& mesh) {
  auto [it, added] = meshes_.try_emplace(mesh->id());
  GpuMesh& g = it->second;
  if (!added) return g;
  // A weak reference: it does not keep the mesh alive, and FreeDeadResources sees when it expires.
  g.mesh = mesh;
  g.indexCount = static_cast<int>(mesh->indices().size());
  glGenVertexArrays(1, &g.vao);
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices().size() * sizeof(Vertex)),
               mesh->vertices().data(), GL_STATIC_DRAW);
  glGenBuffers(1, &g.indexBuffer);
  // The vertex array remembers the index buffer bound while it is bound itself, so this must
  // happen before it is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(std::uint32_t)),
               mesh->indices().data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, uv)));
  // Divisor 1 moves these attributes on once per instance instead of once per vertex. Their
  // pointers are left to DrawBatches, since they depend on where a batch starts.
  for (GLuint loc = 4; loc <= 13; ++loc) {
    glEnableVertexAttribArray(loc);
    glVertexAttribDivisor(loc, 1);
  }
  // Unbound so that a later index buffer binding cannot end up in this mesh's array.
  glBindVertexArray(0);
  return g;
}

// Gives the GL name for a texture, uploading it at first use. A missing or empty texture becomes
// the white one, which leaves the colour unchanged when multiplied, so the shader needs no
// untextured case.
unsigned GlRenderer::TextureName(const std::shared_ptr<const Texture>& texture) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return whiteTexture_;
  auto [it, added] = textures_.try_emplace(texture->id());
  GpuTexture& g = it->second;
  if (!added) return g.name;
  g.texture = texture;
  // Stored because the texture itself is gone by the time FreeDeadResources takes its size off the
  // total.
  g.bytes = texture->gpuBytes();
  textureBytes_ += g.bytes;
  glGenTextures(1, &g.name);
  glBindTexture(GL_TEXTURE_2D, g.name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture->rgba().data());
  // The minifying filter below reads mipmaps; without the full chain the texture would be
  // incomplete and sample as black.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Tiling and world mapping give coordinates beyond 1, which must wrap round.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return g.name;
}

// Deletes the GPU copies of meshes and textures that no longer have an owner. DrawWorld calls it
// first, so something dropped during a frame keeps its copy until the next one.
void GlRenderer::FreeDeadResources() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.mesh.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vertexBuffer);
      glDeleteBuffers(1, &it->second.indexBuffer);
      // erase returns the next element, so the iterator is moved on by hand in the other branch
      // alone.
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.texture.expired()) {
      glDeleteTextures(1, &it->second.name);
      textureBytes_ -= it->second.bytes;
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// Deletes the offscreen target, whichever of its parts exist.
void GlRenderer::ReleaseTarget() {
  Target& t = target_;
  if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
  if (t.resolveFramebuffer) glDeleteFramebuffers(1, &t.resolveFramebuffer);
  // colour names a renderbuffer when multisampled and a texture otherwise, so samples must still
  // be the count the target was built with.
  if (t.samples > 1) {
    glDeleteRenderbuffers(1, &t.colour);
  } else if (t.colour) {
    glDeleteTextures(1, &t.colour);
  }
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  if (t.resolveTexture) glDeleteTextures(1, &t.resolveTexture);
  // Forgets the deleted names, so they are not deleted or drawn into again.
  t = Target{};
}

namespace {
// Makes an empty texture to draw into and leaves it bound. Linear filtering smooths the picture
// when it is stretched over the window, and clamping stops the opposite edge from bleeding in.
GLuint PictureTexture(int width, int height) {
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return tex;
}
}  // namespace

// Makes the offscreen target fit the size and sample count, rebuilding it when one of them
// changed. The early return binds nothing, so the caller has to bind the framebuffer itself.
void GlRenderer::EnsureTarget(int width, int height, int samples) {
  // Clamped before the comparison: with a limit of 4, a request for 8 would otherwise differ from
  // the stored 4 and rebuild the target every frame.
  samples = std::clamp(samples, 1, maxSamples_);
  if (target_.framebuffer && target_.width == width && target_.height == height && target_.samples == samples) return;
  ReleaseTarget();
  Target& t = target_;
  t.width = width;
  t.height = height;
  t.samples = samples;
  glGenFramebuffers(1, &t.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  if (samples > 1) {
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glGenRenderbuffers(1, &t.colour);
    glBindRenderbuffer(GL_RENDERBUFFER, t.colour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.colour);
    // A multisampled renderbuffer cannot be sampled by a shader, so a second framebuffer with a
    // plain texture receives the resolved picture.
    glGenFramebuffers(1, &t.resolveFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.resolveFramebuffer);
    t.resolveTexture = PictureTexture(width, height);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.resolveTexture, 0);
    // The depth attachment and the status check below act on the bound framebuffer, which must be
    // the multisampled one again.
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    t.colour = PictureTexture(width, height);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.colour, 0);
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE && samples > 1) {
    log::Info("renderer: no multisampled target here; drawing without");
    // With the limit at 1, later requests are clamped too and do not try multisampling again. The
    // call below releases the failed target, and it cannot repeat itself because samples is then
    // 1.
    maxSamples_ = 1;
    EnsureTarget(width, height, 1);
  }
}

// Makes the sun's depth texture and its framebuffer at first need. False means that the frame goes
// on without shadows.
bool GlRenderer::EnsureShadowMap() {
  if (shadowFramebuffer_) return true;
  glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  // With comparison on, linear filtering blends the results of neighbouring comparisons, which is
  // where the soft edge in SunVisibility comes from.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A sampler2DShadow gives undefined results without this mode. LEQUAL makes a point lit when it
  // is no farther from the sun than the stored depth.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  // There is no colour attachment, and some desktop contexts call the framebuffer incomplete
  // unless drawing and reading colour are both turned off.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    log::Info("renderer: no shadow map on this context; drawing without shadows");
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteTextures(1, &shadowTexture_);
    // Zero marks the map as absent, for the check at the top and for the destructor.
    shadowFramebuffer_ = shadowTexture_ = 0;
    return false;
  }
  return true;
}

// The sun's view of the stretch of world in front of the camera: the camera's frustum cut
// at kShadowDistance, wrapped in a sphere (so turning the camera does not resize it), seen
// from the sun and moved in whole texels (so the shadows' edges do not crawl as the camera moves).
Mat4 GlRenderer::FitShadow(const FrameView& view) const {
  // Takes the corners of the clip cube back to world space.
  const Mat4 inverse = glm::inverse(view.projection * view.view);
  Vec3 corners[8];
  int k = 0;
  for (float y : {-1.f, 1.f})
    for (float x : {-1.f, 1.f}) {
      const Vec4 n = inverse * Vec4{x, y, -1.f, 1.f}, f = inverse * Vec4{x, y, 1.f, 1.f};
      // Dividing by w undoes the perspective.
      const Vec3 nearPoint = Vec3{n} / n.w, farPoint = Vec3{f} / f.w;
      const Vec3 ray = farPoint - nearPoint;
      const float length = glm::length(ray);
      corners[k++] = nearPoint;
      // Pulls the far corner in along its edge: an edge of 300 m is cut to 60 m by a factor of
      // 0.2. The lower bound avoids dividing by zero.
      corners[k++] = nearPoint + ray * (std::min(length, kShadowDistance) / std::max(length, 1e-4f));
    }
  Vec3 centre{0.f};
  for (const Vec3& c : corners) centre += c / 8.f;
  float radius = 0.f;
  for (const Vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
  // Whole metres absorb small rounding differences between frames, which would otherwise change
  // the map's scale. 41.3 becomes 42.
  radius = std::ceil(radius);
  const Vec3 toSun = -glm::normalize(view.lightDirection);
  // lookAt fails when up is parallel to the line of sight, so a sun within about 8 degrees of the
  // vertical uses Z instead.
  const Vec3 up = std::abs(toSun.y) > 0.99f ? Vec3{0.f, 0.f, 1.f} : Vec3{0.f, 1.f, 0.f};
  // Casters up to two radii towards the sun still throw their shadow in.
  const Mat4 lightView = glm::lookAt(centre + toSun * radius * 2.f, centre, up);
  // The centre lies two radii from the eye, so the sphere fills depths from one to three radii,
  // with one more to spare behind it.
  const Mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.f, radius * 4.f);
  Mat4 m = projection * lightView;
  // Clip space is 2 wide, so half the map's size is the number of texels in one clip unit.
  const float texels = static_cast<float>(kShadowMapSize) * 0.5f;
  // The world's origin serves as the fixed point to line up. On a map of 1000 texels, an origin at
  // 0.3013 lies at texel 150.65, is rounded to 151 and moves to 0.302.
  const Vec4 origin = m * Vec4{0.f, 0.f, 0.f, 1.f};
  const Vec2 snapped = glm::round(Vec2{origin} * texels) / texels;
  // Multiplied from the left, so the shift happens in clip space, after the light's own rotation
  // and scale.
  m = glm::translate(Mat4{1.f}, Vec3{snapped - Vec2{origin}, 0.f}) * m;
  return m;
}

// Draws the depth of the shadow casters as the sun sees them. It changes the framebuffer, viewport
// and culling, which DrawWorld sets again for its own pass.
void GlRenderer::DrawShadowMap(const Mat4& lightViewProjection) {
  casters_.BuildCasters(lightViewProjection);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  // glClear obeys the depth mask: with writes off, the last frame's depths would stay.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);  // thin boards and the car's open shapes throw their shadow either way round
  // Pushes the stored depths away from the sun, more so on slopes, which with the shader's normal
  // offset keeps lit faces from shadowing themselves.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.f);
  const auto& instances = casters_.instances();
  if (!instances.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Replacing the whole store lets the driver hand out new memory while earlier draws still read
    // the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)), instances.data(),
                 GL_STREAM_DRAW);
  }
  glUseProgram(programs_->shadow);
  glUniformMatrix4fv(programs_->shadowViewProjection, 1, GL_FALSE, &lightViewProjection[0][0]);
  DrawBatches(casters_.opaque(), false, true);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// Draws each batch with one instanced call. The caller must have put the instances of the same
// list into instanceBuffer_ and chosen the program. Without `textured` the bound textures are left
// alone; `shadow` only decides which counters go up.
void GlRenderer::DrawBatches(const std::vector<MeshBatch>& batches, bool textured, bool shadow) {
  constexpr GLsizei stride = sizeof(InstanceData);
  // A value no texture is expected to have, so the first batch binds its own.
  unsigned boundTexture = ~0u;
  for (const MeshBatch& b : batches) {
    GpuMesh& g = Upload(b.mesh);
    if (textured) {
      const unsigned name = TextureName(b.texture);
      // Batches are sorted by texture in the opaque lists, so many neighbours need no new binding.
      if (name != boundTexture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, name);
        boundTexture = name;
      }
    }
    glBindVertexArray(g.vao);
    // An attribute pointer takes the buffer bound at that moment, and Upload may just have bound a
    // mesh's vertex buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Instanced draws cannot start at an instance offset in ES 3.0: point the
    // per-instance attributes at this batch's run instead.
    const std::size_t base = static_cast<std::size_t>(b.first) * sizeof(InstanceData);
    // A matrix attribute takes one location per column, here 16 bytes each. For a batch that
    // starts at instance 3, base is 3 * 148 = 444 bytes.
    for (GLuint c = 0; c < 4; ++c)
      glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, stride,
                            Offset(base + offsetof(InstanceData, model) + c * 16));
    // Three columns of three floats, 12 bytes apart with no padding.
    for (GLuint c = 0; c < 3; ++c)
      glVertexAttribPointer(8 + c, 3, GL_FLOAT, GL_FALSE, stride,
                            Offset(base + offsetof(InstanceData, normalMatrix) + c * 12));
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(InstanceData, color)));
    glVertexAttribPointer(12, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(InstanceData, emission)));
    glVertexAttribPointer(13, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(InstanceData, texturing)));
    // The null pointer is offset 0 in the index buffer that the vertex array remembers.
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
    FrameStats& s = stats();
    ++s.drawCalls;
    // Shadow draws count as draw calls but stay out of the instance and triangle figures, which
    // describe the visible picture.
    if (shadow) {
      ++s.shadowDrawCalls;
    } else {
      s.instances += static_cast<int>(b.count);
      // Three instances of a mesh with 36 indices make 3 * 36 / 3 = 36 triangles.
      s.triangles += static_cast<int>(b.count) * g.indexCount / 3;
    }
  }
}

// Draws the frame up to the window's back buffer. `list` must already be built for this view. The
// order of passes matters: each one relies on the depth, colour or buffer contents left by the one
// before.
void GlRenderer::DrawWorld(const FrameView& view, const DrawList& list) {
  FreeDeadResources();
  const Programs& p = *programs_;
  const PixelSize size = drawableSize();
  stats().culled += list.culled();
  // Without a camera the window is just cleared, straight in its own framebuffer, with no
  // offscreen target needed.
  if (!view.hasCamera) {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(p.defaultFramebuffer));
    glViewport(0, 0, size.width, size.height);
    glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, 1.f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    stats().textureBytes = textureBytes_;
    return;
  }

  const Mat4 viewProjection = view.projection * view.view;
  // The map is not created until the quality settings first ask for shadows.
  shadowsOn_ = view.quality.shadows && EnsureShadowMap();
  // Stays the identity without shadows, which keeps the vertex shader's division by w valid.
  Mat4 shadowMatrix{1.f};
  float texelMetres = 0.f;
  if (shadowsOn_) {
    const Mat4 light = FitShadow(view);
    DrawShadowMap(light);
    // Clip space -1..1 to the map's 0..1.
    shadowMatrix = glm::translate(Mat4{1.f}, Vec3{0.5f}) * glm::scale(Mat4{1.f}, Vec3{0.5f}) * light;
    // The row's length is clip units per metre, and the map is 2 clip units wide. For a radius of
    // 40 that makes 80 m, divided here by the number of texels.
    texelMetres = 2.f / glm::length(Vec3{light[0][0], light[1][0], light[2][0]}) / static_cast<float>(kShadowMapSize);
  }

  const float scale = std::clamp(view.quality.renderScale, 0.25f, 1.f);
  // At scale 0.5 a window 1281 wide gives 641. The minimum of 1 keeps the target valid when the
  // window has no size.
  const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(size.width) * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(size.height) * scale)));
  EnsureTarget(width, height, view.quality.msaaSamples);
  // Bound again whatever EnsureTarget did, since the shadow pass left its own framebuffer bound.
  glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer);
  glViewport(0, 0, width, height);
  const Color clear = view.drawSky ? view.sky.horizon : view.clearColor;
  glClearColor(clear.r, clear.g, clear.b, 1.f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  glEnable(GL_DEPTH_TEST);
  // Equal depths must pass: the sky lies exactly at the far plane, the value the buffer was
  // cleared to.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The view flips Z (the world has +Z forward), which turns the winding over.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);

  const auto& instances = list.instances();
  if (!instances.empty()) {
    // Holds the opaque and the blended instances together, so the blended pass needs no upload of
    // its own. It replaces the shadow casters' data.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)), instances.data(),
                 GL_STREAM_DRAW);
  }
  glUseProgram(p.world);
  glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
  glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, &shadowMatrix[0][0]);
  // A texel and a half in metres, so the offset grows with the ground each texel covers.
  glUniform1f(p.normalOffset, texelMetres * 1.5f);
  glUniform1f(p.shadowOn, shadowsOn_ ? 1.f : 0.f);
  // One texel's size in the map's 0..1 coordinates, from which the shader spaces its four lookups.
  glUniform1f(p.shadowTexel, 1.f / static_cast<float>(kShadowMapSize));
  // The shader uses the direction in dot products as it comes, so it needs unit length.
  SetVec3(p.sunDirection, glm::normalize(view.lightDirection));
  SetVec3(p.sunLight, ToLinear(view.lightColor) * kSunStrength);
  SetVec3(p.skyLight, ToLinear(view.ambientLight) * kSkyStrength);
  SetVec3(p.groundLight, ToLinear(view.sky.ground) * kGroundBounce);
  SetVec3(p.eye, view.eye);
  // A solid background has no sky to fade into: no fog then.
  glUniform2f(p.fog, view.drawSky ? view.fogStart : 1e6f, view.drawSky ? view.fogEnd : 2e6f);
  // Not turned to linear, unlike the lights: the shader mixes the sky in after its conversion to
  // sRGB.
  SetVec3(p.worldZenith, Vec3{view.sky.zenith});
  SetVec3(p.worldHorizon, Vec3{view.sky.horizon});
  SetVec3(p.worldGround, Vec3{view.sky.ground});
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowsOn_ ? shadowTexture_ : 0);
  // TextureName binds new textures on the active unit; left at unit 1, an upload would push out
  // the shadow map.
  glActiveTexture(GL_TEXTURE0);
  DrawBatches(list.opaque(), true, false);

  // After the opaque meshes, so hidden sky is not shaded, and before the blended ones, which must
  // mix with the sky behind them.
  if (view.drawSky) {
    const Mat4 inverse = glm::inverse(viewProjection);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);  // the screen triangle's winding is not flipped like the world's
    glUseProgram(p.sky);
    glUniformMatrix4fv(p.inverseViewProjection, 1, GL_FALSE, &inverse[0][0]);
    SetVec3(p.zenith, Vec3{view.sky.zenith});
    SetVec3(p.horizon, Vec3{view.sky.horizon});
    SetVec3(p.ground, Vec3{view.sky.ground});
    // The vertex array is empty: the shader makes the corners (-1, -1), (3, -1) and (-1, 3) from
    // gl_VertexID.
    glBindVertexArray(screenVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats().drawCalls;
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
  }

  if (!list.blended().empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Opaque meshes still hide blended ones through the depth test, but blended ones write no
    // depth and so cannot cut out each other. The right mix then rests on the list's order,
    // farthest first.
    glDepthMask(GL_FALSE);
    // The sky pass may have switched programs. The world's uniforms are kept in its program and
    // need no second setting.
    glUseProgram(p.world);
    DrawBatches(list.blended(), true, false);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glActiveTexture(GL_TEXTURE1);
  // The next shadow pass draws into this texture, which must not be bound for sampling at the same
  // time.
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);

  // The picture onto the window: resolved first when multisampled, stretched when smaller.
  GLuint picture = target_.colour;
  if (target_.samples > 1) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target_.resolveFramebuffer);
    // OpenGL ES allows a multisample resolve only between identical rectangles, so any stretching
    // is left to the composite pass.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    picture = target_.resolveTexture;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(p.defaultFramebuffer));
  glViewport(0, 0, size.width, size.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  // Colour needs no clearing, as the triangle below covers every pixel.
  glClear(GL_DEPTH_BUFFER_BIT);
  glUseProgram(p.composite);
  glBindTexture(GL_TEXTURE_2D, picture);
  glBindVertexArray(screenVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats().drawCalls;
  glBindTexture(GL_TEXTURE_2D, 0);
  glEnable(GL_DEPTH_TEST);
  // Keeps later buffer bindings out of the screen's vertex array.
  glBindVertexArray(0);
  stats().textureBytes = textureBytes_;
}

void GlRenderer::Present() {
  // The frame's commands go to the GPU now, whatever the swap does: under a driver whose swap
  // does nothing (SDL's offscreen one), unflushed frames would pile up inside the driver.
  glFlush();
  window_.SwapBuffers();
}

// Copies the window's picture into `out`. It belongs after DrawWorld and before Present, because a
// swap may leave the back buffer's contents undefined.
bool GlRenderer::ReadPixels(Bitmap& out) {
  const PixelSize size = drawableSize();
  if (size.width <= 0 || size.height <= 0) return false;
  out.width = size.width;
  out.height = size.height;
  const std::size_t row = static_cast<std::size_t>(size.width) * 4;
  std::vector<std::uint8_t> flipped(row * static_cast<std::size_t>(size.height));
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(programs_->defaultFramebuffer));
  // Makes GL write the rows without padding, matching the row length worked out above.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  if (glGetError() != GL_NO_ERROR) return false;
  out.rgba.resize(flipped.size());
  // GL's rows start at the bottom; pictures start at the top.
  for (int y = 0; y < size.height; ++y)
    std::copy_n(flipped.data() + static_cast<std::size_t>(size.height - 1 - y) * row, row,
                out.rgba.data() + static_cast<std::size_t>(y) * row);
  // Starts at the first alpha byte and steps a pixel at a time, making the picture opaque whatever
  // alpha the window had.
  for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return true;
}

}  // namespace cb

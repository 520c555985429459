/*
 * Holds the light, fog, sky and graphics level as state shared by the whole process. Plain values
 * are static members; sky materials sit in a table behind State(), next to the name of the one in
 * use. SetSkybox switches only to a name already in the table, and Reset restores everything
 * except the table and the graphics level.
 */
#include "platform/render/render_settings.h"

#include <map>
#include <string>

#include "platform/core/class_builder.h"
#include "platform/core/log.h"

namespace cb {

namespace {

// The raw vector is 0.95 long, so it is normalised to keep lightDirection at unit length. The
// negative Y makes the light travel downwards.
const Vec3 kDefaultLightDirection = glm::normalize(Vec3{0.5f, -0.75f, 0.3f});
// The colours as a painter would pick them; the renderer turns them into light.
const Color kDefaultLightColor{1.f, 0.96f, 0.88f, 1.f};
const Color kDefaultAmbient{0.66f, 0.74f, 0.88f, 1.f};
constexpr float kDefaultFogStart = 70.f;
constexpr float kDefaultFogEnd = 300.f;

struct Skies {
  std::map<std::string, SkyMaterial, std::less<>> byName;
  // Names an entry of byName at all times: it starts on a built-in sky, SetSkybox checks before
  // changing it, and entries are never removed. skybox() relies on this when it uses the lookup's
  // result unchecked.
  std::string current = "skybox1";
};

Skies& State() {
  static Skies s = [] {
    Skies k;
    k.byName["skybox1"] =
        SkyMaterial{"skybox1", {0.2f, 0.48f, 0.92f, 1.f}, {0.78f, 0.9f, 0.98f, 1.f}, {0.55f, 0.6f, 0.58f, 1.f}};
    k.byName["skybox2"] =
        SkyMaterial{"skybox2", {0.17f, 0.2f, 0.52f, 1.f}, {0.99f, 0.67f, 0.43f, 1.f}, {0.36f, 0.31f, 0.35f, 1.f}};
    return k;
  }();
  return s;
}

}  // namespace

// These must stay below the defaults they copy, as statics in one file are initialised in order.
Vec3 RenderSettings::lightDirection = kDefaultLightDirection;
Color RenderSettings::lightColor = kDefaultLightColor;
Color RenderSettings::ambientLight = kDefaultAmbient;
float RenderSettings::fogStart = kDefaultFogStart;
float RenderSettings::fogEnd = kDefaultFogEnd;
RenderSettings::Graphics RenderSettings::graphics = RenderSettings::Graphics::High;

CB_DEFINE_CLASS(RenderSettings, void)
void RenderSettings::Describe(ClassBuilder<RenderSettings>& c) {
  c.op("SetSkybox", &RenderSettings::SetSkybox)
      .staticProperty("skybox", [] { return RenderSettings::skybox().name; })
      .field("lightDirection", &RenderSettings::lightDirection)
      .field("lightColor", &RenderSettings::lightColor)
      .field("ambientLight", &RenderSettings::ambientLight);
}

bool RenderSettings::SetSkybox(std::string_view name) {
  Skies& s = State();
  if (s.byName.find(name) == s.byName.end()) {
    log::Error("RenderSettings: no sky material named '" + std::string(name) + "'");
    return false;
  }
  s.current = std::string(name);
  return true;
}

const SkyMaterial& RenderSettings::skybox() {
  Skies& s = State();
  return s.byName.find(s.current)->second;
}

const SkyMaterial* RenderSettings::FindSkybox(std::string_view name) {
  Skies& s = State();
  auto it = s.byName.find(name);
  return it == s.byName.end() ? nullptr : &it->second;
}

// The sky in use is remembered by name, so replacing its material shows at the next skybox() call
// without selecting it again.
void RenderSettings::AddSkybox(const SkyMaterial& sky) { State().byName[sky.name] = sky; }

void RenderSettings::Reset() {
  State().current = "skybox1";
  lightDirection = kDefaultLightDirection;
  lightColor = kDefaultLightColor;
  ambientLight = kDefaultAmbient;
  fogStart = kDefaultFogStart;
  fogEnd = kDefaultFogEnd;
}

FrameQuality RenderSettings::Quality() {
  // The values follow the order of the notes on Graphics: shadows, samples per pixel, share of
  // full resolution.
  if (graphics == Graphics::Low) return FrameQuality{false, 1, 0.5f};
  return FrameQuality{true, 4, 1.f};
}

bool RenderSettings::SetGraphics(std::string_view name) {
  // The match is exact, so "High" is refused.
  if (name == "high")
    graphics = Graphics::High;
  else if (name == "low")
    graphics = Graphics::Low;
  else
    return false;
  return true;
}

// Gives the same words SetGraphics accepts, so a stored name can be set again.
const char* RenderSettings::GraphicsName() { return graphics == Graphics::Low ? "low" : "high"; }

}  // namespace cb

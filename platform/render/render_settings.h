#pragma once
// The scene's sky and light: one sun (a directional light) and an ambient light.
// Every scene load starts from the defaults: sky "skybox1" and the default sun.
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/names.h"
#include "platform/render/sky_material.h"

namespace cb {

class RenderSettings {
  CB_CLASS(RenderSettings)

 public:
  /// Selects the sky material by name ("skybox1", "skybox2" or one added); an unknown name
  /// writes an error line, keeps the sky and returns false.
  static bool SetSkybox(std::string_view name);
  /// The sky material in use.
  static const SkyMaterial& skybox();
  /// The sky material of that name, or nullptr.
  static const SkyMaterial* FindSkybox(std::string_view name);
  /// Adds (or replaces, by name) a sky material.
  static void AddSkybox(const SkyMaterial& sky);

  /// Back to the default sky and light (the added sky materials stay).
  static void Reset();

  /// Direction the sunlight travels (unit length).
  static Vec3 lightDirection;
  static Color lightColor;
  static Color ambientLight;
};

}  // namespace cb

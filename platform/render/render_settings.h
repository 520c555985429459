#pragma once
// The scene's sky and light: one sun (a directional light) and an ambient light
// from the sky, the distance at which the world fades into the sky, and how
// much the renderer draws. Every scene load starts from the default sky, sun
// and fog; the graphics quality stays until it is set again.
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/names.h"
#include "platform/render/render_types.h"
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
  /// Metres from the eye where the world starts to fade into the sky, and where it is gone.
  static float fogStart;
  static float fogEnd;

  /// High: the sun's shadows, 4x multisampling, full resolution. Low, for weak phones: none
  /// of these and the world at half resolution.
  enum class Graphics { High, Low };
  static Graphics graphics;
  /// The frame quality `graphics` stands for.
  static FrameQuality Quality();
  /// "high" / "low" (false for anything else, the setting unchanged), and back.
  static bool SetGraphics(std::string_view name);
  static const char* GraphicsName();
};

}  // namespace cb

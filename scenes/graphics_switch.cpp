/*
 * Applies the stored graphics choice to the renderer, or a default chosen by device when the
 * stored name is not accepted. The button flips the renderer's current setting, stores the new
 * name and then refreshes its label, so renderer, store and label stay in step.
 */
#include "scenes/graphics_switch.h"

#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/class_builder.h"
#include "platform/core/game_object.h"
#include "platform/render/render_settings.h"
#include "platform/store/store.h"
#include "platform/ui/text.h"

namespace curbside {

namespace {

constexpr const char* kKey = "platform.graphics";

#ifdef __EMSCRIPTEN__
// Without matchMedia this gives 0, so such a browser counts as having no coarse pointer.
EM_JS(int, HasCoarsePointer, (),
      { return window.matchMedia && window.matchMedia('(pointer: coarse)').matches ? 1 : 0; });
#endif

const char* DeviceDefault() {
#ifdef __EMSCRIPTEN__
  return HasCoarsePointer() ? "low" : "high";
#else
  return "high";
#endif
}

}  // namespace

void ApplyStoredGraphics() {
  cb::Store& store = cb::store::Current();
  const std::string stored = store.GetString(kKey, "");
  // Anything but the two names (an old or hand-edited store) falls back to the device's default.
  if (!cb::RenderSettings::SetGraphics(stored)) cb::RenderSettings::SetGraphics(DeviceDefault());
}

CB_DEFINE_CLASS(GraphicsSwitch, cb::Component)
void GraphicsSwitch::Describe(cb::ClassBuilder<GraphicsSwitch>& c) {
  c.op("SwitchGraphics", &GraphicsSwitch::SwitchGraphics);
}

void GraphicsSwitch::SwitchGraphics() {
  const bool high = cb::RenderSettings::graphics == cb::RenderSettings::Graphics::High;
  cb::RenderSettings::SetGraphics(high ? "low" : "high");
  // The name is read back from RenderSettings after the change, so the store keeps what the
  // renderer now uses.
  cb::store::Current().SetString(kKey, cb::RenderSettings::GraphicsName());
  ShowSetting();
}

void GraphicsSwitch::ShowSetting() {
  if (auto* label = gameObject().GetComponentInChildren<cb::Text>(true))
    label->text =
        std::string("GFX ") + (cb::RenderSettings::graphics == cb::RenderSettings::Graphics::High ? "HIGH" : "LOW");
}

}  // namespace curbside

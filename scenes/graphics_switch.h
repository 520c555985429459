#pragma once
// The graphics setting, kept in the progress store as "platform.graphics"
// ("high" or "low"): low drops the sun's shadows and multisampling and draws
// the world at half resolution, for weak phones. With nothing stored, the
// browser starts on low on a touch device (a coarse pointer) and high
// elsewhere; the desktop starts on high. GraphicsSwitch is the settings
// page's button that switches it.
#include "platform/core/component.h"

/// Applies the stored setting (or the device's default) to the renderer.
void ApplyStoredGraphics();

class GraphicsSwitch : public cb::Component {
  CB_COMPONENT(GraphicsSwitch)
 public:
  /// High to low and back; stored at once.
  void SwitchGraphics();
  void Start() override { ShowSetting(); }

 private:
  void ShowSetting();
};

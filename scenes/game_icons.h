#pragma once
// The game's icons, drawn in code as vector shapes: pedals, steering arrows,
// handbrake, boost, pause, camera, settings, sound and music on and off,
// padlock and open lock, coin, star, video, check mark, home, retry, next,
// back, the direction signs' arrows, the steering wheel, the turned phone,
// the records cup and share. Each is rasterised once, when the renderer first
// asks for it, at twice the size it is shown on the reference canvas, so it is
// sharp on screens up to twice 1280 x 720 and never drawn in a headless run.
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace cb {
struct TextureData;
}

namespace curbside {

/// The icon names ("gas", "brake", "left", ... "wheel"), in the order above.
const std::vector<std::string>& GameIconNames();

/// The sprite name of `icon` shown at `size` UI units (registered with the texture library the
/// first time; drawn when first used). An unknown icon gives its name back unregistered.
std::string IconSprite(const std::string& icon, cb::Vec2 size);

/// Paints `icon` at w x h pixels into `out` as the sprites are painted (false for an unknown
/// icon). `sampleEveryPixel` takes sixteen samples in every pixel, not only where an edge
/// crosses it: the reference the quicker painting is checked against.
bool PaintIcon(const std::string& icon, int w, int h, cb::TextureData& out, bool sampleEveryPixel = false);

/// Registers the pictures the scenes and the course files name by a fixed name: the direction
/// signs ("arrowStraight", "arrowLeft", "arrowRight", "arrowUTurn") and the steering wheel
/// ("steering_wheel").
void RegisterNamedIcons();

}  // namespace curbside

#pragma once
// A sprite drawn in its rect, tinted by a colour, optionally filled only in
// part (a gauge). Disabling the component switches its drawing off.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace cb {

enum class FillMethod { None, Horizontal, Radial };

class Image final : public Component {
  CB_COMPONENT(Image)
 public:
  Color color{1.f, 1.f, 1.f, 1.f};
  /// Name of the sprite resource; empty draws a plain rect in `color`.
  std::string sprite;
  /// How much of the sprite is drawn with a fill method, 0..1 (the renderer clamps).
  float fillAmount = 1.f;
  /// Horizontal fills from the left edge; Radial fills clockwise from the top, about the centre.
  FillMethod fillMethod = FillMethod::None;
  /// The part a horizontal fill leaves empty, drawn plain in this colour beside the fill, so a
  /// gauge shows how far it has to go (clear, as by default: what is behind shows there). On a
  /// nine-sliced sprite the track is the whole sprite in this colour, the fill drawn over it.
  Color trackColor{0.f, 0.f, 0.f, 0.f};
  /// A wash over the whole screen drawn just before the image (clear, as by default: none). It
  /// keeps to the screen whatever the image's own rect and scale, and fades in with the scale as
  /// that grows from nothing to full size: a page or pop-up that scales in dims what is behind it
  /// evenly instead of growing a dark square. A press anywhere on the screen that nothing in
  /// front takes lands on the image while its backdrop shows: what it dims is out of reach.
  Color backdrop{0.f, 0.f, 0.f, 0.f};
  /// Whether a pointer press on the image's rect lands on it.
  bool raycastTarget = true;

  /// fillAmount clamped to 0..1.
  float clampedFill() const { return fillAmount < 0.f ? 0.f : (fillAmount > 1.f ? 1.f : fillAmount); }
};

}  // namespace cb

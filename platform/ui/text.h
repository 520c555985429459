#pragma once
// A text label. With richText on, the markup tags <b>, <i>, <size=N> and
// <color=...> (and their closing forms) style the text instead of showing.
// Lines wrap at the rect's width (at spaces where they can); "\n" breaks a line.
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace cb {

/// Where text sits in its rect.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text final : public Component {
  CB_COMPONENT(Text)
 public:
  std::string text;
  Color color{0.196f, 0.196f, 0.196f, 1.f};
  int fontSize = 14;
  bool richText = true;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  /// Whether a pointer press on the label's rect lands on it (and goes on to its widget).
  bool raycastTarget = true;
  /// A rim of this colour round every glyph (alpha 0: none), for text that stands on the world.
  Color outlineColor{0.f, 0.f, 0.f, 0.f};

  /// The characters shown: `text` without its markup tags when richText is on.
  std::string plainText() const;
  /// `s` without the markup tags listed above; other angle brackets stay.
  static std::string StripTags(std::string_view s);
};

}  // namespace cb

#pragma once
// The markup of rich-text labels, read into runs of equally styled text:
//
//   "Get <b>3</b> stars <color=#ffcc00>now</color>"
//     -> "Get " | "3" bold | " stars " | "now" in #ffcc00
//
// Tags: <b>, <i>, <size=N> and <color=VALUE> with their closing forms; they
// nest, a closing tag ends the innermost one of its kind, and one with nothing
// to close is dropped. Anything else in angle brackets is text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace cb {

/// A run of text in one style.
struct RichSpan {
  std::string text;
  bool bold = false;
  bool italic = false;
  float size = 0.f;              // 0: the label's own size
  std::optional<Color> color{};  // empty: the label's own colour
};

class RichText {
 public:
  /// `s` as runs (tags read, not shown). Neighbouring runs of one style are merged.
  static std::vector<RichSpan> Parse(std::string_view s);
  /// A colour value: #RGB, #RGBA, #RRGGBB, #RRGGBBAA or a name (red, white, yellow...); empty when neither.
  static std::optional<Color> ParseColor(std::string_view value);
  /// Whether s[at..] opens a tag; `length` is the tag's length with its brackets.
  static bool TagAt(std::string_view s, std::size_t at, std::size_t& length);
};

}  // namespace cb

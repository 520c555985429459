#pragma once
// A text label. With richText on, the markup tags <b>, <i>, <size=N> and
// <color=...> (and their closing forms) style the text instead of showing.
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace cb {

class Text : public Component {
  CB_COMPONENT(Text)
 public:
  std::string text;
  Color color{0.196f, 0.196f, 0.196f, 1.f};
  int fontSize = 14;
  bool richText = true;

  /// The characters shown: `text` without its markup tags when richText is on.
  std::string plainText() const;
  /// `s` without the markup tags listed above; other angle brackets stay.
  static std::string StripTags(std::string_view s);
};

}  // namespace cb

/*
 * Exposes the label's fields to the class registry by name, and works out its plain text by
 * joining the spans of the rich-text parser, which alone decides what counts as markup.
 */
#include "platform/ui/text.h"

#include "platform/core/class_builder.h"
#include "platform/ui/rich_text.h"

namespace cb {

CB_DEFINE_CLASS(Text, Component)
void Text::Describe(ClassBuilder<Text>& c) {
  // These numbers are written by hand and must follow the order of the enumerators in TextAnchor:
  // MiddleRight comes sixth, so it is 5.
  names::DescribeEnum<TextAnchor>("TextAnchor", {{"UpperLeft", 0},
                                                 {"UpperCenter", 1},
                                                 {"UpperRight", 2},
                                                 {"MiddleLeft", 3},
                                                 {"MiddleCenter", 4},
                                                 {"MiddleRight", 5},
                                                 {"LowerLeft", 6},
                                                 {"LowerCenter", 7},
                                                 {"LowerRight", 8}});
  c.field("text", &Text::text)
      .field("color", &Text::color)
      .field("fontSize", &Text::fontSize)
      .field("richText", &Text::richText)
      .field("alignment", &Text::alignment)
      .field("raycastTarget", &Text::raycastTarget)
      .property("plainText", [](const Text& self) { return self.plainText(); });
}

// With richText off, tags are ordinary characters and come back unchanged.
std::string Text::plainText() const { return richText ? StripTags(text) : text; }

std::string Text::StripTags(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (const RichSpan& span : RichText::Parse(s)) out += span.text;
  return out;
}

}  // namespace cb

#include "platform/ui/text.h"

#include "platform/core/class_builder.h"

namespace cb {

CB_DEFINE_CLASS(Text, Component)
void Text::Describe(ClassBuilder<Text>& c) {
  c.field("text", &Text::text)
      .field("color", &Text::color)
      .field("fontSize", &Text::fontSize)
      .field("richText", &Text::richText)
      .property("plainText", [](const Text& self) { return self.plainText(); });
}

std::string Text::plainText() const { return richText ? StripTags(text) : text; }

namespace {
// Whether s[at..] opens a markup tag; `len` is the tag's length with its brackets.
bool TagAt(std::string_view s, std::size_t at, std::size_t& len) {
  const std::size_t close = s.find('>', at);
  if (close == std::string_view::npos) return false;
  std::string_view inner = s.substr(at + 1, close - at - 1);
  const bool closing = !inner.empty() && inner[0] == '/';
  if (closing) inner.remove_prefix(1);
  bool ok = false;
  if (inner == "b" || inner == "i") {
    ok = true;
  } else if (closing) {
    ok = inner == "size" || inner == "color";
  } else {
    const std::size_t eq = inner.find('=');
    const std::string_view name = inner.substr(0, eq);
    ok = eq != std::string_view::npos && eq + 1 < inner.size() && (name == "size" || name == "color");
  }
  if (ok) len = close - at + 1;
  return ok;
}
}  // namespace

std::string Text::StripTags(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    std::size_t len = 0;
    if (s[i] == '<' && TagAt(s, i, len)) {
      i += len;
      continue;
    }
    out.push_back(s[i++]);
  }
  return out;
}

}  // namespace cb

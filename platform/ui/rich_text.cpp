/*
 * Splits marked-up label text into runs of one style. Parse walks the string once and asks TagAt
 * at each position whether a tag starts there. Plain characters gather in a pending run; a tag
 * flushes that run and the style is worked out again from the stack of open tags. Parse takes tags
 * apart without checking them again, so it depends on TagAt accepting only the known forms.
 */
#include "platform/ui/rich_text.h"

#include <cstdlib>

namespace cb {

namespace {
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool SameStyle(const RichSpan& a, const RichSpan& b) {
  return a.bold == b.bold && a.italic == b.italic && a.size == b.size && a.color == b.color;
}
}  // namespace

bool RichText::TagAt(std::string_view s, std::size_t at, std::size_t& len) {
  if (at >= s.size() || s[at] != '<') return false;
  // The first closing bracket ends the candidate. In "a < b <b>" the first "<" yields " b <b",
  // which is no tag, so it stays text and the real tag is found later.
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
    // An opening size or colour needs some value, so "<size=>" stays text. Whether the value can
    // be read is not tested here.
    ok = eq != std::string_view::npos && eq + 1 < inner.size() && (name == "size" || name == "color");
  }
  if (ok) len = close - at + 1;
  return ok;
}

std::optional<Color> RichText::ParseColor(std::string_view v) {
  // Strips one pair of matching quotes, so a quoted name or hex value reads like a bare one.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  if (!v.empty() && v[0] == '#') {
    const std::string_view h = v.substr(1);
    const bool shortForm = h.size() == 3 || h.size() == 4;
    if (!shortForm && h.size() != 6 && h.size() != 8) return std::nullopt;
    const std::size_t step = shortForm ? 1 : 2;
    // Starts with all channels at 1, so a value without alpha digits is opaque.
    Color c{1.f};
    for (std::size_t k = 0; k * step < h.size(); ++k) {
      int value = 0;
      for (std::size_t j = 0; j < step; ++j) {
        const int d = Hex(h[k * step + j]);
        if (d < 0) return std::nullopt;
        value = value * 16 + d;
      }
      // Repeats the single digit: f is 15 and becomes 255, 8 becomes 136, the same as ff and 88.
      if (shortForm) value *= 17;
      c[static_cast<int>(k)] = static_cast<float>(value) / 255.f;
    }
    return c;
  }
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named kNames[] = {
      {"white", {1.f, 1.f, 1.f, 1.f}},       {"black", {0.f, 0.f, 0.f, 1.f}},    {"red", {1.f, 0.f, 0.f, 1.f}},
      {"green", {0.f, 0.5f, 0.f, 1.f}},      {"lime", {0.f, 1.f, 0.f, 1.f}},     {"blue", {0.f, 0.f, 1.f, 1.f}},
      {"yellow", {1.f, 0.92f, 0.016f, 1.f}}, {"orange", {1.f, 0.65f, 0.f, 1.f}}, {"cyan", {0.f, 1.f, 1.f, 1.f}},
      {"magenta", {1.f, 0.f, 1.f, 1.f}},     {"grey", {0.5f, 0.5f, 0.5f, 1.f}},  {"gray", {0.5f, 0.5f, 0.5f, 1.f}},
      {"brown", {0.65f, 0.16f, 0.16f, 1.f}}, {"purple", {0.5f, 0.f, 0.5f, 1.f}}, {"silver", {0.75f, 0.75f, 0.75f, 1.f}},
  };
  // Names must match exactly, in lower case.
  for (const Named& n : kNames)
    if (n.name == v) return n.color;
  return std::nullopt;
}

std::vector<RichSpan> RichText::Parse(std::string_view s) {
  // Open tags, innermost last; each closing tag ends the innermost of its kind.
  struct Open {
    char kind;  // 'b', 'i', 's', 'c'
    float size;
    std::optional<Color> color;
  };
  std::vector<Open> open;
  std::vector<RichSpan> out;
  RichSpan current;
  auto style = [&] {
    RichSpan st;
    // Runs from the outermost tag to the innermost, so an inner size or colour overrides the outer
    // one.
    for (const Open& o : open) {
      if (o.kind == 'b') st.bold = true;
      if (o.kind == 'i') st.italic = true;
      // A size or colour that does not read keeps the enclosing one.
      if (o.kind == 's' && o.size > 0.f) st.size = o.size;
      if (o.kind == 'c' && o.color) st.color = o.color;
    }
    return st;
  };
  auto flush = [&] {
    if (current.text.empty()) return;
    // In "a<b></b>b" the empty bold run is dropped and the two plain letters join into one run,
    // "ab".
    if (!out.empty() && SameStyle(out.back(), current)) {
      out.back().text += current.text;
    } else {
      out.push_back(current);
    }
    current.text.clear();
  };
  for (std::size_t i = 0; i < s.size();) {
    std::size_t len = 0;
    if (!TagAt(s, i, len)) {
      current.text.push_back(s[i++]);
      continue;
    }
    std::string_view inner = s.substr(i + 1, len - 2);
    i += len;
    // Must come before the style changes, because the pending text belongs to the style in force
    // ahead of the tag.
    flush();
    // There is a first character to read, since TagAt refuses empty brackets.
    const bool closing = inner[0] == '/';
    if (closing) inner.remove_prefix(1);
    const std::size_t eq = inner.find('=');
    const std::string_view name = inner.substr(0, eq);
    const char kind = name == "b" ? 'b' : name == "i" ? 'i' : name == "size" ? 's' : 'c';
    if (closing) {
      for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (it->kind == kind) {
          // The base of a reverse iterator lies one element further on, hence the step. After
          // "<b><i>x</b>" the italic tag stays open although the bold one below it is gone.
          open.erase(std::next(it).base());
          break;
        }
    } else {
      Open o{kind, 0.f, std::nullopt};
      // Text that is no number gives 0, which style() ignores. The copy supplies the terminating
      // null that atof needs.
      if (kind == 's') o.size = static_cast<float>(std::atof(std::string(inner.substr(eq + 1)).c_str()));
      if (kind == 'c') o.color = ParseColor(inner.substr(eq + 1));
      open.push_back(o);
    }
    const RichSpan st = style();
    current.bold = st.bold;
    current.italic = st.italic;
    current.size = st.size;
    current.color = st.color;
  }
  flush();
  return out;
}

}  // namespace cb

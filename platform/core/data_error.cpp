/*
 * Turns data file problems into single-line messages. Describe puts file, path and problem
 * together, passing the path through Printable, which copies readable characters and escapes the
 * rest, using Utf8Length to tell them apart.
 */
#include "platform/core/data_error.h"

#include <sstream>

namespace cb {

std::string DataError::Describe(const std::string& fileName) const {
  return fileName + ": " + (path.empty() ? "" : Printable(path) + ": ") + problem;
}

namespace {
// The length of the UTF-8 sequence starting at text[i], or 0 when it is not one.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = byte(i);
  std::size_t n = 0;
  // 0xC0, 0xC1, bytes above 0xF4 and stray continuation bytes cannot start a sequence.
  if (c >= 0xC2 && c <= 0xDF)
    n = 2;
  else if (c >= 0xE0 && c <= 0xEF)
    n = 3;
  else if (c >= 0xF0 && c <= 0xF4)
    n = 4;
  else
    return 0;
  // Must come before the reads below, which would otherwise run past a sequence cut short.
  if (i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  // Overlong forms, surrogates and code points past U+10FFFF are not text either.
  if (c == 0xC2 && byte(i + 1) < 0xA0) return 0;  // the C1 controls: escaped byte by byte
  // E0 9F BF would spell U+07FF, which fits in two bytes.
  if (c == 0xE0 && byte(i + 1) < 0xA0) return 0;
  if (c == 0xED && byte(i + 1) > 0x9F) return 0;
  if (c == 0xF0 && byte(i + 1) < 0x90) return 0;
  if (c == 0xF4 && byte(i + 1) > 0x8F) return 0;
  return n;
}
}  // namespace

std::string Printable(std::string_view text, std::size_t limit) {
  std::string out;
  std::size_t shown = 0;
  for (std::size_t i = 0; i < text.size(); ++shown) {
    // Tested only while text remains, so text of exactly `limit` characters gets no ellipsis. An
    // escape counts as one character.
    if (shown == limit) return out + "\xE2\x80\xA6";  // …
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      ++i;
    } else if (c == '\n') {
      out += "\\n", ++i;
    } else if (c == '\t') {
      out += "\\t", ++i;
    } else if (c == '\r') {
      out += "\\r", ++i;
    } else if (const std::size_t n = c >= 0x80 ? Utf8Length(text, i) : 0; n > 0) {
      out.append(text.substr(i, n));
      i += n;
    } else {
      static const char* hex = "0123456789abcdef";
      out += "\\x";
      // High digit first: 0x1B gives 1, then 11, so \x1b.
      out += hex[c >> 4];
      out += hex[c & 15];
      ++i;
    }
  }
  return out;
}

// Default stream precision keeps six significant digits: 1234567 prints as 1.23457e+06.
std::string FormatNumber(float x) {
  std::ostringstream s;
  s << x;
  return s.str();
}

bool IsNote(const std::string& key) { return key == "notes" || (!key.empty() && key[0] == '_'); }

}  // namespace cb

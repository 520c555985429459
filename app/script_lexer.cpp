/*
 * Cuts a script line into words in one pass from left to right, noting for each whether it was
 * quoted. Quotes, backslashes and `#` are special only where a word begins or inside quotes, so
 * the bare word Class#2 stays whole. When it returns false, `words` still holds the words read
 * before the bad one.
 */
#include "app/script_lexer.h"

#include <cstdint>

#include "platform/core/data_error.h"

namespace curbside {

namespace {
// Three bytes are enough, since four hex digits reach 0xFFFF at most. For example, 0xE9 becomes C3
// A9.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool SplitScriptLine(std::string_view line, std::vector<ScriptWord>& words, std::string& error) {
  words.clear();
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#') break;
    ScriptWord w;
    if (c == '"') {
      w.quoted = true;
      ++i;
      bool closed = false;
      while (i < n) {
        const char d = line[i++];
        // The closing quote ends the word at once, so "a"b makes two words, and "" makes an empty
        // one.
        if (d == '"') {
          closed = true;
          break;
        }
        if (d != '\\') {
          w.text += d;
          continue;
        }
        // A backslash at the very end leaves `closed` false and is reported as an unclosed quote.
        if (i >= n) break;
        const char e = line[i++];
        if (e == 'n')
          w.text += '\n';
        else if (e == '"')
          w.text += '"';
        else if (e == '\\')
          w.text += '\\';
        else if (e == 'u') {
          std::uint32_t cp = 0;
          for (int k = 0; k < 4; ++k) {
            const int h = i < n ? HexDigit(line[i]) : -1;
            if (h < 0) {
              error = "bad \\u escape (four hex digits expected)";
              return false;
            }
            cp = cp * 16 + static_cast<std::uint32_t>(h);
            ++i;
          }
          AppendUtf8(w.text, cp);
        } else {
          error = "unknown escape \\" + cb::Printable(std::string_view(&e, 1));
          return false;
        }
      }
      if (!closed) {
        error = "unclosed quote";
        return false;
      }
    } else {
      // A bare word runs to the next space; brackets keep spaces out, e.g. Class[field=value].
      while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w.text += line[i++];
    }
    words.push_back(std::move(w));
  }
  return true;
}

}  // namespace curbside

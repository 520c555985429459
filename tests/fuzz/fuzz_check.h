#pragma once
// What every fuzz target asks of a reader's error: one printable line.
#include <cstdlib>
#include <string>

namespace curbside::fuzz {

inline void ExpectOneLine(const std::string& error) {
  for (char c : error)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
}

}  // namespace curbside::fuzz

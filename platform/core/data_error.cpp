#include "platform/core/data_error.h"

#include <sstream>

namespace cb {

std::string DataError::Describe(const std::string& fileName) const {
  return fileName + ": " + (path.empty() ? "" : path + ": ") + problem;
}

std::string FormatNumber(float x) {
  std::ostringstream s;
  s << x;
  return s.str();
}

bool IsNote(const std::string& key) { return key == "notes" || (!key.empty() && key[0] == '_'); }

}  // namespace cb

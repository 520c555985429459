#pragma once
// Splits one scenario-script line into words. Double quotes hold spaces or
// nothing (""), with the escapes \n, \" , \\ and \uXXXX; `#` outside quotes
// starts a comment.
#include <string>
#include <string_view>
#include <vector>

namespace curbside {

struct ScriptWord {
  std::string text;
  bool quoted = false;
};

/// The words of `line`; false with a message in `error` for an unclosed quote or a bad escape.
bool SplitScriptLine(std::string_view line, std::vector<ScriptWord>& words, std::string& error);

}  // namespace curbside

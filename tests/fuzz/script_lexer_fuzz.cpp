// Scenario-script lines of any bytes: split into words or refused with one line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/script_lexer.h"
#include "platform/core/data_error.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<curbside::ScriptWord> words;
  std::string error;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    if (!curbside::SplitScriptLine(text.substr(start, end - start), words, error)) curbside::fuzz::ExpectOneLine(error);
    // What a failure message quotes of a word stays one line too.
    for (const curbside::ScriptWord& w : words) curbside::fuzz::ExpectOneLine(cb::Printable(w.text));
    start = end + 1;
  }
  return 0;
}

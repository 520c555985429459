// A command line of any words (the input split at NUL bytes): parsed or refused with one line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/launch_options.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back() += static_cast<char>(data[i]);
  }
  curbside::LaunchOptions options;
  std::string error;
  if (!curbside::ParseLaunchOptions(args, options, error)) {
    // Short: a quoted word is cut after 80 characters (an escaped byte shows as four).
    if (error.empty() || error.size() > 1000) std::abort();
    curbside::fuzz::ExpectOneLine(error);
  } else if (options.level && (*options.level < 1 || *options.level > 20)) {
    std::abort();
  }
  return 0;
}

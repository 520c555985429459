// A car catalogue of any bytes: read whole or refused with one line, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cars/car_catalog.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  curbside::CarCatalog cars;
  std::string error;
  if (!cars.Parse(text, "cars.json", error)) {
    if (error.rfind("cars.json: ", 0) != 0 || cars.Count(1) != 0) std::abort();
    curbside::fuzz::ExpectOneLine(error);
  } else if (cars.Count(1) != curbside::CarCatalog::kRegularCount ||
             cars.Count(3) != curbside::CarCatalog::kMonsterCount) {
    std::abort();
  }
  return 0;
}

// A course file of any bytes: read as a course or refused with one line, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "courses/course_set.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  curbside::Course course;
  std::string error;
  // A name without a level number in it: a mutated "level" field is not refused for the name's sake.
  if (!curbside::CourseSet::Parse(text, "course.json", course, error)) {
    if (error.rfind("course.json: ", 0) != 0) std::abort();
    curbside::fuzz::ExpectOneLine(error);
  } else if (course.line.size() < 2) {
    std::abort();  // a course that loads has a driving line
  }
  return 0;
}

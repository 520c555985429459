# cmake -DOUT=FILE -DVERSION=X.Y.Z -DSOURCE_DIR=DIR -P write_version.cmake
# Writes the definition of curbside::BuildVersion() (app/build_version.h).
set(text "curbside ${VERSION}")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(NOT failed AND commit)
    string(APPEND text " (git ${commit})")
  endif()
endif()
set(code "// Made at build time by cmake/write_version.cmake.\n#include \"app/build_version.h\"\n\nconst char* curbside::BuildVersion() { return \"${text}\"; }\n")
file(WRITE "${OUT}.new" "${code}")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")

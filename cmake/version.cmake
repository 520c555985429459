# The version `curbside --version` prints: the project's version, and the git
# commit it was built from when the source is a git checkout. The commit is
# read at every build (a commit needs no new configure); the generated file
# changes, and cb_app compiles again, only when the text does.
set(CURBSIDE_VERSION_SOURCE "${CMAKE_BINARY_DIR}/generated/build_version.cpp")
add_custom_target(curbside_version
  COMMAND ${CMAKE_COMMAND} -DOUT=${CURBSIDE_VERSION_SOURCE} -DVERSION=${PROJECT_VERSION}
          -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/write_version.cmake
  BYPRODUCTS ${CURBSIDE_VERSION_SOURCE}
  COMMENT "Reading the build's version"
  VERBATIM)
target_sources(cb_app PRIVATE ${CURBSIDE_VERSION_SOURCE})
add_dependencies(cb_app curbside_version)

# `cpack -G DEB` in the build folder: a Debian package of what cmake/install.cmake
# installs, under /usr. Its library dependencies come from dpkg-shlibdeps (package
# dpkg-dev), which reads them off the program; the font it draws its text with and
# the SDL libraries are found at run time, so those are declared here.
set(CURBSIDE_PACKAGE_MAINTAINER "Curbside developers <curbside@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME curbside)
set(CPACK_PACKAGE_VENDOR "Curbside developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D car-parking game against the clock")
set(CPACK_PACKAGE_DESCRIPTION "Pick a level and a car, drive the course against a countdown with on-screen pedals,
steer with buttons, tilt or a wheel, and win by resting the car inside the marked bay
and moving the gear lever to P without hitting anything.")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CURBSIDE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
# The SDL libraries are opened at run time when first called (platform/late_load), so
# dpkg-shlibdeps does not see them on the program: they are named here.
if(CURBSIDE_LATE_SDL)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libsdl2-2.0-0 (>= ${SDL2_VERSION}), "
         "libsdl2-ttf-2.0-0 (>= ${SDL2_ttf_VERSION}), libsdl2-mixer-2.0-0 (>= ${SDL2_mixer_VERSION})")
endif()
# Reminders show through notify-send; without it the game plays on and logs one line.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libnotify-bin)
# Source packages are made from git, not from a folder holding build trees.
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")
include(CPack)

# The libraries of the browser build, under the prefix scripts/build-web.sh
# fills: the same target names as the desktop's package lookups, so the
# subsystem folders link alike on both.
set(CURBSIDE_WEB_DEPS "" CACHE PATH "Prefix with the browser build's libraries (made by scripts/build-web.sh)")
if(NOT EXISTS "${CURBSIDE_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "CURBSIDE_WEB_DEPS='${CURBSIDE_WEB_DEPS}' holds no libraries; build with scripts/build-web.sh")
endif()
set(_deps "${CURBSIDE_WEB_DEPS}")

function(curbside_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs "")
  foreach(name IN LISTS ARGN)
    list(APPEND libs "${_deps}/lib/lib${name}.a")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_deps}/include"
                                              INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

curbside_web_library(SDL2::SDL2 SDL2)
curbside_web_library(SDL2_ttf::SDL2_ttf SDL2_ttf freetype)
curbside_web_library(SDL2_mixer::SDL2_mixer SDL2_mixer)
curbside_web_library(SQLite::SQLite3 sqlite3)
curbside_web_library(PkgConfig::BT BulletSoftBody BulletDynamics BulletCollision LinearMath)
set_property(TARGET PkgConfig::BT APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${_deps}/include/bullet")
curbside_web_library(glm::glm)
curbside_web_library(nlohmann_json::nlohmann_json)
# The interface's font (DejaVu Sans), packed where the game looks for it on Debian.
set(CURBSIDE_WEB_FONT "${_deps}/share/fonts/DejaVuSans.ttf")
set(CURBSIDE_WEB_FONT_PATH "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")

# GL comes with the page (WebGL 2), threads stay off.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Exceptions are caught as on the desktop (data errors, routines that throw).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# libc++ 13 keeps coroutines under std::experimental (see platform/core/routine.h),
# which clang 14 accepts with a warning at every coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Debian's emscripten finds acorn, which it runs at link time, among Debian's node
# modules: a `cmake --build` outside scripts/build-web.sh links too.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

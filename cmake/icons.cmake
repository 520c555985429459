# The game's icon as PNG files, drawn by the game's own code (app/app_icon.cpp)
# at build time: 48, 128 and 256 px for the desktop's menus, 192 and 512 px
# for the web app's manifest. In the browser build the tool is JavaScript too,
# run with node on the build machine's files (NODERAWFS).
set(CURBSIDE_ICON_DIR "${CMAKE_BINARY_DIR}/app/icons")
set(CURBSIDE_ICON_SIZES 48 128 192 256 512)
add_executable(curbside-icon app/icon_tool.cpp)
target_link_libraries(curbside-icon PRIVATE cb_app)
set(icon_run "")
if(CURBSIDE_WEB)
  # Compiled at start-up from the file beside it (node's fetch takes no file paths).
  target_link_options(curbside-icon PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sWASM_ASYNC_COMPILATION=0)
  # Plain node: the emulator emcmake names passes an option today's node refuses.
  find_program(CURBSIDE_NODE node REQUIRED)
  set(icon_run ${CURBSIDE_NODE})
endif()
set(icon_files "")
foreach(size IN LISTS CURBSIDE_ICON_SIZES)
  list(APPEND icon_files "${CURBSIDE_ICON_DIR}/curbside-${size}.png")
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CURBSIDE_ICON_DIR}
  COMMAND ${icon_run} $<TARGET_FILE:curbside-icon> ${CURBSIDE_ICON_DIR} ${CURBSIDE_ICON_SIZES}
  DEPENDS curbside-icon
  COMMENT "Drawing the game's icon"
  VERBATIM)
add_custom_target(curbside_icons ALL DEPENDS ${icon_files})

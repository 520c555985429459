# What `cmake --install` puts under its prefix, and how the installed program
# finds its files: bin/curbside looks for ../share/curbside beside itself first
# (scenes/asset_dir.cpp), so a prefix or an unpacked package can live anywhere.
include(GNUInstallDirs)
set(CURBSIDE_INSTALL_ASSETS "${CMAKE_INSTALL_DATADIR}/curbside")
file(RELATIVE_PATH installed_assets "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${CURBSIDE_INSTALL_ASSETS}")
target_compile_definitions(cb_scenes PRIVATE CURBSIDE_INSTALLED_ASSET_DIR="${installed_assets}")

if(NOT CURBSIDE_WEB)
  install(TARGETS curbside RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The course notes (README.md) are for course authors, not for the game.
  install(DIRECTORY assets/ DESTINATION ${CURBSIDE_INSTALL_ASSETS} PATTERN "*.md" EXCLUDE)
  foreach(size 48 128 256)
    install(FILES ${CURBSIDE_ICON_DIR}/curbside-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME curbside.png)
  endforeach()
  install(FILES app/linux/curbside.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES LICENSE THIRD_PARTY.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

# The browser build as an installable, offline web app. After each link,
# cmake/web_app_files.cmake gives the game's files versioned addresses in the
# page, writes the service worker with the build's file list, copies the web
# app manifest beside the page and precompresses what the server sends (gzip and
# brotli, served by scripts/web-server.mjs as the browser accepts them).
find_program(CURBSIDE_GZIP gzip REQUIRED)
find_program(CURBSIDE_BROTLI brotli REQUIRED)
set(web_src "${CMAKE_SOURCE_DIR}/app/web")
set(web_out "${CMAKE_BINARY_DIR}/app")
set(web_compressed "")
foreach(f curbside.html curbside.js curbside.wasm curbside.data curbside-sw.js curbside.webmanifest)
  list(APPEND web_compressed "${web_out}/${f}.gz" "${web_out}/${f}.br")
endforeach()
add_custom_command(OUTPUT ${web_out}/curbside-sw.js ${web_out}/curbside.webmanifest
  BYPRODUCTS ${web_compressed}
  COMMAND ${CMAKE_COMMAND} -DDIR=${web_out} -DWEB=${web_src} -DGZIP=${CURBSIDE_GZIP} -DBROTLI=${CURBSIDE_BROTLI}
          -P ${CMAKE_SOURCE_DIR}/cmake/web_app_files.cmake
  DEPENDS curbside $<TARGET_FILE:curbside> curbside_icons ${web_src}/service_worker.js ${web_src}/curbside.webmanifest
          ${CMAKE_SOURCE_DIR}/cmake/web_app_files.cmake
  COMMENT "Versioning, listing and compressing the web app's files"
  VERBATIM)
add_custom_target(curbside_web_app ALL DEPENDS ${web_out}/curbside-sw.js)

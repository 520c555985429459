# cmake -DDIR=BUILT_APP_DIR -DWEB=app/web -DGZIP=gzip -DBROTLI=brotli -P web_app_files.cmake
# Run after the browser build links (cmake/web_app.cmake).
function(version_of file out)
  file(SHA256 "${file}" hash)
  string(SUBSTRING "${hash}" 0 12 short)
  set(${out} "${short}" PARENT_SCOPE)
endfunction()

# Each game file gets its content's hash in its address (curbside.wasm?v=HASH), which the
# server lets the browser keep for good: a new build is fetched under a new address.
foreach(name js wasm data)
  version_of("${DIR}/curbside.${name}" v_${name})
endforeach()
file(READ "${DIR}/curbside.html" page)
# Idempotent: the marks stay, so a second run after the same link writes the same page.
string(REGEX MATCH "src=\"curbside[.]js([?]v=[0-9a-f]*)?\"" script "${page}")
string(REGEX MATCH "/[*]curbside-files[*]/[^}]*}" files "${page}")
if(NOT script OR NOT files)
  message(FATAL_ERROR "web_app_files: curbside.html holds no curbside.js script or /*curbside-files*/ mark (app/web/shell.html)")
endif()
string(REPLACE "${script}" "src=\"curbside.js?v=${v_js}\"" page "${page}")
string(REPLACE "${files}" "/*curbside-files*/ 'curbside.wasm': '${v_wasm}', 'curbside.data': '${v_data}' }" page "${page}")
file(WRITE "${DIR}/curbside.html" "${page}")
configure_file("${WEB}/curbside.webmanifest" "${DIR}/curbside.webmanifest" COPYONLY)

set(offline_files curbside.html curbside.js?v=${v_js} curbside.wasm?v=${v_wasm} curbside.data?v=${v_data}
    curbside.webmanifest icons/curbside-192.png icons/curbside-512.png)
set(build_id "")
foreach(f curbside.html curbside.webmanifest icons/curbside-192.png icons/curbside-512.png)
  version_of("${DIR}/${f}" v)
  string(APPEND build_id "${v}")
endforeach()
string(SHA256 build_id "${build_id}${v_js}${v_wasm}${v_data}")
string(SUBSTRING "${build_id}" 0 12 build_id)
set(CACHE_NAME "curbside-${build_id}")
list(TRANSFORM offline_files PREPEND "'")
list(TRANSFORM offline_files APPEND "'")
list(JOIN offline_files ", " FILES)
configure_file("${WEB}/service_worker.js" "${DIR}/curbside-sw.js" @ONLY)

# Precompressed copies beside each file, made side by side (brotli's best level takes a while);
# newer than the file they copy, which is how the server knows they are not left from an older build.
set(jobs "")
foreach(f curbside.html curbside.js curbside.wasm curbside.data curbside-sw.js curbside.webmanifest)
  string(APPEND jobs "'${GZIP}' -9 -n -c '${f}' > '${f}.gz' & '${BROTLI}' -q 11 -n -f -o '${f}.br' '${f}' & ")
endforeach()
foreach(f curbside.html curbside.js curbside.wasm curbside.data curbside-sw.js curbside.webmanifest)
  file(REMOVE "${DIR}/${f}.gz" "${DIR}/${f}.br")
endforeach()
execute_process(COMMAND sh -c "${jobs} wait" WORKING_DIRECTORY "${DIR}")
foreach(f curbside.html curbside.js curbside.wasm curbside.data curbside-sw.js curbside.webmanifest)
  if(NOT EXISTS "${DIR}/${f}.gz" OR NOT EXISTS "${DIR}/${f}.br")
    message(FATAL_ERROR "web_app_files: no compressed copy of ${f}")
  endif()
  file(SIZE "${DIR}/${f}.gz" gz_size)
  file(SIZE "${DIR}/${f}.br" br_size)
  if(gz_size EQUAL 0 OR br_size EQUAL 0)
    message(FATAL_ERROR "web_app_files: no compressed copy of ${f}")
  endif()
  # brotli makes its copy readable by its owner only; a web server may run as another user.
  file(CHMOD "${DIR}/${f}.gz" "${DIR}/${f}.br" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()

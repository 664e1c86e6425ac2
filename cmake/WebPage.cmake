# The web page: build/web/page/ holds every file a web server serves
# (index.html, blockpuzzle.js, blockpuzzle.wasm, blockpuzzle.data with the
# first screens' assets, blockpuzzle-rest.js and .data with the others, the
# CJK faces in fonts/, the service worker, the web app manifest and its
# icon).
set(page_src "${PROJECT_SOURCE_DIR}/src/platform/web/page")
set(page_out "${PROJECT_BINARY_DIR}/page")
set(staged "${PROJECT_BINARY_DIR}/page-assets")
set(staged_rest "${PROJECT_BINARY_DIR}/page-assets-rest")
set(staged_stamp "${PROJECT_BINARY_DIR}/page-assets.stamp")
set(page_fonts "${page_out}/fonts")
# The pictures the boot and intro screens draw (src/layouts/BootScene.cpp
# names the same for its prefetch) and the tiles, which the tables name and
# the intro's table load looks up; they come with the first package.
set(first_pictures Sprites/UI/background.png Sprites/Title/logo_glow.png Sprites/Title/logo.png
  Sprites/Missions/bar_back.png Sprites/Missions/bar_fill.png Sprites/Tiles)
# (Not find_file: the toolchain roots every search in its own sysroot.)
set(BP_FILE_PACKAGER "${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py")
if(NOT EXISTS "${BP_FILE_PACKAGER}")
  message(FATAL_ERROR "emscripten's file packager is missing: ${BP_FILE_PACKAGER}")
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)

file(GLOB_RECURSE shipped_assets CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*")
add_custom_command(
  OUTPUT "${staged_stamp}"
  COMMAND "${CMAKE_COMMAND}" "-DSRC=${PROJECT_SOURCE_DIR}/assets" "-DSHIPPED=${BP_HOST_ASSETS}"
    "-DOUT=${staged}" "-DREST=${staged_rest}" "-DFONTS=${page_fonts}" "-DFIRST=${first_pictures}"
    "-DSTAMP=${staged_stamp}" -P "${PROJECT_SOURCE_DIR}/cmake/StageWebAssets.cmake"
  DEPENDS ${shipped_assets} "${BP_HOST_ASSETS}/manifest.json" "${BP_HOST_ASSETS}/Fonts/NotoSansCJK-Latin-Regular.otf"
    "${BP_HOST_ASSETS}/Table/line_breaks.json" "${PROJECT_SOURCE_DIR}/cmake/StageWebAssets.cmake"
  COMMENT "Gathering the page's assets"
  VERBATIM)
# The second package and its loader, which the page runs once the game has
# started (pre.js).
add_custom_command(
  OUTPUT "${page_out}/blockpuzzle-rest.data" "${page_out}/blockpuzzle-rest.js"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${page_out}"
  COMMAND Python3::Interpreter "${BP_FILE_PACKAGER}" blockpuzzle-rest.data --preload "${staged_rest}@/assets"
    --js-output=blockpuzzle-rest.js
  WORKING_DIRECTORY "${page_out}"
  DEPENDS "${staged_stamp}"
  COMMENT "Packing the assets fetched behind the intro"
  VERBATIM)
add_custom_target(bp_page_assets DEPENDS "${staged_stamp}" "${page_out}/blockpuzzle-rest.data")

set(js_functions "${PROJECT_BINARY_DIR}/page-js-functions.json")
file(WRITE "${js_functions}" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

add_executable(blockpuzzle web_main.cpp)
target_link_libraries(blockpuzzle PRIVATE bp_app bp_web)
add_dependencies(blockpuzzle bp_page_assets)
set_target_properties(blockpuzzle PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY "${page_out}"
  LINK_DEPENDS "${staged_stamp};${page_src}/pre.js")
# The .js names no HTML of emscripten's own: the page is index.html here.
# (An .html output would also fail in Debian's emcc after writing the .js
# and the .wasm: its HTML minifier step hands htmlmin's option list to
# subprocess as one argument, a Python TypeError.)
target_link_options(blockpuzzle PRIVATE
  "SHELL:--pre-js ${page_src}/pre.js"
  "SHELL:--preload-file ${staged}@/assets"
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  # SDL's renderer uses no WebGL extension, and enabling every one the
  # browser offers as the context is made is a good third of the window's
  # opening on a phone.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  # SDL's audio reaches these from its own JavaScript (named in a file:
  # the build tool would read their dollar signs).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${js_functions}"
  -lidbfs.js)

# The static files follow their sources and every new link of the game
# (the service worker's cache is named after the game's files).
# The square icons come from the art generator of the desktop build, beside
# its assets; the manifest's screenshots are the README's.
get_filename_component(page_icons "${BP_HOST_ASSETS}/../app-icons" ABSOLUTE)
set(page_shots "${PROJECT_SOURCE_DIR}/docs/screenshots")
add_custom_command(
  OUTPUT "${page_out}/index.html" "${page_out}/manifest.webmanifest" "${page_out}/icon-512.png" "${page_out}/sw.js"
  COMMAND "${CMAKE_COMMAND}" "-DPAGE_SRC=${page_src}" "-DOUT=${page_out}" "-DICONS=${page_icons}" "-DSHOTS=${page_shots}"
    -P "${PROJECT_SOURCE_DIR}/cmake/WebPageFiles.cmake"
  DEPENDS blockpuzzle "${page_out}/blockpuzzle-rest.data" "${page_src}/index.html" "${page_src}/manifest.webmanifest" "${page_src}/sw.js"
    "${page_icons}/icon-512.png" "${page_shots}/title.png" "${page_shots}/play-tall.png"
    "${PROJECT_SOURCE_DIR}/cmake/WebPageFiles.cmake"
  COMMENT "Writing the page's static files"
  VERBATIM)
add_custom_target(bp_page ALL DEPENDS "${page_out}/index.html" "${page_out}/sw.js")

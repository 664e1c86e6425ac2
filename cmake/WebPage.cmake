# The web page: build/web/page/ holds every file a web server serves
# (index.html, blockpuzzle.js, blockpuzzle.wasm, blockpuzzle.data with the
# packed assets, the service worker, the web app manifest and its icon).
set(page_src "${PROJECT_SOURCE_DIR}/src/platform/web/page")
set(page_out "${PROJECT_BINARY_DIR}/page")
set(staged "${PROJECT_BINARY_DIR}/page-assets")
set(staged_stamp "${PROJECT_BINARY_DIR}/page-assets.stamp")
set(page_fonts "${page_out}/fonts")

file(GLOB_RECURSE shipped_assets CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*")
add_custom_command(
  OUTPUT "${staged_stamp}"
  COMMAND "${CMAKE_COMMAND}" "-DSRC=${PROJECT_SOURCE_DIR}/assets" "-DSHIPPED=${BP_HOST_ASSETS}"
    "-DOUT=${staged}" "-DFONTS=${page_fonts}" "-DSTAMP=${staged_stamp}"
    -P "${PROJECT_SOURCE_DIR}/cmake/StageWebAssets.cmake"
  DEPENDS ${shipped_assets} "${BP_HOST_ASSETS}/manifest.json" "${BP_HOST_ASSETS}/Fonts/NotoSansCJK-Latin-Regular.otf"
    "${PROJECT_SOURCE_DIR}/cmake/StageWebAssets.cmake"
  COMMENT "Gathering the page's assets"
  VERBATIM)
add_custom_target(bp_page_assets DEPENDS "${staged_stamp}")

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
  # SDL's audio reaches these from its own JavaScript (named in a file:
  # the build tool would read their dollar signs).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${js_functions}"
  -lidbfs.js)

# The static files follow their sources and every new link of the game
# (the service worker's cache is named after the game's files).
set(page_icon "${BP_HOST_ASSETS}/Sprites/Title/logo.png")
add_custom_command(
  OUTPUT "${page_out}/index.html" "${page_out}/manifest.webmanifest" "${page_out}/icon.png" "${page_out}/sw.js"
  COMMAND "${CMAKE_COMMAND}" "-DPAGE_SRC=${page_src}" "-DOUT=${page_out}" "-DICON=${page_icon}"
    -P "${PROJECT_SOURCE_DIR}/cmake/WebPageFiles.cmake"
  DEPENDS blockpuzzle "${page_src}/index.html" "${page_src}/manifest.webmanifest" "${page_src}/sw.js" "${page_icon}"
    "${PROJECT_SOURCE_DIR}/cmake/WebPageFiles.cmake"
  COMMENT "Writing the page's static files"
  VERBATIM)
add_custom_target(bp_page ALL DEPENDS "${page_out}/index.html" "${page_out}/sw.js")

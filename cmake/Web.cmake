# The WebAssembly build (the `web` preset, emscripten's toolchain). Its
# libraries come from Debian's source packages, built into the build folder
# by scripts/web-deps before anything else; the generated sprites and sounds
# come from a desktop build on the same machine.
set(BP_WEB_DEPS "${CMAKE_BINARY_DIR}/deps" CACHE PATH "Where scripts/web-deps builds the page's libraries")
set(BP_HOST_ASSETS "${PROJECT_SOURCE_DIR}/build/default/shipped-assets" CACHE PATH
  "The shipped sprites, sounds, font subsets and line breaks of a desktop build (its target bp_shipped_assets)")

execute_process(COMMAND "${PROJECT_SOURCE_DIR}/scripts/web-deps" "${BP_WEB_DEPS}" RESULT_VARIABLE deps_status)
if(NOT deps_status EQUAL 0)
  message(FATAL_ERROR "scripts/web-deps failed; the page's libraries are missing")
endif()
set(BP_WEB_PREFIX "${BP_WEB_DEPS}/prefix")
list(APPEND CMAKE_FIND_ROOT_PATH "${BP_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${BP_WEB_PREFIX}")
# emscripten's sysroot has a package file of its own SDL2 port (which would
# download) and SDL 1.2 headers in include/SDL, searched before any -isystem
# folder: the page's SDL2 is named outright and its headers come with -I.
set(SDL2_DIR "${BP_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "The page's SDL2" FORCE)
set(CMAKE_NO_SYSTEM_FROM_IMPORTED ON)

if(NOT EXISTS "${BP_HOST_ASSETS}/manifest.json" OR NOT EXISTS "${BP_HOST_ASSETS}/Fonts/NotoSansCJK-Latin-Regular.otf"
    OR NOT EXISTS "${BP_HOST_ASSETS}/Table/line_breaks.json")
  message(FATAL_ERROR "No shipped assets in ${BP_HOST_ASSETS}: build them first with "
    "'cmake --preset default && cmake --build --preset default --target bp_shipped_assets' (scripts/build-web does)")
endif()

# nlohmann/json is headers only; web-deps copies Debian's into the prefix so
# the host's other headers stay out of the WebAssembly build.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${BP_WEB_PREFIX}/include")
add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES
  IMPORTED_LOCATION "${BP_WEB_PREFIX}/lib/libsqlite3.a"
  INTERFACE_INCLUDE_DIRECTORIES "${BP_WEB_PREFIX}/include")
# One thread: the page's main thread runs every frame.
add_library(Threads::Threads INTERFACE IMPORTED)

# The game catches JSON parse errors; the engine's routines come through
# the Coroutines TS header of this libc++, which warns about it. emcc also
# defines the old `unix` macro, a plain word to the game's code (standard
# mode has no such macro elsewhere; __unix__ stays).
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine -Uunix)
add_link_options(-fexceptions)
# A page is downloaded before it is played: the game is compiled and its
# WebAssembly optimised for size (a tenth smaller than at -O3; a frame
# costs a fraction of a millisecond either way).
add_compile_options(-Os)
add_link_options(-Oz)

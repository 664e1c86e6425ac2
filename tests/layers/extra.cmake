# The layers hold when the code is compiled: a file of a folder that
# includes a header of a folder above it (or, for the scene-free layers, of
# the engine or the SQLite store) must not build, for want of that header.
# Each case compiles one such file on its own target, outside the normal
# build, and the test passes only when the compiler names the missing header.
# (A path that climbs out of a folder, "../x/Y.h", is refused when the build
# is configured; see bp_library.)
set(layer_cases
  "bp_ui:screens/UIManager.h"
  "bp_gameplay:screens/UIManager.h"
  "bp_tutorial:screens/PopupTitle.h"
  "bp_missions:game/GameManager.h"
  "bp_services:ads/AdManager.h"
  "bp_rules:platform/storage/SqlitePrefs.h"
  "bp_rules:platform/engine/Node.h"
  "bp_record:rules/VexoManager.h"
  "bp_engine:platform/widgets/Button.h"
  "bp_base:platform/engine/Engine.h")
set(layer_probe_dir "${CMAKE_CURRENT_BINARY_DIR}/layer_probes")
foreach(case IN LISTS layer_cases)
  string(REPLACE ":" ";" parts "${case}")
  list(GET parts 0 library)
  list(GET parts 1 header)
  # A probe of a header that no longer exists would pass for the wrong reason.
  if(NOT EXISTS "${PROJECT_SOURCE_DIR}/src/${header}")
    message(FATAL_ERROR "the layer probe names src/${header}, which does not exist")
  endif()
  string(MAKE_C_IDENTIFIER "${library}_${header}" probe)
  file(CONFIGURE OUTPUT "${layer_probe_dir}/${probe}.cpp" CONTENT "#include \"${header}\"\n")
  add_library(probe_${probe} OBJECT EXCLUDE_FROM_ALL "${layer_probe_dir}/${probe}.cpp")
  target_link_libraries(probe_${probe} PRIVATE ${library})
  add_test(NAME "Layers.${library}_cannot_include_${header}"
    COMMAND ${CMAKE_COMMAND} --build "${PROJECT_BINARY_DIR}" --target probe_${probe})
  string(REPLACE "." "\\." header_pattern "${header}")
  set_tests_properties("Layers.${library}_cannot_include_${header}" PROPERTIES
    PASS_REGULAR_EXPRESSION "${header_pattern}'?:? (No such file or directory|file not found)"
    LABELS layers
    # One build tool at a time in the build folder: its logs are not shared.
    RESOURCE_LOCK build_folder)
endforeach()

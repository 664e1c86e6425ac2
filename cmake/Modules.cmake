# Every source folder becomes one static library made of the .cpp files it
# holds, so a new file needs no edit here. Folders that are still empty are
# skipped; their dependents simply link nothing for them.
function(bp_library target)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB dir_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp")
    list(APPEND sources ${dir_sources})
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
  else()
    add_library(${target} INTERFACE)
  endif()
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  else()
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# One test executable per folder under tests/, registered with CTest.
function(bp_test_folder name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} bp_testsupport GTest::gtest GTest::gmock)
  # Scenario tests play the generated sounds and sprites.
  bp_uses_generated_assets(test_${name})
  target_compile_definitions(test_${name} PRIVATE
    BP_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    BP_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets"
    BP_BUILD_ASSETS_DIR="${PROJECT_BINARY_DIR}/assets")
  # NO_PRETTY_VALUES keeps parameter dumps (with addresses) out of test names.
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES LABELS ${name})
endfunction()

# A target that reads the generated sprites and sounds waits for their
# generator. add_dependencies is resolved when the build files are written,
# so this holds wherever the generator's folder comes in the tree.
function(bp_uses_generated_assets target)
  if(BP_BUILD_SDL)
    add_dependencies(${target} bp_assets bp_line_breaks)
  endif()
endfunction()

# Every source folder becomes one static library made of the .cpp files it
# holds, so a new file needs no edit here. A folder without sources (headers
# only) is an interface library.
#
#   bp_library(<target> DIR <folder under src> DEPS <libraries below it>
#              [SYSTEM_CALLS])    a backend, which may call the system itself
function(bp_library target)
  cmake_parse_arguments(ARG "SYSTEM_CALLS" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${ARG_DIR}/*.cpp")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  bp_include_root(${target} ${ARG_DIR})
  # A path that climbs out of a folder ("../screens/X.h") would reach any
  # header past the include roots; no source may name one.
  file(GLOB files "${PROJECT_SOURCE_DIR}/src/${ARG_DIR}/*.cpp" "${PROJECT_SOURCE_DIR}/src/${ARG_DIR}/*.h")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" climbing REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\./")
    if(climbing)
      message(FATAL_ERROR "${file} includes a path out of its folder: ${climbing}")
    endif()
    # The operating system's calls are made in platform/base/Posix.cpp or
    # behind a backend (SYSTEM_CALLS), so a port knows where to look.
    if(NOT ARG_SYSTEM_CALLS AND NOT file MATCHES "/platform/base/Posix\\.cpp$")
      file(STRINGS "${file}" system REGEX "^[ \t]*#[ \t]*include[ \t]*<(unistd|fcntl|dlfcn|pthread|sys/[a-z_]+)\\.h>")
      if(system)
        message(FATAL_ERROR "${file} calls the system directly (${system}); "
          "such calls belong in platform/base/Posix.cpp or a backend")
      endif()
    endif()
  endforeach()
endfunction()

# Headers are included by their path under src/ ("ui/UiKit.h"), yet no
# target sees src/ itself: each library gets an include folder of its own in
# the build tree holding one link, to its own source folder. A target thus
# reaches the headers of the libraries it links and of no other, and an
# include of a folder above it fails to compile.
function(bp_include_root target dir)
  set(root "${PROJECT_BINARY_DIR}/include/${target}")
  cmake_path(GET dir PARENT_PATH parent)
  file(MAKE_DIRECTORY "${root}/${parent}")
  file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${dir}" "${root}/${dir}" SYMBOLIC)
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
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

# The libraries under src/ must form layers: no library may reach itself
# through what it links (CMake would accept such a loop between static
# libraries), and the rules, the record and the tables, which the simulator
# and the benchmarks run without a scene, must reach neither the engine nor
# SQLite. Called once every library is declared; a breach stops the
# configuration with the path that makes it.
function(bp_check_layers)
  cmake_parse_arguments(ARG "" "" "TARGETS;SCENE_FREE;FORBIDDEN" ${ARGN})
  foreach(target IN LISTS ARG_TARGETS)
    _bp_walk_links(${target} "${target}" reached)
    if(target IN_LIST ARG_SCENE_FREE)
      foreach(forbidden IN LISTS ARG_FORBIDDEN)
        if(forbidden IN_LIST reached)
          message(FATAL_ERROR "${target} links ${forbidden}, which the scene-free layers must not reach")
        endif()
      endforeach()
    endif()
  endforeach()
endfunction()

# Every target `target` reaches through its link libraries, depth first;
# `path` is the chain from the library being checked, to name a loop.
function(_bp_walk_links target path out)
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(links ${target} LINK_LIBRARIES)
  endif()
  set(reached)
  if(links)
    list(GET path 0 origin)
    foreach(link IN LISTS links)
      if(link STREQUAL origin)
        string(REPLACE ";" " -> " chain "${path};${link}")
        message(FATAL_ERROR "the libraries form a loop: ${chain}")
      endif()
      list(APPEND reached ${link})
      if(TARGET ${link} AND link MATCHES "^bp_" AND NOT link IN_LIST path)
        _bp_walk_links(${link} "${path};${link}" below)
        list(APPEND reached ${below})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES reached)
  endif()
  set(${out} "${reached}" PARENT_SCOPE)
endfunction()

# What a newcomer's first command does, on a build folder of its own:
# building the game target alone must also draw the generated art (the game
# and its install need it), and an install must hold the game with every
# asset it reads, shipped and generated, where the installed game looks.
#   cmake -DSOURCE=... -DBUILD=... -DWORK=... -DNINJA=... -DCC=... -DCXX=... -P FreshBuild.cmake
file(REMOVE_RECURSE "${WORK}")

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}\n${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

run("configuring a fresh build folder" ${CMAKE_COMMAND} -S "${SOURCE}" -B "${WORK}/build" -G Ninja
  -DCMAKE_MAKE_PROGRAM=${NINJA} -DCMAKE_C_COMPILER=${CC} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo)
# Every command that building the game target runs, in order.
run("listing the game target's build" ${NINJA} -C "${WORK}/build" -t commands blockpuzzle)
string(FIND "${output}" "artgen --out" draws)
string(FIND "${output}" "-o src/app/blockpuzzle" links)
if(links LESS 0)
  message(FATAL_ERROR "the game target does not link the game:\n${output}")
endif()
if(draws LESS 0)
  message(FATAL_ERROR "building the game target alone does not draw the generated sprites and sounds")
endif()

run("installing" ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${WORK}/install")
set(installed "${WORK}/install/share/blockpuzzle/assets")
foreach(file manifest.json Table/block_info.json Settings/SDKSettings.json)
  if(NOT EXISTS "${installed}/${file}")
    message(FATAL_ERROR "the install has no ${file} in ${installed}")
  endif()
endforeach()
file(GLOB sprites "${installed}/Sprites/*")
if(NOT sprites)
  message(FATAL_ERROR "the install has no generated sprites in ${installed}/Sprites")
endif()
# The installed game finds its tables beside itself, with no --assets.
run("the installed game's table check" "${WORK}/install/bin/blockpuzzle" --check-tables)
file(REMOVE_RECURSE "${WORK}")

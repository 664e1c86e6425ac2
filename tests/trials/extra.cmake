# Trials of the whole game with the automatic player: its decisions through
# the real scenes headless, the soak, and the crash trial of the real
# executable (a program of its own, run under Xvfb).
set(trials_dir "${CMAKE_CURRENT_LIST_DIR}")

if(TARGET bp_app)
  file(GLOB trials_sources CONFIGURE_DEPENDS "${trials_dir}/*.cpp")
  add_executable(test_trials ${trials_sources})
  target_link_libraries(test_trials PRIVATE bp_app bp_testsupport GTest::gtest GTest::gmock)
  target_compile_definitions(test_trials PRIVATE
    BP_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets"
    BP_BUILD_ASSETS_DIR="${PROJECT_BINARY_DIR}/assets")
  if(TARGET bp_assets)
    add_dependencies(test_trials bp_assets)
  endif()
  gtest_discover_tests(test_trials DISCOVERY_TIMEOUT 60 PROPERTIES LABELS trials)
endif()

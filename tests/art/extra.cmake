# Tests of the generated sprites and sounds. They read the build's asset
# folder, so they need the generator to have run first.
if(BP_BUILD_SDL)
  file(GLOB art_test_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/*.cpp")
  add_executable(test_art ${art_test_sources})
  target_link_libraries(test_art PRIVATE bp_artgen bp_testsupport GTest::gtest GTest::gmock)
  target_compile_definitions(test_art PRIVATE
    BP_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    BP_BUILD_ASSETS_DIR="${PROJECT_BINARY_DIR}/assets")
  add_dependencies(test_art bp_assets)
  gtest_discover_tests(test_art DISCOVERY_TIMEOUT 60 PROPERTIES LABELS art)
endif()

# The text faces the build ships (tools/fonts) as the SDL backend opens
# them: coverage of every text, one face per file and weight, the system
# faces standing in for a missing file.
if(BP_BUILD_SDL)
  file(GLOB font_test_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/*.cpp")
  add_executable(test_fonts ${font_test_sources})
  target_link_libraries(test_fonts PRIVATE bp_sdl bp_tables bp_testsupport GTest::gtest GTest::gmock)
  target_compile_definitions(test_fonts PRIVATE
    BP_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets"
    BP_BUILD_ASSETS_DIR="${PROJECT_BINARY_DIR}/assets")
  add_dependencies(test_fonts bp_fonts)
  gtest_discover_tests(test_fonts DISCOVERY_TIMEOUT 60 PROPERTIES LABELS fonts)
endif()

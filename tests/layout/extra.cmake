# Every screen and popup laid out headless in every language with the real
# faces: texts must fit their rects, counters must keep clear of their
# neighbours, and the face must have every glyph shown.
if(BP_BUILD_SDL)
  file(GLOB layout_test_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/*.cpp")
  add_executable(test_layout ${layout_test_sources})
  target_link_libraries(test_layout PRIVATE bp_game bp_sdl bp_testsupport GTest::gtest GTest::gmock)
  target_compile_definitions(test_layout PRIVATE
    BP_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets"
    BP_BUILD_ASSETS_DIR="${PROJECT_BINARY_DIR}/assets")
  bp_uses_generated_assets(test_layout)
  gtest_discover_tests(test_layout DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS layout)
endif()

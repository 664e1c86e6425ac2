# The asset folder the game ships (tools/ship) against the generated one it
# is made from: the same pictures pixel for pixel, every sound as Ogg
# Vorbis of the same length. Only where the build makes that folder.
if(BP_BUILD_SDL AND BP_SHIP_ASSETS)
  add_executable(test_shipped_assets "${CMAKE_CURRENT_LIST_DIR}/ShippedAssetsTests.cpp")
  target_link_libraries(test_shipped_assets PRIVATE bp_artgen GTest::gtest GTest::gtest_main)
  target_compile_definitions(test_shipped_assets PRIVATE
    BP_BUILD_ASSETS_DIR="${PROJECT_BINARY_DIR}/assets"
    BP_SHIPPED_ASSETS_DIR="${PROJECT_BINARY_DIR}/shipped-assets")
  add_dependencies(test_shipped_assets bp_shipped_assets)
  gtest_discover_tests(test_shipped_assets DISCOVERY_TIMEOUT 60 PROPERTIES LABELS art)
endif()

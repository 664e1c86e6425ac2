# The ads demo: the scene "AdsDemo" in a real window, driven by a timed
# script that takes screenshots. Not a test of its own; it is run by hand
# (or under xvfb-run) to look at the test advertisements and the local
# game-services screens:
#   ads_demo --script tests/ads/demo/shots.txt --screenshot-dir shots [--ads fill|nofill|fail]
if(BP_BUILD_SDL)
  add_executable(ads_demo "${CMAKE_CURRENT_LIST_DIR}/demo/AdsDemoMain.cpp")
  target_link_libraries(ads_demo PRIVATE bp_app)
  target_compile_definitions(ads_demo PRIVATE
    BP_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets"
    BP_BUILD_ASSETS_DIR="${PROJECT_BINARY_DIR}/assets")
  bp_uses_generated_assets(ads_demo)
endif()

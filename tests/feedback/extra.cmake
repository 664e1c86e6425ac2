# The feedback demo: the scene "FeedbackDemo" in a real window, driven by a
# timed script that takes screenshots. Not a test of its own; it is run by
# hand (or under xvfb-run) to look at the effects:
#   feedback_demo --script tests/feedback/demo/shots.txt --screenshot-dir shots
if(BP_BUILD_SDL)
  add_executable(feedback_demo "${CMAKE_CURRENT_LIST_DIR}/demo/FeedbackDemoMain.cpp")
  target_link_libraries(feedback_demo PRIVATE bp_app)
  target_compile_definitions(feedback_demo PRIVATE
    BP_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets"
    BP_BUILD_ASSETS_DIR="${PROJECT_BINARY_DIR}/assets")
  bp_uses_generated_assets(feedback_demo)
endif()

# The checker CI uses to tell a screenshot of the game from a blank window.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME ci.check_screenshot
    COMMAND ${Python3_EXECUTABLE} "${CMAKE_CURRENT_LIST_DIR}/check_screenshot_test.py" "${PROJECT_SOURCE_DIR}")
  set_tests_properties(ci.check_screenshot PROPERTIES LABELS ci)
endif()

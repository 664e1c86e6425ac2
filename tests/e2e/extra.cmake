# The desktop build's own tests. test_desktop needs no window: command
# line, scripts, locale names, the letterbox camera, line breaking and the
# gallery driven headless. test_e2e_window starts the real executable under
# Xvfb and reads its screenshots back.
set(e2e_dir "${CMAKE_CURRENT_LIST_DIR}")

if(BP_BUILD_SDL)
  file(GLOB e2e_unit_sources CONFIGURE_DEPENDS "${e2e_dir}/unit/*.cpp")
  add_executable(test_desktop ${e2e_unit_sources})
  target_link_libraries(test_desktop PRIVATE bp_app bp_testsupport GTest::gtest GTest::gmock)
  target_compile_definitions(test_desktop PRIVATE
    BP_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets"
    BP_BUILD_ASSETS_DIR="${PROJECT_BINARY_DIR}/assets")
  bp_uses_generated_assets(test_desktop)
  gtest_discover_tests(test_desktop DISCOVERY_TIMEOUT 60 PROPERTIES LABELS desktop)

  file(GLOB e2e_window_sources CONFIGURE_DEPENDS "${e2e_dir}/window/*.cpp")
  add_executable(test_e2e_window ${e2e_window_sources})
  target_link_libraries(test_e2e_window PRIVATE bp_sdl GTest::gtest_main)
  # The gallery's layout constants, without linking the game itself.
  target_include_directories(test_e2e_window PRIVATE "${PROJECT_SOURCE_DIR}/tests"
    $<TARGET_PROPERTY:bp_app,INTERFACE_INCLUDE_DIRECTORIES>)
  find_package(X11 REQUIRED)
  target_link_libraries(test_e2e_window PRIVATE X11::X11)
  # A library the start-up test preloads into the game to see how many
  # threads it has when something forks. Not instrumented: it is loaded
  # before the sanitizer's runtime.
  add_library(bp_fork_watch MODULE "${e2e_dir}/forkwatch/ForkWatch.c")
  target_compile_options(bp_fork_watch PRIVATE -fno-sanitize=all)
  target_link_libraries(bp_fork_watch PRIVATE ${CMAKE_DL_LIBS})
  target_compile_definitions(test_e2e_window PRIVATE BP_GAME_EXE="$<TARGET_FILE:blockpuzzle>"
    BP_BUILD_ASSETS_DIR="${PROJECT_BINARY_DIR}/assets" BP_FORK_WATCH_LIB="$<TARGET_FILE:bp_fork_watch>")
  add_dependencies(test_e2e_window blockpuzzle bp_fork_watch)
  # The sound output streams the music as shipped (Ogg Vorbis).
  if(BP_SHIP_ASSETS)
    target_compile_definitions(test_e2e_window PRIVATE BP_SHIPPED_ASSETS_DIR="${PROJECT_BINARY_DIR}/shipped-assets")
    add_dependencies(test_e2e_window bp_shipped_assets)
  endif()

  find_program(BP_XVFB_RUN xvfb-run)
  if(BP_XVFB_RUN)
    # One X server for the whole program; -a picks a free display so that
    # parallel test runs do not meet.
    add_test(NAME e2e.window
      COMMAND ${BP_XVFB_RUN} -a -s "-screen 0 1280x1024x24 -noreset" $<TARGET_FILE:test_e2e_window>)
  else()
    message(STATUS "xvfb-run not found: the real-window test uses the current display")
    add_test(NAME e2e.window COMMAND test_e2e_window)
  endif()
  if(BP_XVFB_RUN AND CMAKE_CXX_FLAGS MATCHES "-fsanitize=thread")
    # The picture decoder, the graphics driver's warm-up and the sound
    # device on their workers, then whole starts of the real game (the
    # preference store opening on its worker beside them).
    add_test(NAME threads.workers
      COMMAND ${BP_XVFB_RUN} -a -s "-screen 0 1280x1024x24 -noreset" $<TARGET_FILE:test_e2e_window>
        "--gtest_filter=PicturePrefetch.*:AudioOutputTest.*:GraphicsPath.*:FirstCopy.*:GalleryWindowSound.*")
    set_tests_properties(threads.workers PROPERTIES LABELS threads TIMEOUT 600)
  endif()
  add_test(NAME e2e.fresh_build_installs
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DBUILD=${PROJECT_BINARY_DIR}
      -DWORK=${PROJECT_BINARY_DIR}/fresh-build-test -DNINJA=${CMAKE_MAKE_PROGRAM}
      -DCC=${CMAKE_C_COMPILER} -DCXX=${CMAKE_CXX_COMPILER} -P "${e2e_dir}/FreshBuild.cmake")
  set_tests_properties(e2e.fresh_build_installs PROPERTIES LABELS e2e TIMEOUT 300
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")

  # In sanitizer builds the leak check is off for this program: the X, GL,
  # D-Bus and fontconfig libraries keep a few kilobytes of start-up
  # allocations to the end (the same amount however many windows the tests
  # open). The headless tests keep the leak check.
  set_tests_properties(e2e.window PROPERTIES LABELS e2e TIMEOUT 300
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()

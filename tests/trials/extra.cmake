# Trials of the whole game with the automatic player: its decisions through
# the real scenes headless, the soak, and the crash trial of the real
# executable (a program of its own, run under Xvfb).
set(trials_dir "${CMAKE_CURRENT_LIST_DIR}")

if(BP_BUILD_SDL)
  # The stored-game reader and the judge of the crash trial, shared by the
  # trial program and the tests of the judge.
  file(GLOB trials_crash_sources CONFIGURE_DEPENDS "${trials_dir}/crash/*.cpp")
  list(REMOVE_ITEM trials_crash_sources "${trials_dir}/crash/CrashTrial.cpp")
  add_library(bp_crash_judge STATIC ${trials_crash_sources})
  target_include_directories(bp_crash_judge PUBLIC "${trials_dir}")
  target_link_libraries(bp_crash_judge PUBLIC bp_record bp_rules bp_tables bp_platform)

  file(GLOB trials_sources CONFIGURE_DEPENDS "${trials_dir}/*.cpp")
  add_executable(test_trials ${trials_sources})
  target_link_libraries(test_trials PRIVATE bp_app bp_crash_judge bp_testsupport GTest::gtest GTest::gmock)
  target_compile_definitions(test_trials PRIVATE
    BP_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets"
    BP_BUILD_ASSETS_DIR="${PROJECT_BINARY_DIR}/assets")
  bp_uses_generated_assets(test_trials)
  gtest_discover_tests(test_trials DISCOVERY_TIMEOUT 60 PROPERTIES LABELS trials)

  add_executable(crash_trial "${trials_dir}/crash/CrashTrial.cpp")
  target_link_libraries(crash_trial PRIVATE bp_crash_judge)
  target_include_directories(crash_trial PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_compile_definitions(crash_trial PRIVATE
    BP_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets"
    BP_BUILD_ASSETS_DIR="${PROJECT_BINARY_DIR}/assets")
  add_dependencies(crash_trial blockpuzzle)

  # The short crash trial: five kills of the real game in one X server.
  find_program(BP_XVFB_RUN xvfb-run)
  set(crash_command $<TARGET_FILE:crash_trial> --exe $<TARGET_FILE:blockpuzzle> --kills 5 --min-seconds 6
    --max-seconds 14 --seed 5)
  if(BP_XVFB_RUN)
    add_test(NAME trials.crash_short COMMAND ${BP_XVFB_RUN} -a -s "-screen 0 1280x1024x24 -noreset" ${crash_command})
  else()
    add_test(NAME trials.crash_short COMMAND ${crash_command})
  endif()
  set_tests_properties(trials.crash_short PROPERTIES LABELS "e2e;trials" TIMEOUT 300)

  # The same on a data folder that is full for part of the time and
  # read-only for part of the time (skipped without the right to mount).
  set(crash_faults_command $<TARGET_FILE:crash_trial> --exe $<TARGET_FILE:blockpuzzle> --kills 3 --min-seconds 6
    --max-seconds 10 --seed 7 --storage-faults)
  if(BP_XVFB_RUN)
    add_test(NAME trials.crash_storage_faults
      COMMAND ${BP_XVFB_RUN} -a -s "-screen 0 1280x1024x24 -noreset" ${crash_faults_command})
  else()
    add_test(NAME trials.crash_storage_faults COMMAND ${crash_faults_command})
  endif()
  set_tests_properties(trials.crash_storage_faults PROPERTIES LABELS "e2e;trials" TIMEOUT 300 SKIP_RETURN_CODE 77)
endif()

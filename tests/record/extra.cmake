# Helpers shared by the record's unit tests, its kill test and its fuzz
# target, plus the libFuzzer target itself.
set(record_test_dir "${CMAKE_CURRENT_LIST_DIR}")
file(GLOB record_support_sources CONFIGURE_DEPENDS "${record_test_dir}/support/*.cpp")

if(TARGET test_record)
  target_sources(test_record PRIVATE ${record_support_sources})
endif()

if(BP_FUZZ)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # The record's own sources are compiled into the target with coverage
    # instrumentation, so libFuzzer is guided through the decoders.
    file(GLOB record_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/record/*.cpp")
    add_executable(fuzz_record_stored_data
      "${record_test_dir}/fuzz/StoredDataFuzzer.cpp" ${record_support_sources} ${record_sources})
    target_include_directories(fuzz_record_stored_data PRIVATE "${PROJECT_SOURCE_DIR}/tests" "${PROJECT_BINARY_DIR}/include/bp_record")
    target_compile_options(fuzz_record_stored_data PRIVATE
      -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(fuzz_record_stored_data PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(fuzz_record_stored_data PRIVATE bp_tables bp_platform)
    add_dependencies(bp_fuzzers fuzz_record_stored_data)

    set(record_fuzz_work "${CMAKE_CURRENT_BINARY_DIR}/fuzz_record_stored_data.corpus")
    file(MAKE_DIRECTORY "${record_fuzz_work}")
    # New inputs go to the first folder (in the build tree); the second holds
    # the checked-in seeds.
    add_test(NAME record.fuzz_stored_data
      COMMAND fuzz_record_stored_data -max_total_time=20 -seed=1 -max_len=8192
              "${record_fuzz_work}" "${record_test_dir}/fuzz/corpus")
    set_tests_properties(record.fuzz_stored_data PROPERTIES LABELS "record;fuzz")
  else()
    message(STATUS "BP_FUZZ is on but ${CMAKE_CXX_COMPILER_ID} has no libFuzzer; the record fuzz target is skipped")
  endif()
endif()

# Project-wide warning set and sanitizer switches, applied per target.
function(tz_target_defaults target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Woverloaded-virtual -Wsuggest-override)
    if(TZ_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(TZ_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
            -fno-sanitize-recover=undefined
            # GCC 12 reports false uninitialised reads inside the standard library under the sanitizers.
            -Wno-maybe-uninitialized)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
endfunction()

# Registers a GoogleTest program with ctest under one label.
# tz_add_test(NAME name LABEL label SOURCES a.cpp b.cpp [LIBS extra])
function(tz_add_test)
    cmake_parse_arguments(T "" "NAME;LABEL" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    tz_target_defaults(${T_NAME})
    target_link_libraries(${T_NAME} PRIVATE tz_test_support game engine GTest::gtest GTest::gmock ${T_LIBS})
    target_compile_definitions(${T_NAME} PRIVATE TZ_RESOURCE_DIR="${TZ_RESOURCE_DIR}"
        TZ_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data" TZ_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    gtest_discover_tests(${T_NAME} PROPERTIES LABELS ${T_LABEL} DISCOVERY_TIMEOUT 60)
endfunction()

# Project-wide warning set and sanitizer switches, applied per target.
function(tz_target_defaults target)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        # Clang knows no "=local" form of -Wshadow; the fuzz build is its only use.
        target_compile_options(${target} PRIVATE
            -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Wsuggest-override)
    else()
        target_compile_options(${target} PRIVATE
            -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Woverloaded-virtual -Wsuggest-override)
    endif()
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
       AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        # GCC 12's optimiser reports a memcpy of 2^63 and more bytes inside std::string's operator+ when a
        # string literal is joined to a string ("-Wrestrict", through char_traits.h). It is that version's
        # known false positive: the sizes come from the library's own insert, never from our arithmetic.
        # The unoptimised build never raises it, so the debug build keeps the diagnostic.
        target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
    endif()
    if(TZ_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(TZ_SANITIZE)
        # GCC's "undefined" leaves out float-to-int overflow; outside numbers must never reach a cast
        # unchecked, so it is asked for by name.
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow
            -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow
            # GCC 12 reports false uninitialised reads inside the standard library under the sanitizers.
            -Wno-maybe-uninitialized)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow)
    endif()
    if(TZ_FUZZ)
        # Every library the harnesses reach is instrumented for coverage and checked for memory and
        # undefined behaviour; the harness programs themselves link libFuzzer's main.
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
            -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
endfunction()

# Registers a GoogleTest program with ctest under one label.
# tz_add_test(NAME name LABEL label SOURCES a.cpp b.cpp [LIBS extra])
function(tz_add_test)
    cmake_parse_arguments(T "" "NAME;LABEL" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    tz_target_defaults(${T_NAME})
    tz_precompile_test(${T_NAME})
    target_link_libraries(${T_NAME} PRIVATE tz_test_support game engine GTest::gtest GTest::gmock ${T_LIBS})
    target_compile_definitions(${T_NAME} PRIVATE TZ_RESOURCE_DIR="${TZ_RESOURCE_DIR}"
        TZ_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data" TZ_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    gtest_discover_tests(${T_NAME} PROPERTIES LABELS ${T_LABEL} DISCOVERY_TIMEOUT 60)
endfunction()

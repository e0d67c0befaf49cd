# The fuzz harnesses' support, tested in the ordinary build.
tz_add_test(NAME fuzz_support_tests LABEL fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/SqliteHeapTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FuzzSupportTest.cpp
    LIBS SQLite::SQLite3)

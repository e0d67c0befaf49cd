# The local web server used by the server-time tests comes as a compiled library with its own build flags.
find_library(TZ_HTTPLIB_LIBRARY cpp-httplib REQUIRED)
tz_add_test(NAME game_utilities_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AnalyticsWrappersTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ManagerUtilitiesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OnlineCheckTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuarvelUtilitiesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ResourceLoaderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ServerTimeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TrackEventTest.cpp
    LIBS Threads::Threads
)
target_link_libraries(game_utilities_tests PRIVATE ${TZ_HTTPLIB_LIBRARY})
target_compile_definitions(game_utilities_tests PRIVATE
    CPPHTTPLIB_OPENSSL_SUPPORT CPPHTTPLIB_ZLIB_SUPPORT CPPHTTPLIB_BROTLI_SUPPORT)

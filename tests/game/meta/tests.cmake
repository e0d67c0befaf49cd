# The local web server of the top-list tests comes as a compiled library with its own build flags.
find_library(TZ_HTTPLIB_LIBRARY cpp-httplib REQUIRED)
tz_add_test(NAME game_meta_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AchievementManagerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AchievementsScreenTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TheatreScreenTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TopListReaderTest.cpp
    LIBS Threads::Threads
)
target_link_libraries(game_meta_tests PRIVATE ${TZ_HTTPLIB_LIBRARY})
target_compile_definitions(game_meta_tests PRIVATE
    CPPHTTPLIB_OPENSSL_SUPPORT CPPHTTPLIB_ZLIB_SUPPORT CPPHTTPLIB_BROTLI_SUPPORT)

# The theatre tests play the episodes the build writes.
target_compile_definitions(game_meta_tests PRIVATE TZ_EPISODE_DIR="${TZ_EPISODE_DIR}")
add_dependencies(game_meta_tests tz_generated_episodes)

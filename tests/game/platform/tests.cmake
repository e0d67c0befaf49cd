# The local web server used by the HTTP tests comes as a compiled library with its own build flags.
find_library(TZ_HTTPLIB_LIBRARY cpp-httplib REQUIRED)
tz_add_test(NAME game_platform_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AnalyticsSinkTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CloudSaveWriterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CurlLibraryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DeviceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FakeHttpTransportTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameServiceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameServiceWriterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HttpTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageCodecTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Md5Test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PreferencesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StorageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreCommitTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreFilesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TimeUtilTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UrlEscapeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UrlOpenerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VideoFrameQueueTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VideoLibrariesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VideoPlayerTest.cpp
    LIBS Threads::Threads
)
# The video and network tests see those libraries' headers; the libraries are opened as the game opens them.
target_link_libraries(game_platform_tests PRIVATE ${TZ_HTTPLIB_LIBRARY} SQLite::SQLite3 tz_ffmpeg_headers
                      tz_curl_headers
                      ${CMAKE_DL_LIBS})
# The stores are also tested over the in-memory files of the fuzz harnesses.
target_include_directories(game_platform_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/fuzz)
target_compile_definitions(game_platform_tests PRIVATE
    CPPHTTPLIB_OPENSSL_SUPPORT CPPHTTPLIB_ZLIB_SUPPORT CPPHTTPLIB_BROTLI_SUPPORT)

# The video tests play the episodes the build writes.
target_compile_definitions(game_platform_tests PRIVATE TZ_EPISODE_DIR="${TZ_EPISODE_DIR}"
                           TZ_VIDEO_DIR="${TZ_VIDEO_DIR}")
add_dependencies(game_platform_tests tz_generated_episodes)

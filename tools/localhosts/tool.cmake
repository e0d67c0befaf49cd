# tz_localhosts: the local stand-in for the web hosts the settings name (time server, game web API,
# more-apps content, media, deep links), for play-throughs and scenario tests. Built with the game.
# cpp-httplib is a compiled library here, built with its own feature switches, which must match.
find_library(TZ_HTTPLIB_LIBRARY cpp-httplib REQUIRED)
add_executable(tz_localhosts ${CMAKE_CURRENT_LIST_DIR}/LocalHosts.cpp)
tz_target_defaults(tz_localhosts)
target_compile_definitions(tz_localhosts PRIVATE
    CPPHTTPLIB_OPENSSL_SUPPORT CPPHTTPLIB_ZLIB_SUPPORT CPPHTTPLIB_BROTLI_SUPPORT)
target_link_libraries(tz_localhosts PRIVATE ${TZ_HTTPLIB_LIBRARY} nlohmann_json::nlohmann_json
    OpenSSL::Crypto OpenSSL::SSL ZLIB::ZLIB Threads::Threads)

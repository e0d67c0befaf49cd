tz_add_test(NAME game_online_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BackendFieldsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FirebaseManagerBridgeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LocalAdMediationTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LocalBackendTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LocalSocialNetworkTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PluginBridgesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuarvelAdsManagerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuarvelFacebookTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ServerTimeTest.cpp
)
tz_add_test(NAME game_online_social_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/FirebaseManagerFriendsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FirebaseManagerProfileTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FirebaseManagerPushTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FirebaseManagerSweepstakesTest.cpp
)
# The invite tests talk to a local web server, a compiled library with its own build flags.
find_library(TZ_HTTPLIB_LIBRARY cpp-httplib REQUIRED)
tz_add_test(NAME game_online_links_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/InviteLinksTest.cpp
    LIBS Threads::Threads
)
target_link_libraries(game_online_links_tests PRIVATE ${TZ_HTTPLIB_LIBRARY})
target_compile_definitions(game_online_links_tests PRIVATE
    CPPHTTPLIB_OPENSSL_SUPPORT CPPHTTPLIB_ZLIB_SUPPORT CPPHTTPLIB_BROTLI_SUPPORT)
tz_add_test(NAME game_online_more_apps_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/MoreAppsLoaderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MoreAppsPanelTest.cpp
)
# The program offline and against the local web hosts (tz_localhosts): the play-through's online phase, short,
# one half per test so the halves run side by side.
foreach(half IN ITEMS offline online)
    add_test(NAME app_online_phase_${half} COMMAND sh ${CMAKE_SOURCE_DIR}/tools/playthrough/phase_online.sh
             $<TARGET_FILE:tumblezot> ${CMAKE_BINARY_DIR}/app/test-data/online 7 short)
    set_tests_properties(app_online_phase_${half} PROPERTIES LABELS scenario
        ENVIRONMENT "TZ_LOCALHOSTS=$<TARGET_FILE:tz_localhosts>;PHASE_ONLINE_ONLY=${half}")
endforeach()
# The local web hosts program itself: its settings file, routes, digest check and media folder limits.
tz_add_test(NAME game_localhosts_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LocalHostsTest.cpp
)
target_link_libraries(game_localhosts_tests PRIVATE ${TZ_HTTPLIB_LIBRARY})
target_compile_definitions(game_localhosts_tests PRIVATE TZ_LOCALHOSTS="$<TARGET_FILE:tz_localhosts>"
    CPPHTTPLIB_OPENSSL_SUPPORT CPPHTTPLIB_ZLIB_SUPPORT CPPHTTPLIB_BROTLI_SUPPORT)
add_dependencies(game_localhosts_tests tz_localhosts)

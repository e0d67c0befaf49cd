# The local web server of the score-post tests comes as a compiled library with its own build flags.
find_library(TZ_HTTPLIB_LIBRARY cpp-httplib REQUIRED)
tz_add_test(NAME game_run_ui_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DeathWheelTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EndButtonMakerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EndScreenRevealTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EndScreenTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FirstDropHandTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameUIManagerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HighscoreTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RescueOfferTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RewardedVideoTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RunScreenFitTest.cpp
    LIBS Threads::Threads
)
target_link_libraries(game_run_ui_tests PRIVATE ${TZ_HTTPLIB_LIBRARY})
target_compile_definitions(game_run_ui_tests PRIVATE
    CPPHTTPLIB_OPENSSL_SUPPORT CPPHTTPLIB_ZLIB_SUPPORT CPPHTTPLIB_BROTLI_SUPPORT)

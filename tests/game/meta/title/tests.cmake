tz_add_test(NAME game_title_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GiftPopupTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NotificationGiftPopupTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsPopupTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TitleDecorationsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TitlePopupChainTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TitlePopupTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TitleScreenTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TitleScreenFitTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TitleTapTest.cpp
)
# The gift popups show the hat pictures drawn at build time.
add_dependencies(game_title_tests tz_generated_hats)
# The program itself: a fresh start mutes the music from the settings.
add_test(NAME app_settings_mute COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/app_settings_mute.sh
         $<TARGET_FILE:tumblezot> ${CMAKE_BINARY_DIR}/app/test-data/settings ${CMAKE_CURRENT_LIST_DIR}/settings_mute_script.json)
set_tests_properties(app_settings_mute PROPERTIES LABELS scenario)

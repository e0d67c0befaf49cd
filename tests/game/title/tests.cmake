tz_add_test(NAME game_title_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GiftPopupTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NotificationGiftPopupTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsPopupTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TitleDecorationsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TitlePopupChainTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TitlePopupTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TitleScreenTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TitleTapTest.cpp
)

tz_add_test(NAME game_kivo_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/KivoImportTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KivoPlaybackTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KivoDrawTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KivoRendererTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KivoContentTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KivoBadDataTest.cpp
)

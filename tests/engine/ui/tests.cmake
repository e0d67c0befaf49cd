tz_add_test(NAME engine_ui_tests LABEL engine SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/EventSystemTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InputFieldTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RectTransformTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScrollRectTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextGlyphTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TouchIndependenceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UiScreenTest.cpp
)

tz_add_test(NAME engine_toolkit_tests LABEL engine SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ShowcaseTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpriteToolkitTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TappableItemTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextMeshTest.cpp
)

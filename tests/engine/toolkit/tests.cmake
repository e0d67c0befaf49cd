tz_add_test(NAME engine_toolkit_tests LABEL engine SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ColliderTapShapeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParentItemTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScrollableAreaTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShowcaseTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkeletalFigureTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpriteDepthScaleTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpriteToolkitTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TappableItemTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextMeshTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ToggleButtonTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ToolkitTestScene.cpp
)

target_sources(engine PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/BitmapFont.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CameraAnchor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClippedSprite.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FontLibrary.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PagesAhead.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SlicedSprite.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpriteAnimator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpriteCollection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpriteLibrary.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TapCollider.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TapDispatcher.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextMesh.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ToolkitSprite.cpp
)

# The input system's primary touch handed to tappable items.
target_sources(engine PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/TouchBridge.cpp
)

# Scroll areas, toggles, the animated figure and physics colliders as tap shapes.
target_sources(engine PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ColliderTapShape.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScrollableArea.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkeletalFigure.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ToggleButton.cpp
)

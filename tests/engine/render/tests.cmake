tz_add_test(NAME engine_render_tests LABEL engine SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DrawListTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EffectsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FontFaceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PictureCopyTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlaceholderArtTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RendererPoseTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SceneRenderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpanFillerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TexturePainterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextureTest.cpp
)

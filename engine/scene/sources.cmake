target_sources(engine PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Component.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Engine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EngineObjects.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EngineScenes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FramePhaseClock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameObject.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ObjectList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Resources.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Transform.cpp
)

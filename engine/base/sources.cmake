target_sources(engine PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FileText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FrameTimeReport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Handle.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Log.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LogQuote.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Math.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Noise.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Random.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Time.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WallClock.cpp
)
target_sources(engine PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Json.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Numbers.cpp
)

target_sources(engine PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CatmullRomPath.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Ease.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PathTween.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PunchTween.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Sequence.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SequenceCore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TweenCore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TweenKeyIndex.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TweenManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TweenRecordPool.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Tweens.cpp
)

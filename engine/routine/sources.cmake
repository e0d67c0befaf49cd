target_sources(engine PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Routine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RoutineIdTable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RoutineScheduler.cpp
)

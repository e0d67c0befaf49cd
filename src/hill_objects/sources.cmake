target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Bike.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BikeWheel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BirdCannon.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EyeStickEye.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Flatchy.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MonsterTruck3.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PowerPoleGen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RescueBurst.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RescueFly.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RescueHamster.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RescueShark.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RescueSlug.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RocketShip.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WhaleBird.cpp
)

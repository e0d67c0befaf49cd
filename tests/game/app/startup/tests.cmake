tz_add_test(NAME game_startup_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LoadingControllerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RegistrationTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StartupTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TemplateCopyTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OptionsTest.cpp
    ${CMAKE_SOURCE_DIR}/app/Options.cpp
)
target_include_directories(game_startup_tests PRIVATE ${CMAKE_SOURCE_DIR}/app)

# The program itself, stopped by a signal in the middle of a run.
tz_add_test(NAME game_quit_signal_tests LABEL scenario SOURCES ${CMAKE_CURRENT_LIST_DIR}/QuitSignalTest.cpp)
add_dependencies(game_quit_signal_tests tumblezot)
target_compile_definitions(game_quit_signal_tests PRIVATE TZ_APP_BINARY="$<TARGET_FILE:tumblezot>")

# The short play-through in the program itself, by a fixed seed: every screen once and back with a purchase,
# drops that earn an achievement, then the restart, two-player and online phases. Each phase starts from a
# fresh folder of its own, so each is a test of its own and the phases run side by side.
file(STRINGS ${CMAKE_SOURCE_DIR}/tools/playthrough/run tz_playthrough_phases REGEX "^PHASES=\\(.*\\)$")
string(REGEX REPLACE "^PHASES=\\((.*)\\)$" "\\1" tz_playthrough_phases "${tz_playthrough_phases}")
separate_arguments(tz_playthrough_phases UNIX_COMMAND "${tz_playthrough_phases}")
# The online phase's two halves (offline, then against the local web hosts) share nothing either, so they
# are two tests too.
foreach(phase IN LISTS tz_playthrough_phases)
    set(tz_parts ${phase})
    if(phase STREQUAL "online")
        set(tz_parts online_offline online_online)
    endif()
    foreach(part IN LISTS tz_parts)
        add_test(NAME app_playthrough_short_${part}
                 COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/app_playthrough_short.sh
                         ${CMAKE_SOURCE_DIR}/tools/playthrough/run $<TARGET_FILE:tumblezot>
                         ${CMAKE_BINARY_DIR}/app/test-data/playthrough-${part} ${phase})
        set_tests_properties(app_playthrough_short_${part} PROPERTIES LABELS scenario)
        if(part MATCHES "^online_(.*)$")
            set_tests_properties(app_playthrough_short_${part} PROPERTIES ENVIRONMENT
                "PHASE_ONLINE_ONLY=${CMAKE_MATCH_1}")
        endif()
    endforeach()
endforeach()

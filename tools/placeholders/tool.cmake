# Placeholder sounds: tz_soundsynth turns the recipes in resources/Sounds/recipes/*.json into WAV
# clips under <build>/generated/resources/Sounds/<Music|SFX|VoiceOver/...>/, rebuilt when a recipe
# or the tool changes.
set(TZ_GENERATED_RESOURCE_DIR "${CMAKE_BINARY_DIR}/generated/resources" CACHE INTERNAL
    "Folder of the resources generated at build time")
target_compile_definitions(engine PUBLIC TZ_GENERATED_RESOURCE_DIR="${TZ_GENERATED_RESOURCE_DIR}")

add_executable(tz_soundsynth ${CMAKE_CURRENT_LIST_DIR}/SoundSynth.cpp)
tz_target_defaults(tz_soundsynth)
target_link_libraries(tz_soundsynth PRIVATE nlohmann_json::nlohmann_json)

file(GLOB tz_sound_recipes CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/Sounds/recipes/*.json)
list(SORT tz_sound_recipes)
set(tz_sounds_dir "${TZ_GENERATED_RESOURCE_DIR}/Sounds")
set(tz_sounds_stamp "${CMAKE_BINARY_DIR}/generated/sounds.stamp")
add_custom_command(
    OUTPUT ${tz_sounds_stamp}
    # Start from an empty folder so a clip whose recipe was removed does not linger.
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${tz_sounds_dir}
    COMMAND tz_soundsynth --out ${tz_sounds_dir} --stamp ${tz_sounds_stamp} ${tz_sound_recipes}
    DEPENDS tz_soundsynth ${tz_sound_recipes}
    COMMENT "Synthesising placeholder sounds"
    VERBATIM)
add_custom_target(tz_generated_sounds ALL DEPENDS ${tz_sounds_stamp})

# Placeholder hat pictures: tz_hatart draws "Hats/<hat>/Shop.png", "icon.png", "default.png" and the
# frame pictures "1.png".."13.png" for every hat of resources/Hats/manifest.json into
# <build>/generated/resources/Hats/, from the hats' sprite descriptions.
add_executable(tz_hatart ${CMAKE_CURRENT_LIST_DIR}/HatArt.cpp)
tz_target_defaults(tz_hatart)
target_link_libraries(tz_hatart PRIVATE engine SDL2::SDL2 SDL2_image::SDL2_image nlohmann_json::nlohmann_json)
set(tz_hat_inputs ${CMAKE_SOURCE_DIR}/resources/Hats/manifest.json
    ${CMAKE_SOURCE_DIR}/resources/Sprites/StoreHatsWorn.json ${CMAKE_SOURCE_DIR}/resources/Sprites/StoreHatIcons.json)
set(tz_hats_dir "${TZ_GENERATED_RESOURCE_DIR}/Hats")
set(tz_hats_stamp "${CMAKE_BINARY_DIR}/generated/hats.stamp")
add_custom_command(
    OUTPUT ${tz_hats_stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${tz_hats_dir}
    COMMAND tz_hatart --manifest ${CMAKE_SOURCE_DIR}/resources/Hats/manifest.json
            --worn ${CMAKE_SOURCE_DIR}/resources/Sprites/StoreHatsWorn.json
            --icons ${CMAKE_SOURCE_DIR}/resources/Sprites/StoreHatIcons.json
            --out ${tz_hats_dir} --stamp ${tz_hats_stamp}
    DEPENDS tz_hatart ${tz_hat_inputs}
    COMMENT "Drawing placeholder hat pictures"
    VERBATIM)
add_custom_target(tz_generated_hats ALL DEPENDS ${tz_hats_stamp})

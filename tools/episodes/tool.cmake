# Placeholder theatre episodes: tz_episodemaker writes episode1.mp4 and episode2.mp4 (coloured frames
# and a tone, FFmpeg's own encoders) under <build>/generated/resources/Episodes/, and the store's
# promotional clip wobzel-plush-ad.mp4 under <build>/generated/videos/ (not shipped: tests serve or copy it).
set(TZ_EPISODE_DIR "${CMAKE_BINARY_DIR}/generated/resources/Episodes" CACHE INTERNAL
    "Folder of the generated theatre episodes")
set(TZ_VIDEO_DIR "${CMAKE_BINARY_DIR}/generated/videos" CACHE INTERNAL
    "Folder of the generated promotional clips")

add_executable(tz_episodemaker ${CMAKE_CURRENT_LIST_DIR}/EpisodeMaker.cpp)
tz_target_defaults(tz_episodemaker)
target_link_libraries(tz_episodemaker PRIVATE PkgConfig::FFMPEG)

set(tz_episodes "${TZ_EPISODE_DIR}/episode1.mp4" "${TZ_EPISODE_DIR}/episode2.mp4"
    "${TZ_VIDEO_DIR}/wobzel-plush-ad.mp4")
add_custom_command(
    OUTPUT ${tz_episodes}
    COMMAND tz_episodemaker --out ${TZ_EPISODE_DIR} --videos ${TZ_VIDEO_DIR}
    DEPENDS tz_episodemaker
    COMMENT "Writing the placeholder theatre episodes"
    VERBATIM)
add_custom_target(tz_generated_episodes ALL DEPENDS ${tz_episodes})

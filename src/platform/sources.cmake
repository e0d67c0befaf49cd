target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/BackendFields.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BackendRemoteConfig.cpp
    ${CMAKE_CURRENT_LIST_DIR}/http/CurlHttpTransport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/http/CurlLibrary.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Device.cpp
    ${CMAKE_CURRENT_LIST_DIR}/http/FakeHttpTransport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/http/Http.cpp
    ${CMAKE_CURRENT_LIST_DIR}/http/HttpHeaders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/http/HttpMessage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/http/HttpRequest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageCodec.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LocalBackend.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LocalLinkService.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PushMessaging.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Md5.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MemoryPreferences.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Preferences.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RemoteConfig.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Settings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SharedLibrary.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShareSheet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SqlitePreferences.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Storage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TimeUtil.cpp
    ${CMAKE_CURRENT_LIST_DIR}/http/UrlEscape.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UrlOpener.cpp
)
# The app's version, as the device facts report it.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/Device.cpp PROPERTIES
    COMPILE_DEFINITIONS TZ_APP_VERSION="${PROJECT_VERSION}")

# Cloud-save facility (local SQLite stores), the stores' writer threads and the analytics sink.
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AnalyticsSink.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CommitThread.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cloud_save/CloudSave.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cloud_save/CloudSaveData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cloud_save/CloudSaveLocal.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cloud_save/CloudSaveStore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cloud_save/CloudSaveWriter.cpp
)

# Platform game service: achievements, leaderboards and sign-in (a local SQLite store).
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/GameService.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameServiceLocal.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameServiceWriter.cpp
)

# Desktop start-up of the platform layer and its frame pump.
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DesktopPlatform.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NativeAlert.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlatformService.cpp
)

# Hosted services as local layers: ad mediation with its desktop video overlay, the social network and the
# Android object bridge.
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AdMediation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AdVideoOverlay.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AndroidBridge.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LocalAdMediation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LocalSocialNetwork.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SocialNetwork.cpp
)

# The theatre's video layer: FFmpeg decoding of local files, downloads from the media server, the view
# and a test double.
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/video/VideoDecodeWorker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/video/VideoDecoder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/video/VideoFrameQueue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/video/VideoLibraries.cpp
    ${CMAKE_CURRENT_LIST_DIR}/video/VideoFilePlayer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/video/VideoPlayer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/video/VideoPlayerFake.cpp
    ${CMAKE_CURRENT_LIST_DIR}/video/VideoView.cpp
)

#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/AndroidBridge.h"

// Posts a picture with a caption to the phone's photo app through its Android plugin. The theatre's
// photo-share button asks IsInstagramAvailable to grey itself and posts the share picture with
// PostToInstagram. The plugin is reached once (the handshake) and then kept; a failed handshake is tried
// again on the next call. Without Android the photo app is unavailable. A failing call is logged as a
// warning and answered safely; nothing reaches the caller.
class InstagramShare {
public:
    // The deployment setting holding the photo-share plugin's Android class
    // ("com.quarvelhaus.instagramshare.InstagramShare" in the app's own build).
    static constexpr const char* PluginClassSetting = "android_instagram_share_class";
    // The picture's file name in the cache folder.
    static constexpr const char* ImageFileName = "/temp.png";

    InstagramShare() = delete;

    // True when a picture can be posted now (false when it cannot be known).
    static bool IsInstagramAvailable();
    // Writes the PNG bytes to imagePath, replacing an earlier picture, and asks the plugin to post it with
    // the caption.
    static void PostToInstagram(const std::string& message, std::span<const std::uint8_t> imageByteArr);
    // Gets the plugin object (kept once obtained) and hands it the current activity; sets HasHandshook
    // when both worked, so a failed step is tried again on the next call.
    static void HandShake();

    // Drops the plugin connection and the path (test harness).
    static void ResetState();

    // The cache folder followed by "/temp.png" (empty when there is no cache folder); set on first use.
    static std::string imagePath;
    // The handshake has run.
    static bool HasHandshook;
    // The photo-share plugin object and the activity handed to it (none until the handshake got them).
    static platform::AndroidObject instagramShare;
    static platform::AndroidObject activityContext;

private:
    // Sets imagePath on the first use.
    static void FindImagePath();
};

/*
 * Reaches the photo app's plugin on first need and posts through a picture file.
 * IsInstagramAvailable and PostToInstagram refuse off Android, then run HandShake when
 * HasHandshook is false and give up if it stays false. HandShake works in two stages, getting the
 * plugin object and handing it the activity, and the statics keep what succeeded, so a retry
 * resumes at the stage that failed. HandShake also settles imagePath, which PostToInstagram needs
 * before it can write.
 */
#include "online/InstagramShare.h"

#include "engine/base/Log.h"
#include "platform/Settings.h"
#include "platform/Storage.h"

std::string InstagramShare::imagePath;
bool InstagramShare::HasHandshook = false;
platform::AndroidObject InstagramShare::instagramShare;
platform::AndroidObject InstagramShare::activityContext;

namespace {

bool imagePathSet = false;
// The plugin has the activity: a handshake that failed after getting the plugin hands it over on the retry.
bool contextHanded = false;

void Warn(const std::string& what, const std::string& error)
{
    engine::Log::Warning("InstagramShare." + what + " failed: " + error);
}

} // namespace

void InstagramShare::FindImagePath()
{
    if (imagePathSet) {
        return;
    }
    // Set before the lookup, so a missing cache folder is remembered too: imagePath stays empty
    // and PostToInstagram refuses until ResetState clears the flag.
    imagePathSet = true;
    if (auto cache = platform::Storage::Get().CacheFolder()) {
        // ImageFileName starts with its own slash: a folder "/data/cache" gives
        // "/data/cache/temp.png".
        imagePath = cache->string() + ImageFileName;
    }
}

void InstagramShare::HandShake()
{
    FindImagePath();
    platform::AndroidBridge& bridge = platform::AndroidBridge::Get();
    if (!instagramShare) {
        platform::AndroidResult activity = bridge.CurrentActivity();
        if (!activity.ok) {
            Warn("HandShake", activity.error);
            return;
        }
        // A retried handshake reads the activity again; the earlier reference goes back first.
        bridge.Release(activityContext);
        activityContext = activity.AsObject();
        std::string pluginClass = platform::Settings::Get().Get(PluginClassSetting);
        if (pluginClass.empty()) {
            Warn("HandShake", std::string("no plugin class is set (") + PluginClassSetting + ")");
            return;
        }
        platform::AndroidResult plugin =
            bridge.CallStatic(pluginClass, "instance", platform::AndroidType::Object, {});
        if (!plugin.ok || !plugin.AsObject()) {
            Warn("HandShake", plugin.ok ? "the plugin gave no object" : plugin.error);
            return;
        }
        // Stored only after both checks pass, so a failed attempt leaves it empty and the next
        // handshake starts again from the activity.
        instagramShare = plugin.AsObject();
    }
    // If the plugin was obtained but setContext failed, the retry skips the block above and
    // repeats this call with the activity already held.
    if (!contextHanded) {
        platform::AndroidResult context =
            bridge.CallMethod(instagramShare, "setContext", platform::AndroidType::None, {activityContext});
        if (!context.ok) {
            Warn("HandShake", context.error);
            return;
        }
        contextHanded = true;
    }
    HasHandshook = true;
}

bool InstagramShare::IsInstagramAvailable()
{
    platform::AndroidBridge& bridge = platform::AndroidBridge::Get();
    if (!bridge.IsAndroid()) {
        return false;
    }
    if (!HasHandshook) {
        HandShake();
        if (!HasHandshook) {
            return false;
        }
    }
    platform::AndroidResult available =
        bridge.CallMethod(instagramShare, "isInstagramAvailable", platform::AndroidType::Bool, {});
    if (!available.ok) {
        Warn("IsInstagramAvailable", available.error);
        return false;
    }
    return available.AsBool();
}

void InstagramShare::PostToInstagram(const std::string& message, std::span<const std::uint8_t> imageByteArr)
{
    platform::AndroidBridge& bridge = platform::AndroidBridge::Get();
    if (!bridge.IsAndroid()) {
        engine::Log::Info("InstagramShare: there is no photo app on this platform");
        return;
    }
    if (!HasHandshook) {
        HandShake();
        if (!HasHandshook) {
            return;
        }
    }
    // The file has to be written before the plugin call, because the plugin is given the path and
    // not the bytes. The format of the bytes is not checked here.
    if (imagePath.empty() || !platform::Storage::Get().WriteBytes(imagePath, imageByteArr)) {
        Warn("PostToInstagram", "the picture could not be written to the cache folder");
        return;
    }
    platform::AndroidResult posted = bridge.CallMethod(instagramShare, "postToInstagram",
                                                       platform::AndroidType::None, {message, imagePath});
    if (!posted.ok) {
        Warn("PostToInstagram", posted.error);
    }
}

void InstagramShare::ResetState()
{
    imagePath.clear();
    imagePathSet = false;
    contextHanded = false;
    HasHandshook = false;
    instagramShare = {};
    activityContext = {};
}

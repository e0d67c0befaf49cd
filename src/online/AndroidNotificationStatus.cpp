/*
 * Asks Android through the platform bridge whether notifications are enabled, and opens the app's
 * settings page by building and starting an intent. Both methods walk a chain of bridge calls in
 * which each result feeds the next, wrap returned objects in AndroidObjectRef, and stop at the
 * first failure with one warning. No state is kept between calls.
 */
#include "online/AndroidNotificationStatus.h"

#include <string>

#include "engine/base/Log.h"
#include "platform/AndroidObjectRef.h"
#include "platform/Settings.h"

namespace {

// `what` is the name of the calling method, so the log reads
// "AndroidNotificationStatus.OpenSettings failed: " followed by the bridge's error.
void Warn(const std::string& what, const std::string& error)
{
    engine::Log::Warning("AndroidNotificationStatus." + what + " failed: " + error);
}

} // namespace

// Builds the configured checker object from the current activity and asks it. A false answer can
// come only from a successful areNotificationsEnabled call, so a broken plugin never makes the
// game nag the player.
bool AndroidNotificationStatus::GetNotificationsEnabled()
{
    platform::AndroidBridge& bridge = platform::AndroidBridge::Get();
    if (!bridge.IsAndroid()) {
        return true;
    }
    platform::AndroidResult activityResult = bridge.CurrentActivity();
    if (!activityResult.ok) {
        Warn("GetNotificationsEnabled", activityResult.error);
        return true;
    }
    platform::AndroidObjectRef activity(activityResult.AsObject());
    std::string checkerClass = platform::Settings::Get().Get(NOTIFICATION_STATUS_CLASS);
    // Checked before NewObject so that the warning names the setting to fill in, instead of
    // reporting a class that could not be found.
    if (checkerClass.empty()) {
        Warn("GetNotificationsEnabled",
             std::string("no plugin class is set (") + NOTIFICATION_STATUS_CLASS + ")");
        return true;
    }
    platform::AndroidResult checkerResult = bridge.NewObject(checkerClass, {activity.get()});
    if (!checkerResult.ok) {
        Warn("GetNotificationsEnabled", checkerResult.error);
        return true;
    }
    platform::AndroidObjectRef checker(checkerResult.AsObject());
    platform::AndroidResult enabled =
        bridge.CallMethod(checker.get(), "areNotificationsEnabled", platform::AndroidType::Bool, {});
    if (!enabled.ok) {
        Warn("GetNotificationsEnabled", enabled.error);
        return true;
    }
    return enabled.AsBool();
}

void AndroidNotificationStatus::OpenSettings()
{
    platform::AndroidBridge& bridge = platform::AndroidBridge::Get();
    if (!bridge.IsAndroid()) {
        engine::Log::Info("AndroidNotificationStatus: there is no settings page on this platform");
        return;
    }
    // Each step needs the one before; the references made so far are released whichever step fails.
    platform::AndroidResult step = bridge.CurrentActivity();
    if (!step.ok) {
        Warn("OpenSettings", step.error);
        return;
    }
    platform::AndroidObjectRef activity(step.AsObject());
    step = bridge.CallMethod(activity.get(), "getPackageName", platform::AndroidType::Text, {});
    if (!step.ok) {
        Warn("OpenSettings", step.error);
        return;
    }
    // Copied out now, because `step` is overwritten by the next call.
    std::string packageName = step.AsText();
    // Builds the URI that tells the settings page which app to show: package name a.b gives
    // package:a.b. The empty third argument is the fragment, which is not used.
    step = bridge.CallStatic("android.net.Uri", "fromParts", platform::AndroidType::Object,
                             {std::string("package"), packageName, std::monostate{}});
    if (!step.ok) {
        Warn("OpenSettings", step.error);
        return;
    }
    platform::AndroidObjectRef address(step.AsObject());
    step = bridge.NewObject("android.content.Intent", {std::string(SettingsAction), address.get()});
    if (!step.ok) {
        Warn("OpenSettings", step.error);
        return;
    }
    platform::AndroidObjectRef intent(step.AsObject());
    step = bridge.CallMethod(intent.get(), "addCategory", platform::AndroidType::Object,
                             {std::string(DefaultCategory)});
    // addCategory and setFlags return the intent as a new reference, which is held only so that it
    // gets released. After a failure an empty object is wrapped instead.
    platform::AndroidObjectRef categoryResult(step.ok ? step.AsObject() : platform::AndroidObject{});
    // From here a failure no longer returns early. `step` keeps the first failed result, the later
    // calls are skipped, and the single check at the end reports it.
    if (step.ok) {
        step = bridge.CallMethod(intent.get(), "setFlags", platform::AndroidType::Object, {NewTaskFlag});
    }
    platform::AndroidObjectRef flagsResult(step.ok ? step.AsObject() : platform::AndroidObject{});
    if (step.ok) {
        step =
            bridge.CallMethod(activity.get(), "startActivity", platform::AndroidType::None, {intent.get()});
    }
    if (!step.ok) {
        Warn("OpenSettings", step.error);
    }
}

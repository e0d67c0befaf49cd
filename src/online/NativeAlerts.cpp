/*
 * Shows an alert by making a short-lived pair of Java references, calling the plugin with them and
 * releasing them on return. Off Android the one-button form goes to the platform's own alert
 * instead. Errors travel as text in a local string: the first failure in Populate is logged and
 * leaves a field empty, and the caller tests the plugin field before using it.
 */
#include "online/NativeAlerts.h"

#include "engine/base/Log.h"
#include "platform/NativeAlert.h"
#include "platform/Settings.h"

NativeAlerts::JavaRefCouple::JavaRefCouple()
{
    Populate();
}

// Runs when Android_ShowAlertOneButton returns, so the references go back whether or not the
// dialog was shown. Copying is deleted, so no two records release the same pair.
NativeAlerts::JavaRefCouple::~JavaRefCouple()
{
    platform::AndroidBridge& bridge = platform::AndroidBridge::Get();
    bridge.Release(pluginObject);
    bridge.Release(playerActivity);
}

void NativeAlerts::JavaRefCouple::Populate()
{
    platform::AndroidBridge& bridge = platform::AndroidBridge::Get();
    std::string error;
    std::string pluginClass = platform::Settings::Get().Get(PluginClassSetting);
    if (pluginClass.empty()) {
        error = std::string("no plugin class is set (") + PluginClassSetting + ")";
    } else {
        platform::AndroidResult plugin = bridge.NewObject(pluginClass, {});
        if (plugin.ok) {
            pluginObject = plugin.AsObject();
        } else {
            error = plugin.error;
        }
    }
    // The activity is read only when the plugin object was made, so one failure gives one warning
    // and a failed plugin leaves both fields empty.
    if (error.empty()) {
        platform::AndroidResult activity = bridge.CurrentActivity();
        if (activity.ok) {
            playerActivity = activity.AsObject();
        } else {
            error = activity.error;
        }
    }
    if (!error.empty()) {
        engine::Log::Warning("NativeAlerts.JavaRefCouple.Populate resulted in exception: " + error);
    }
}

void NativeAlerts::ShowAlertOneButton(const std::string& title, const std::string& message,
                                      const std::string& button)
{
    engine::Log::Info("NativeAlerts.ShowAlertOneButton: method called");
    if (!platform::AndroidBridge::Get().IsAndroid()) {
        platform::NativeAlert::Get().Show(title, message, button);
        return;
    }
    Android_ShowAlertOneButton(title, message, button);
}

void NativeAlerts::Android_ShowAlertOneButton(const std::string& title, const std::string& message,
                                              const std::string& button)
{
    engine::Log::Info("NativeAlerts.Android_ShowAlertOneButton: method called");
    JavaRefCouple couple;
    std::string error;
    // When the plugin could not be made, the log holds two warnings: the cause from Populate, then
    // this general one.
    if (!couple.pluginObject) {
        error = "no alert plugin object";
    } else {
        platform::AndroidResult shown = platform::AndroidBridge::Get().CallMethod(
            couple.pluginObject, "showAlertOneButton", platform::AndroidType::None,
            {couple.playerActivity, title, message, button});
        error = shown.ok ? std::string() : shown.error;
    }
    if (!error.empty()) {
        engine::Log::Warning("NativeAlerts.Android_ShowAlertOneButton resulted in exception: " + error);
    }
}

void NativeAlerts::ShowAlertTwoButtons(const std::string& title, const std::string& message,
                                       const std::string& firstButton, const std::string& secondButton)
{
    engine::Log::Info("NativeAlerts.ShowAlertTwoButtons: " + title + " | " + message + " [" + firstButton +
                      "] [" + secondButton + "]");
}

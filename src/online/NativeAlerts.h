#pragma once

#include <string>

#include "core/DeviceFeedback.h"
#include "platform/AndroidBridge.h"

// Shows a native alert dialog with one button through the Android alert plugin;
// DeviceFeedback::ShowAlertBox uses it for the cloud time-out alerts of start-up. Nothing comes back when
// the button is pressed; the caller goes on at once. Without Android the desktop's alert is shown. Every
// failure is logged as a warning and nothing reaches the caller.
class NativeAlerts {
public:
    // The deployment setting holding the alert plugin's Android class
    // ("com.quarvelhaus.nativealerts.NativeAlerts" in the app's own build).
    static constexpr const char* PluginClassSetting = "android_native_alerts_class";

    // What one alert needs: a new alert plugin object and the current activity (none when they could not be
    // had). Both are released when the record goes.
    struct JavaRefCouple {
        platform::AndroidObject pluginObject;
        platform::AndroidObject playerActivity;

        // Fills both fields (Populate).
        JavaRefCouple();
        ~JavaRefCouple();
        JavaRefCouple(const JavaRefCouple&) = delete;
        JavaRefCouple& operator=(const JavaRefCouple&) = delete;

        // Makes the plugin object and reads the activity; a failure is logged and leaves the field none.
        void Populate();
    };

    NativeAlerts() = delete;

    // Logs "NativeAlerts.ShowAlertOneButton: method called" and shows the alert.
    static void ShowAlertOneButton(const std::string& title, const std::string& message,
                                   const std::string& button);
    // The Android call behind it: a new plugin object shows the dialog in the current activity.
    static void Android_ShowAlertOneButton(const std::string& title, const std::string& message,
                                           const std::string& button);
    // The two-button form: it only logs the title, the message and both button labels, and shows nothing.
    static void ShowAlertTwoButtons(const std::string& title, const std::string& message,
                                    const std::string& firstButton, const std::string& secondButton);
};

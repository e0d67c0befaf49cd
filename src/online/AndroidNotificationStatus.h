#pragma once

#include <cstdint>

// Tells whether the system lets the app post notifications, through the Android notification-status plugin,
// and opens the app's page in the system settings. The airstrike screen uses it to recommend turning
// notifications on. Without Android notifications count as enabled and the settings page is not there.
// A failing call is logged as a warning and answered safely (enabled; nothing opened).
class AndroidNotificationStatus {
public:
    // The deployment setting holding the checker plugin's Android class
    // ("com.quarvelhaus.notificationstatuschecker.NotificationStatusChecker" in the app's own build).
    static constexpr const char* NOTIFICATION_STATUS_CLASS = "android_notification_status_class";
    // The intent that opens the app's settings page.
    static constexpr const char* SettingsAction = "android.settings.APPLICATION_DETAILS_SETTINGS";
    static constexpr const char* DefaultCategory = "android.intent.category.DEFAULT";
    // The intent flag that starts the activity in a new task.
    static constexpr std::int64_t NewTaskFlag = 268435456;

    AndroidNotificationStatus() = delete;

    // True when notifications are allowed for the app (also when that cannot be known).
    static bool GetNotificationsEnabled();
    // Opens this app's page in the system settings, in a new task.
    static void OpenSettings();
};

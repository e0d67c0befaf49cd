#pragma once

#include <functional>
#include <string>

// What the game asks of the device to get the player's attention: the native one-button alert (the
// cloud time-out alerts of start-up) and a single vibration (the character's death clock). These are
// the operations other code has always called as ManagerUtilities' ShowAlertBox and DoVibrate; they
// keep those names here. Static only; main thread; nothing waits for the player.
class DeviceFeedback {
public:
    // What the alert needs of the native alert bridge, which lives in a folder above; the app sets it,
    // tests replace it. Unset falls back to nativeAlertOneButton.
    struct Services {
        // Shows a native one-button alert.
        std::function<void(const std::string& title, const std::string& message, const std::string& okButton)>
            showAlertOneButton;
    };
    static Services services;
    // The native alert bridge, installed by the app's registration (what ShowAlertBox uses unless a
    // test replaces the services).
    static inline std::function<void(const std::string& title, const std::string& message,
                                     const std::string& okButton)>
        nativeAlertOneButton;

    // Shows the device's native alert with one button; the caller goes on at once. Nothing without a
    // bridge.
    static void ShowAlertBox(const std::string& title, const std::string& message,
                             const std::string& okButton);
    // Vibrates once unless vibration is muted.
    static void DoVibrate();

    // Drops the services a test set (the bridge the app installed stays). For the test harness.
    static void ResetState();
};

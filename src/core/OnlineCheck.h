#pragma once

#include "platform/TimeUtil.h"

// Whether the game was last found online, and how long ago by the device's local clock. The state
// changes only through DirectStateSet and CheckingStateSet; it ages as the local clock runs. Static
// only; main thread.
class OnlineCheck {
public:
    // The age reported when the state was never set (or the clock went back).
    static constexpr int AGE_NEVER_CHECKED = 2147483647;
    // Seconds after which an online state is stale.
    static constexpr int AGE_OLD = 300;
    // Seconds after which an offline state is stale.
    static constexpr int AGE_OLD_DISCONNECTED = 30;

    // The last known online state (offline at start).
    static bool lastState;
    // Local date-time at which lastState was last set; the minimum date-time when never.
    static platform::LocalTime lastCheckTime;
    // A connection check is under way.
    static bool isChecking;

    // Sets isChecking and logs the start or the end (with the result) of the check.
    static void CheckingStateSet(bool state);
    static bool GetIsChecking() { return isChecking; }
    // Sets the online state, stamped with the local time now.
    static void DirectStateSet(bool state);
    static bool GetLastState() { return lastState; }
    // Whole seconds since the state was set; AGE_NEVER_CHECKED when it never was, when the clock went
    // back, or when the age does not fit.
    static int GetLastCheckAge();

    // Back to the app-start state. For the test harness.
    static void ResetState();
};

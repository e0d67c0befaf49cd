#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The game's small text tests and diagnostics: digits of a text, the link kinds of a store item id,
// analytics buckets, the MD5 digest and the debug-switch lines of start-up. The other jobs this class
// once held live with the folders that use them, under the names they always had: press feedback in
// presentation/ButtonPressFeedback, the effect objects in gameplay/EffectObjects, analytics in
// core/AnalyticsEvents, the server time in online/ServerTime, the weighted choices in
// gameplay/terrain/WeightedChoice, the alert and vibration in core/DeviceFeedback, the rectangle
// setters in presentation/RectSetters, the world header in presentation/WorldHeaderText, the badges in
// run_ui/BadgeCounters and store/StoreBadgeCounter, the tutorial tests in run_ui/TutorialProgress, the
// video bonus in run_ui/VideoBonus and the vehicles in core/VehicleAvailability. Static only; no state.
class ManagerUtilities {
public:
    // A callable that takes and returns nothing.
    using VoidFunction = std::function<void()>;

    // The decimal digits of `input`, in order.
    static std::string NumericOnly(std::string_view input);
    static bool IsURL(std::string_view input);
    static bool IsScene(std::string_view input);
    static bool IsVideo(std::string_view input);
    // The label of the first bound that `value` lies strictly below, else the last label ("" without labels).
    static std::string GetBucketString(float value, const std::vector<float>& values,
                                       const std::vector<std::string>& bucketValues);
    // MD5 of the text's UTF-8 bytes as 32 lower-case hex digits.
    static std::string Md5Sum(std::string_view strToEncrypt);
    // Returns `condition`; the debug key is ignored. Nothing of ours calls it at present; it stays an
    // operation other code may call.
    static bool ConditionOrDebugKey(bool condition, std::string_view key);
    // Runs the function and logs how many seconds of real time it took. Nothing of ours calls it at
    // present; it stays an operation other code may call.
    static void TimeExecution(const VoidFunction& function, const std::string& functionName);
    // Logs that a debug switch is on.
    static void PrintDebugFlagError(const std::string& errorString);
};

#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Random.h"

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

struct StoreData;
class TextBoxLocalizer;

// The game's remaining shared utility operations: weighted random choices, the native alert and
// vibration, UI rectangle setters, the badge counters, tutorial tests, the rewarded-video payout and a
// few text tests. Press feedback lives in presentation/ButtonPressFeedback.h, the effect objects in
// gameplay/EffectObjects.h, analytics in core/AnalyticsEvents.h and the server time in
// online/ServerTime.h, each under the names it always had. Static only; everything runs on the main
// thread and nothing here waits.
class ManagerUtilities {
public:
    // A callable that takes and returns nothing.
    using VoidFunction = std::function<void()>;

    // What the utilities need of subsystems that are wired in later; the app sets them, tests
    // replace them. Unset members fall back as described.
    struct Services {
        // Shows a native one-button alert; unset uses the native alert bridge.
        std::function<void(const std::string& title, const std::string& message, const std::string& okButton)>
            showAlertOneButton;
        // Whether the player owns a store item: the store's ownership rule unless a test replaces it.
        std::function<bool(const std::string& itemId)> getPurchased = [](const std::string& itemId) {
            return storeOwnership && storeOwnership(itemId);
        };
    };
    static Services services;
    // The store's ownership rule and the native alert bridge, installed by the app's registration
    // (what getPurchased and ShowAlertBox use unless a test replaces the services).
    static inline std::function<bool(const std::string& itemId)> storeOwnership;
    static inline std::function<void(const std::string& title, const std::string& message,
                                     const std::string& okButton)>
        nativeAlertOneButton;

    // Random choice -----------------------------------------------------------------------------

    // An element of `choices` picked with probability proportional to its weight: one draw from 0 to
    // the total weight, both ends included. Needs as many weights as choices, at least one.
    template <class T>
    static const T& WeightedRandomArray(const std::vector<T>& choices, const std::vector<float>& weights,
                                        engine::RandomSource& source = engine::Random::Source())
    {
        float total = 0.0f;
        for (float weight : weights) {
            total += weight;
        }
        std::size_t index = WeightedIndex(weights, source.Range(0.0f, total));
        return choices[index < choices.size() ? index : choices.size() - 1];
    }
    // The index a draw `r` picks: the first i with r <= weight i after the earlier weights were taken
    // off; the last index when rounding leaves none.
    static std::size_t WeightedIndex(const std::vector<float>& weights, float r);
    // An index into chance fractions: 0 without drawing for fewer than 2 entries, else one draw from
    // [0, 1] walked through the chances (a shortfall goes to the last index).
    static int GetRandomChanceIndex(const std::vector<float>& chances,
                                    engine::RandomSource& source = engine::Random::Source());
    // The index a draw `r` picks from the chances (2 entries or more).
    static int ChanceIndex(const std::vector<float>& chances, float r);

    // Device and screen -------------------------------------------------------------------------

    // Shows the device's native alert with one button; the caller goes on at once.
    static void ShowAlertBox(const std::string& title, const std::string& message,
                             const std::string& okButton);
    // Vibrates once unless vibration is muted.
    static void DoVibrate();
    // Set one component of a UI rectangle's anchored position or size, keeping the other.
    static void SetRectX(engine::RectTransform* rt, float x);
    static void SetRectY(engine::RectTransform* rt, float y);
    static void SetRectWidth(engine::RectTransform* rt, float w);
    static void SetRectHeight(engine::RectTransform* rt, float h);
    // Shows the hill's name ("world_names" element `world`; negative: the current hill) in the box.
    // Defined with the text boxes (presentation/WorldHeaderText.cpp).
    static void UpdateWorldHeader(TextBoxLocalizer* worldHeader, int world = -1);
    // Starts the endless back-and-forth pulse of a badge, after stopping the one it may already run.
    static void StartBadgePulse(engine::GameObject& badge);
    // Shows the badge's count in its child "Text".
    static void ShowBadgeCount(engine::GameObject& badge, int count);
    // Badge of the unlocked theatre posters not yet viewed: hidden at 0, else shown, pulsing, with the count.
    static void UpdateTheatreCounter(engine::GameObject* counter);
    // Badge of the store items the player can afford now; pulses only when `animate`. This and the
    // count below are defined with the store's catalogue (store/StoreBadgeCounter.cpp).
    static void UpdateStoreCounter(engine::GameObject* storeCounter, bool animate);
    // Items of one catalogue page that are priced in stars, not owned and affordable now.
    static int CountAffordableInStoreList(const std::vector<StoreData>& storeList);
    // The sum of CountAffordableInStoreList over every page of a catalogue map.
    template <class Map> static int CountAffordableInStore(const Map& storeDict)
    {
        int count = 0;
        for (const auto& [page, list] : storeDict) {
            count += CountAffordableInStoreList(list);
        }
        return count;
    }

    // Rewards and saved state -------------------------------------------------------------------

    // The stars one rewarded video pays.
    static int GetVideoBonusStarAmount();
    // Pays one rewarded video: credits the stars, saves the cloud data and reports the payout.
    static void GiveVideoBonus(const std::string& trigger = "rewardedAd");
    static bool GetAvailableVehicleTruck();
    static bool GetAvailableVehicleRocketShip();
    // Whether the tutorial named by the key ("tutorial7") has been seen, by preference or cloud bit.
    static bool HasClearedTutorial(const std::string& type);
    // The tutorial's number ("tutorial7" gives 7); 0 without digits, for too many digits, or (with a
    // warning) for an absent key.
    static int TutorialTypeToInt(const std::optional<std::string>& type);

    // Text and diagnostics ----------------------------------------------------------------------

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
    // Returns `condition`; the debug key is ignored.
    static bool ConditionOrDebugKey(bool condition, std::string_view key);
    // Runs the function and logs how many seconds of real time it took.
    static void TimeExecution(const VoidFunction& function, const std::string& functionName);
    // Logs that a debug switch is on.
    static void PrintDebugFlagError(const std::string& errorString);

    // Drops the wiring. For the test harness.
    static void ResetState();
};

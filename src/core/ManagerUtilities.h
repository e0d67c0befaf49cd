#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/base/WallClock.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "platform/HttpMessage.h"
#include "platform/TimeUtil.h"

namespace engine {
class GameObject;
class RectTransform;
class SpriteAnimator;
class TappableItem;
class ToolkitSprite;
struct SpriteAnimationClip;
} // namespace engine

namespace platform {
class HttpRequest;
}

struct StoreData;
class TextBoxLocalizer;

// The game's shared utility operations, called from every subsystem: press feedback of toolkit
// buttons, explosion and smoke effects, weighted random choices, the native alert and vibration,
// the badge counters, tutorial tests, the rewarded-video payout, analytics wrappers, the
// server-time request and a few text tests. Static only; everything runs on the main thread and
// nothing here waits.
class ManagerUtilities {
public:
    // Text parameters of an analytics event, in insertion order.
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    // A callable that takes and returns nothing.
    using VoidFunction = std::function<void()>;
    // Handler of a finished explosion clip.
    using ExplosionComplete =
        std::function<void(engine::SpriteAnimator&, const engine::SpriteAnimationClip&)>;
    // Called with the server's time, or none when it could not be had.
    using ServerTimeDone = std::function<void(std::optional<platform::UtcTime> serverTime)>;

    // Tint of a pressed button: (147, 123, 65) out of 255.
    static constexpr engine::Color buttonDownColor{0.5764706f, 0.48235294f, 0.25490198f, 1.0f};
    // Tint of a released button: (187, 172, 99) out of 255.
    static constexpr engine::Color buttonUpColor{0.73333335f, 0.6745098f, 0.3882353f, 1.0f};

    // What the utilities need of subsystems that are wired in later; the app sets them, tests
    // replace them. Unset members fall back as described.
    struct Services {
        // A puff from the smoke pool, or nullptr; unset means there is no pool.
        std::function<engine::GameObject*()> smokeFromPool;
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

    // Press feedback ---------------------------------------------------------------------------

    // Scales the item's object to 0.9 (release: back to 1) over 0.25 s, ease OutBack.
    static void HandleDownScale(engine::TappableItem& clickedItem);
    static void HandleReleaseScale(engine::TappableItem& clickedItem);
    // Subscribes (removes) the scale feedback to the item's press and release events.
    static void HandleButtonScaleAssign(engine::TappableItem* button);
    static void HandleButtonScaleRemove(engine::TappableItem* button);
    // Tints the item's toolkit sprite to buttonDownColor (release: buttonUpColor) over 0.25 s, ease
    // OutCubic; nothing without a sprite.
    static void HandleDownColor(engine::TappableItem& clickedItem);
    static void HandleReleaseColor(engine::TappableItem& clickedItem);
    // Subscribes (removes) the colour feedback to the item's press and release events.
    static void HandleButtonColorAssign(engine::TappableItem* button);
    static void HandleButtonColorRemove(engine::TappableItem* button);

    // Effects ----------------------------------------------------------------------------------

    // A copy of the template named "Explosion" at `position` moved 1.1 toward the camera, playing
    // its clip "Explosion"; `onComplete` (default: destroy the copy) runs when the clip ends.
    // nullptr (logged) when the template is unknown or cannot be copied.
    static engine::GameObject* MakeExplosionObject(const std::string& templateName,
                                                   engine::GameObject* parent, engine::Vec3 position,
                                                   engine::Vec3 scale,
                                                   ExplosionComplete onComplete = nullptr);
    // Destroys the object that owns the animator.
    static void ExplosionAnimCompleteDefault(engine::SpriteAnimator& animator,
                                             const engine::SpriteAnimationClip& clip);
    // A puff named "Smoke" at `position` exactly: from the smoke pool when there is one (the template is
    // then not used), else a copy of the template; nullptr when neither gives an object.
    static engine::GameObject* MakeSmokeObject(const std::string& templateName, engine::Vec3 position,
                                               engine::Vec3 scale);
    // Tweens the sprite's alpha to `alpha` over `duration` seconds and returns the tween.
    static engine::Tween FadeSpriteTo(engine::ToolkitSprite* sprite, float alpha, float duration,
                                      engine::Ease ease = engine::Ease::Linear);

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

    // Analytics -----------------------------------------------------------------------------------

    // A social app event, when the social wrapper exists; `isTimed` has no effect.
    static void LogEventFacebook(const std::string& eventName,
                                 const std::optional<Parameters>& eventParms = std::nullopt,
                                 bool isTimed = false);
    // A backend event with a parameter map (an absent one counts as empty).
    static void LogEventFirebase(const std::string& eventName,
                                 const std::optional<Parameters>& eventParms = std::nullopt);
    // The backend and social events "store_" + item id.
    static void LogStoreItemPurchaseToFirebase(const std::string& itemID,
                                               std::optional<Parameters> info = std::nullopt);
    // As LogStoreItemPurchaseToFirebase, with "Tier" added.
    static void LogTierItemToFirebase(const std::string& itemID, int tier,
                                      std::optional<Parameters> info = std::nullopt);
    // The backend and social events "hat_random" or "hat_specific" with "Hat" and "Free".
    static void LogHatPurchaseToFirebase(const std::string& hat, bool free, bool random,
                                         std::optional<Parameters> info = std::nullopt);
    // Logs the error locally and sends the backend event "error_log" with the message and device facts.
    static void LogErrorToFirebase(const std::string& errorMessage,
                                   std::optional<Parameters> info = std::nullopt);

    // Records that are built and dropped; they send nothing and change nothing.
    static void LogEventDDNA(const std::string& eventName, const Parameters& eventParms);
    static void LogEventDDNA(const std::string& eventName, const std::optional<engine::JsonValue>& eventParms);
    // As above without parameters.
    static void LogEventDDNA(const std::string& eventName);
    static void LogCurrencyExchangeDDNA(int added, int spent, bool isAd, const std::string& trigger,
                                        const std::string& addedType = "stars");
    static void LogMissionStartDDNA();
    static void LogMissionEndDDNA(bool didFinish, int numBeans, int numBikes, int numDWheels, bool didRescue,
                                  bool didRescueAd, int flatchyHit, int cannonHit, int forkHit, int numStars,
                                  float distance);
    static void LogABGroupDDNA(const std::string& abCampaign, const std::string& abVariant);
    static void LogUIInteractionDDNA(const std::string& uiAction, const std::string& uiLocation,
                                     const std::string& uiName, const std::string& uiType);
    static void LogTutorialDDNA(const std::string& tutorial, bool isComplete);
    static void LogAdEventDDNA(const std::string& eventName, const std::string& provider,
                               const std::string& type, const std::string& point, const std::string& error);
    static void FinishMissionTrackingDDNA(const std::string& eventName, const Parameters& eventData);
    static void FinishLogTrackingDDNA(const std::string& eventName, const Parameters& eventData);
    // "Hill 1" or "Hill 2" by the current hill.
    static std::string GetCurrentHillName();
    // The launcher id of the saved launcher level, or "undefined".
    static std::string GetCurrentRampName();
    // "truck+rocket", "truck", "rocket" or "none".
    static std::string GetCurrentVehicleName();

    // Server time ---------------------------------------------------------------------------------

    // The local date and time as the digits of the "time" query (16 or 17 digits).
    static std::string TimeQueryValue(const engine::LocalDateTime& now);
    // A prepared, unsent GET of the game web API's "/time"; none (one log line) without a host setting.
    static std::optional<platform::HttpRequestData> GetTimeDownload();
    // True when the finished request ended with a connection error or an HTTP error status.
    static bool WebRequestHasError(const platform::HttpResponse& response);
    static bool WebRequestHasError(const platform::HttpRequest& request);
    // The number "time" (Unix seconds, truncated) of a JSON reply when it lies from 2020 to the end of
    // 2099; none for any other body or time.
    static std::optional<std::int64_t> RequestToUnixTimestamp(const platform::HttpResponse& response);
    static std::optional<std::int64_t> RequestToUnixTimestamp(const platform::HttpRequest& request);
    // The UTC instant that many seconds after 1970-01-01 00:00:00; 1970-01-01 itself (with a warning)
    // for a number that is not finite or lies outside the years 1 to 9999.
    static platform::UtcTime ConvertFromUnixTimestamp(double timestamp);
    // The server's time from a reply; none when the reply carries no usable time.
    static std::optional<platform::UtcTime> RequestToDateTime(const platform::HttpResponse& response);
    static std::optional<platform::UtcTime> RequestToDateTime(const platform::HttpRequest& request);
    // Sends the server-time request and calls `done` when it has finished (at a later network poll):
    // with the time, or none after an error or an unusable reply. Without a host setting no request
    // is sent and `done` gets none at once.
    static void RequestServerTime(ServerTimeDone done);
    // Joins the save manager's server-date check to RequestServerTime and to OnlineCheck.
    static void WireSaveManagerServices();

    // Drops the wiring. For the test harness.
    static void ResetState();
};

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "online/ServerTimeRequest.h"
#include "platform/LocalBackend.h"

// An invite that arrived by link: the inviter's user id.
struct DynamicLinkMsgData {
    std::string FriendID;
};

// One target of an airstrike.
struct FriendNotificationData {
    std::string DisplayName;
    std::string UserID;
};

// One A/B experiment the remote configuration puts the player in.
struct ABExperimentData {
    std::string abCampaign;
    std::string abVariant;
};

// The backend bridge, on the persistent object "Firebase Manager": it starts the hosted backend once per
// app run (dependency check, anonymous sign-in that keeps the player's uid, the profile document with a
// generated display name, the document listeners), fetches and applies the remote configuration that
// retunes the economy, and carries the analytics events and the server time. It holds the rewards a push
// message brought until they are granted. instance() creates it on first use, so it is never none.
class FirebaseManager : public engine::Component {
public:
    // Text parameters of an analytics event, in insertion order.
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    // The deployment setting holding the address of the time server (https only).
    static constexpr const char* TimeServerSetting = "time_server_url";
    static constexpr int MaxDisplayedNotifications = 15;
    static constexpr int MaxStoredNotifications = 30;
    static constexpr int MaxFriends = 50;
    static constexpr const char* STARPAYLOADKEYID = "starpayload";
    static constexpr const char* HATPAYLOADKEYID = "hatpayload";

    // Keeps its object across scene loads.
    void Awake() override;
    // Answers invites that wait for the bridge.
    void Update() override;
    // Stops the document listeners.
    void OnDestroy() override;

    // The bridge; creates the persistent object "Firebase Manager" with the bridge on it when there is
    // none.
    static FirebaseManager& instance();
    // Drops the bridge and the backend state it took, so the next instance() starts clean (test harness).
    static void ResetInstance();

    // Start-up ---------------------------------------------------------------------------------------

    // Run once at start-up, before the first scene: starts the chain on the first call only.
    static void Init();
    // The chain: the dependency check, then the remote configuration, messaging and sign-in.
    void StartFirebase();
    void StartAuthentication();
    // True when the backend still holds the anonymous user of an earlier run.
    bool CheckUserPreviouslySignedIn() const;
    void SignInPrevious();
    void SignInAnonymous();
    // Reads the marketing record and the profile; creates the profile with a generated name if absent.
    void CheckFirestore();
    // Starts the listeners and, after the first snapshot, the feed trim and the push token.
    void FirestoreInit();
    // Stops each listener registration that exists.
    void StopListeners();
    // True when the backend, the document database, the push token and its check are all done.
    bool IsFullyInitialized() const;
    // The signed-in user's id; none before sign-in.
    static std::optional<std::string> GetCurrentUserID();
    // Stops the listeners and signs out.
    void SignOut();

    bool IsFirebaseInitialized() const { return firebaseInitialized; }
    bool IsMessagingInitialized() const { return messagingInitialized; }
    bool IsFirestoreInitialized() const { return firestoreInitialized; }
    bool IsFCMChecked() const { return fcmChecked; }

    // Steps that the friends, push, invite and sweepstakes features fill in.
    void StartCloudMessaging() {}
    void SetFriendListener() {}
    void SetNotificationListener() {}
    void SetSweepstakesListener() {}
    void SetSweepstakesWinnersListener() {}
    void CheckRemoveNotifications() {}
    void GetFCMToken() {}
    void UpdateDynamicLink() {}

    // Remote configuration ---------------------------------------------------------------------------

    // Fetches (cache age 0), activates whatever the fetch gave and then applies.
    void StartRemoteConfig();
    // The apply step after an activation: marks the player online, logs the A/B experiments and lets the
    // economy take the remote values. A failed activation only warns.
    void ApplyRemoteConfig(bool activated);
    // The key's text parsed as JSON; none while the remote configuration is not available or when
    // the text is not JSON. A key without a value gives an empty text value (no members).
    static std::optional<engine::JsonValue> GetRemoteJSON(const std::string& key);
    // The key's value as a number when it came from the server; otherwise `defaultValue`.
    static double GetRemoteNumber(const std::string& key, double defaultValue);
    // The key's text; none while the remote configuration is not available, empty for a key without
    // a value.
    static std::optional<std::string> GetRemoteString(const std::string& key);
    // The key's value as a boolean; false while the remote configuration is not available.
    static bool GetRemoteBool(const std::string& key);

    // Analytics --------------------------------------------------------------------------------------

    // Logs an analytics event without parameters; every "-" of the name becomes "_".
    static void LogFirebase(const std::string& eventName);
    // Logs an analytics event with one parameter per entry (none when absent). The name and every
    // parameter name and value pass through ParseFirebaseString.
    static void LogFirebase(const std::string& eventName, const std::optional<Parameters>& parameters);
    // "-" becomes "_", spaces are removed, "." becomes "_".
    static std::string ParseFirebaseString(const std::string& text);
    // Sends `eventName` as given with "random_id", "device_id", "economy_version" (when
    // logEconomyVersion) and "function_called" (when not empty), in that order.
    static void FirebaseLogAdd(const std::string& eventName, const std::string& subEconomyGroup,
                               const std::string& functionCalled, bool logEconomyVersion);

    // Server time ------------------------------------------------------------------------------------

    // Asks the time server for its "Date"; wait for the answer with co_await.
    static ServerTimeRequest GetServerTime();
    // The time of a "Date" header in Unix milliseconds; none when it is unreadable or implausible.
    static std::optional<std::int64_t> ServerTimeFromDate(const std::string& header);

    // Rewards from push messages ---------------------------------------------------------------------

    bool HasHatToAward() const { return !hatToGiftFromNotification.empty(); }
    void ClearHatToAward() { hatToGiftFromNotification.clear(); }
    bool HasStarsToAward() const { return starsToGiftFromNotification > 0; }
    // The held stars; 0 when the held value is negative.
    int StarsToAward() const { return starsToGiftFromNotification < 0 ? 0 : starsToGiftFromNotification; }
    void ClearStarsToAward() { starsToGiftFromNotification = 0; }

    // Events ----------------------------------------------------------------------------------------
    engine::Event<bool> OnCreateDynamicLink;
    engine::Event<bool> OnSendFCM;
    engine::Event<bool> OnSweepstakesSignUp;
    engine::Event<bool> OnSweepstakesOptOut;
    engine::Event<bool> OnSweepstakesEntry;
    engine::Event<> OnFriendsUpdate;
    engine::Event<> OnNotificationsUpdate;
    engine::Event<> OnUserProfileUpdated;
    engine::Event<> OnUserMarketingUpdated;

    // State ------------------------------------------------------------------------------------------

    // The glyphs of generated ids.
    std::string randomizerGlyphs = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // An invite that waits to be applied.
    std::optional<DynamicLinkMsgData> queuedDynamicLink;
    // This device's push token, once obtained.
    std::string CurrentFCMToken;
    // The latest snapshots of the friend list and of the activity feed; none until the first.
    std::optional<platform::BackendDocument> CurrFriendSnapshot;
    std::optional<platform::BackendDocument> CurrNotificationSnapshot;
    // Cached fields of the player's profile, marketing, sweepstakes and winner records.
    engine::JsonValue UserProfile = engine::JsonValue::object();
    engine::JsonValue UserMarketing = engine::JsonValue::object();
    engine::JsonValue UserSweepstakes = engine::JsonValue::object();
    engine::JsonValue UserSweepstakesWinners = engine::JsonValue::object();
    // The stars a push message brought.
    int starsToGiftFromNotification = 0;
    std::string chosenStarKey;
    // The hat name a push message brought, as sent ("" when none).
    std::string hatToGiftFromNotification;
    std::string chosenHatKey;
    // The start-up chain was started.
    bool isSetup = false;

    // The backend services, taken when the dependency check succeeded (nullptr before).
    static platform::LocalBackend* appRef;
    static platform::LocalBackend* authRef;
    static platform::LocalBackend* firestoreRef;
    static platform::LocalBackend* functionRef;
    static platform::LocalBackend* remoteConfigRef;
    // The signed-in user's id; none until sign-in.
    static std::optional<std::string> userRef;
    // The listener registrations (0 when none).
    static int friendListener;
    static int notificationListener;
    static int sweepstakesListener;
    static int sweepstakesWinnersListener;

    // The word tables of generated display names (entries that appear twice are drawn twice as often).
    static const std::vector<std::string>& DynamicNameNoun();
    static const std::vector<std::string>& DynamicNameVerb();

private:
    // Logs a failed document operation the standard way.
    static void FirestoreError(const std::string& error);
    // Waits for the first friend-list or feed snapshot, then trims the feed and asks for the push token.
    engine::Routine WaitForFirstSnapshot();
    // A uniformly drawn noun, a space and a verb.
    static std::string MakeDisplayName();

    bool firebaseInitialized = false;
    bool messagingInitialized = false;
    bool firestoreInitialized = false;
    bool fcmChecked = false;

    static engine::Handle<FirebaseManager> current;
};

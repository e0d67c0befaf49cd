#pragma once

#include <cstdint>
#include <functional>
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
#include "platform/PushMessaging.h"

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
    // What the bridge shows through the in-app notification layer (the airstrike screens' layer, made
    // and built on first use); the app's registration installs it.
    struct NotificationLayerHooks {
        // Clears the layer's popup callbacks and shows `text` with only the accept button.
        std::function<void(const std::string& text)> showRefusal;
        // Queues an in-game notification line.
        std::function<void(const std::string& text)> addNotification;
    };
    static inline NotificationLayerHooks notificationLayer;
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

    // Invite links ------------------------------------------------------------------------------------

    // Deployment settings of the deep-link service (https only) and of the invite address.
    static const char* const DeepLinkHostSetting;
    static const char* const DeepLinkKeySetting;
    static const char* const InviteLinkBaseSetting;
    // Registers the player's invite link with the deep-link service (the local one when no host is set)
    // and offers it in the share sheet; raises OnCreateDynamicLink once with the service's outcome.
    // False when no request could be built (no player, unusable settings): that is written to the error
    // log and raises nothing.
    bool CreateDynamicLink();
    // An address that opened the app: an invite link holds its inviter, replacing any held before;
    // anything else is logged and ignored.
    void ReceiveDynamicLink(const std::string& url);
    // Every frame: once the bridge is ready and the loader finished a scene change, adds the held
    // inviter as a friend and, unless a run is on, opens the airstrike scene.
    void UpdateDynamicLink();
    // The inviter's uid of an invite address (".../invite/<uid>", the uid 1-128 letters and digits).
    static std::optional<std::string> InviterFromLink(const std::string& url);
    // The service's answer to a creation: true for a new link (2xx) or one that exists (422 with "taken" in
    // any letter case), false for anything else.
    static bool DynamicLinkAccepted(bool succeeded, long status, const std::string& text);
    // The creation request's body for the link path, members in the service's order.
    static engine::JsonValue DynamicLinkBody(const std::string& path);

    // Player profile ----------------------------------------------------------------------------------

    // The cached profile field's text, or `defaultValue` when the profile lacks it.
    std::string GetUserProperty(const std::string& key, const std::string& defaultValue) const;
    std::string GetUserProperty(const std::string& key, const char* defaultValue) const;
    // The cached profile field read as true or false (any letter case); `defaultValue` when the profile
    // lacks it or it reads as neither.
    bool GetUserProperty(const std::string& key, bool defaultValue) const;
    // The same reads on any map, such as a friend's entry; a map of none answers the default.
    static std::string GetDictProperty(const engine::JsonValue* dict, const std::string& key,
                                       const std::string& defaultValue);
    static std::string GetDictProperty(const engine::JsonValue* dict, const std::string& key,
                                       const char* defaultValue);
    static bool GetDictProperty(const engine::JsonValue* dict, const std::string& key, bool defaultValue);
    // Sets one cached profile field and raises OnUserProfileUpdated.
    void SetUserProfile(const std::string& key, const engine::JsonValue& value);
    // Writes the name to the profile and to every friend's copy in one batch; nothing before the profile
    // is loaded, for an empty name or for the current one.
    void UpdateDisplayName(const std::string& value);
    // Writes the airstrike switch the same way, also when it did not change.
    void UpdateCanReceive(bool value);
    // Writes CurrentFCMToken the same way unless it is empty or already stored; always ends by setting
    // IsFCMChecked.
    void UpdateUserFCMToken();

    // Friends and activity feed -------------------------------------------------------------------------

    // Start the live listeners on the friend list and on the feed: each snapshot is stored, then
    // OnFriendsUpdate or OnNotificationsUpdate is raised.
    void SetFriendListener();
    void SetNotificationListener();
    // Adds the inviter as a friend on both sides, or refuses with a popup and an event: the player's own
    // link, the player's list full, the inviter's list full.
    void AddFirestoreFriend(const DynamicLinkMsgData& data);
    // Removes the friendship on both sides in one batch.
    void RemoveFirestoreFriend(const std::string& friendId);
    // Writes one send's feed entries: "sent" in the player's feed, "received" (one id) in each target's;
    // stamped with the server time, nothing when it is not known.
    void AddFirestoreNotification(const std::vector<FriendNotificationData>& friends);
    // Trims the player's feed to its newest MaxDisplayedNotifications once it holds
    // MaxStoredNotifications or more.
    void CheckRemoveNotifications();
    // The trim of a feed's entries: a map of the ids to delete (all but the newest
    // MaxDisplayedNotifications, oldest first; entries without a stamp count as the oldest, ties keep the
    // listed order) to delete markers; empty below MaxStoredNotifications entries.
    static engine::JsonValue NotificationsToRemove(const engine::JsonValue& entries);
    // Merges the map of entry ids to delete markers into the player's feed.
    void RemoveFirestoreNotifications(const engine::JsonValue& removals);
    // `charAmount` glyphs drawn uniformly from randomizerGlyphs with the system's random source.
    std::string GenerateRandomID(int charAmount) const;

    // Push messages ------------------------------------------------------------------------------------

    // Subscribes to push messaging's token and message events (a start-up step).
    void StartCloudMessaging();
    // Asks for this device's push token; a non-empty one is kept and written to the profile.
    void GetFCMToken();
    // A new token was announced; it is only logged, never the token itself.
    void OnTokenReceived(const std::string& token);
    // A message arrived: its sound, its banner unless it was opened from the tray, its rewards.
    void OnMessageReceived(const platform::PushMessage& message);
    // Takes the stars and the hat a message's data carries. `message` and `isActive` are not used.
    void HandleNotification(const std::string& message,
                            const std::optional<engine::JsonValue>& additionalData, bool isActive);
    // Sends an airstrike through the backend function "sendFCM"; raises OnSendFCM and OnSendFCMAnswer and
    // logs "airstrike_sent" either way. Returns the send's number (from 1, one per send of this bridge),
    // which OnSendFCMAnswer carries, so an answer that comes late is never taken for a later send's.
    std::uint64_t SendFCM(const std::string& fartGroupId, const std::string& fartSfx,
                          const std::vector<std::string>& fcmTokens);

    // Sweepstakes and marketing records ------------------------------------------------------------------

    // Start the live listeners on the sweepstakes and winner records (their caches; no event).
    void SetSweepstakesListener();
    void SetSweepstakesWinnersListener();
    std::string GetMarketingProperty(const std::string& key, const std::string& defaultValue) const;
    std::string GetMarketingProperty(const std::string& key, const char* defaultValue) const;
    bool GetMarketingProperty(const std::string& key, bool defaultValue) const;
    std::string GetSweepstakesProperty(const std::string& key, const std::string& defaultValue) const;
    std::string GetSweepstakesProperty(const std::string& key, const char* defaultValue) const;
    bool GetSweepstakesProperty(const std::string& key, bool defaultValue) const;
    // The field read as a decimal number; `defaultValue` when absent or not a number.
    double GetSweepstakesProperty(const std::string& key, double defaultValue) const;
    std::string GetSweepstakesWinnersProperty(const std::string& key, const std::string& defaultValue) const;
    std::string GetSweepstakesWinnersProperty(const std::string& key, const char* defaultValue) const;
    // Sets one cached marketing field and raises OnUserMarketingUpdated.
    void SetUserMarketing(const std::string& key, const engine::JsonValue& value);
    // Writes the marketing record; raises OnSweepstakesSignUp.
    void SweepstakesSignUp(const std::string& email, bool optedInMarketing);
    // Deletes the marketing and sweepstakes records in one batch; raises OnSweepstakesOptOut.
    void SweepstakesOptOut();
    // Enters a signed-up player's run that beat the stored furthest distance, unless the player entered or
    // won already; raises OnSweepstakesEntry when it writes.
    void SweepstakesEntry(float distanceTraveled, float distanceToEnter);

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
    const std::string& HatToAward() const { return hatToGiftFromNotification; }
    // Clears the held hat; the gift kept in the store for later app runs is emptied with it (the hat was
    // granted or dropped just before).
    void ClearHatToAward();
    bool HasStarsToAward() const { return starsToGiftFromNotification > 0; }
    // The held stars; 0 when the held value is negative.
    int StarsToAward() const { return starsToGiftFromNotification < 0 ? 0 : starsToGiftFromNotification; }
    // Clears the held stars and empties them in the gift kept for later app runs, after the grant made
    // just before has been saved with a receipt (so a kill never hands them out twice).
    void ClearStarsToAward();

    // Events ----------------------------------------------------------------------------------------
    engine::Event<bool> OnCreateDynamicLink;
    engine::Event<bool> OnSendFCM;
    // The answer of one send: the number SendFCM returned for it, and whether the push went out.
    engine::Event<std::uint64_t, bool> OnSendFCMAnswer;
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
    engine::JsonBox UserProfile;
    engine::JsonBox UserMarketing;
    engine::JsonBox UserSweepstakes;
    engine::JsonBox UserSweepstakesWinners;
    // The stars a push message brought.
    int starsToGiftFromNotification = 0;
    std::string chosenStarKey;
    // The hat name a push message brought, as sent ("" when none).
    std::string hatToGiftFromNotification;
    std::string chosenHatKey;
    // The start-up chain was started.
    bool isSetup = false;
    // The sends made so far (the number of the latest).
    std::uint64_t sendsMade = 0;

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
    // The deep-link service answered: success or an existing link shares the link.
    void FinishDynamicLink(const std::string& link, bool succeeded, long status, const std::string& text);
    // Subscribes to the engine's deep-link event and takes the launch address (once).
    void ListenForDynamicLinks();
    void StopListeningForDynamicLinks();
    // Logs a failed document operation the standard way.
    static void FirestoreError(const std::string& error);
    // Waits for the first friend-list or feed snapshot, then trims the feed and asks for the push token.
    engine::Routine WaitForFirstSnapshot();
    // A uniformly drawn noun, a space and a verb.
    static std::string MakeDisplayName();
    // One profile field into the profile and every friend's existing copy, in one batch; `after` runs
    // once the batch ended, whatever its outcome.
    void UpdateProfileField(const std::string& field, const engine::JsonValue& value,
                            const std::string& successLog, std::function<void()> after);
    // A refused invite: the popup with the key's text and the accept button, then the event.
    static void RefuseFriend(const std::string& textKey, const std::string& eventName);
    // The inviter's side of an invite, after the own checks.
    void AddFriendAfterChecks(const std::string& inviter);
    // Waits for the server time, then writes the feed entries.
    engine::Routine WriteNotifications(std::vector<FriendNotificationData> friends);
    // Starts a listener on the player's document and hands each snapshot to `take`.
    int ListenOwn(const platform::BackendPath& path,
                  std::function<void(FirebaseManager&, const platform::BackendDocument&)> take);

    bool firebaseInitialized = false;
    bool messagingInitialized = false;
    bool firestoreInitialized = false;
    bool fcmChecked = false;
    std::optional<engine::EventToken> deepLinkToken;

    static engine::Handle<FirebaseManager> current;
};

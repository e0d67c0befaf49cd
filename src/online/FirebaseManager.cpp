/*
 * Connects the game to its backend: start-up, sign-in, the user's documents, remote configuration
 * and analytics events. Init starts a chain of asynchronous answers, from dependency check to
 * sign-in to the marketing and profile documents to the listeners, while remote configuration is
 * fetched alongside it. The service pointers, user id and listener ids are static and shared by
 * whichever bridge is current. Callbacks hold a Handle to the bridge and test it, since the object
 * may be destroyed before the answer arrives. The analytics methods need none of this and can be
 * used without Init.
 */
#include "online/FirebaseManager.h"

#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/EconomyLoader.h"
#include "core/OnlineCheck.h"
#include "core/SaveManager.h"
#include "engine/base/Guarded.h"
#include "engine/base/Log.h"
#include "engine/base/LogQuote.h"
#include "engine/base/Random.h"
#include "engine/scene/Engine.h"
#include "platform/AnalyticsSink.h"
#include "platform/BackendRemoteConfig.h"
#include "platform/Device.h"
#include "platform/RemoteConfig.h"

engine::Handle<FirebaseManager> FirebaseManager::current;
// These five pointers are set together to the same LocalBackend once the dependency check
// succeeds, and are null before that. Methods test them to learn whether the backend may be used.
platform::LocalBackend* FirebaseManager::appRef = nullptr;
platform::LocalBackend* FirebaseManager::authRef = nullptr;
platform::LocalBackend* FirebaseManager::firestoreRef = nullptr;
platform::LocalBackend* FirebaseManager::functionRef = nullptr;
platform::LocalBackend* FirebaseManager::remoteConfigRef = nullptr;
// The signed-in user's id, filled by either sign-in path and emptied by SignOut and ResetInstance.
std::optional<std::string> FirebaseManager::userRef;
// Registration ids of the backend listeners; 0 means not listening, which is what StopListeners
// tests.
int FirebaseManager::friendListener = 0;
int FirebaseManager::notificationListener = 0;
int FirebaseManager::sweepstakesListener = 0;
int FirebaseManager::sweepstakesWinnersListener = 0;

namespace {

// A bridge kept when no engine runs (a test that only logs events); it has no object.
std::unique_ptr<FirebaseManager>& Detached()
{
    static std::unique_ptr<FirebaseManager> bridge;
    return bridge;
}

// Whether the remote configuration the game reads is the backend's, installed by this bridge.
bool remoteConfigInstalled = false;

// Turns each '-' into '_' and leaves other characters alone, so "a-b c" becomes "a_b c".
std::string Dashes(std::string text)
{
    for (char& c : text) {
        if (c == '-') {
            c = '_';
        }
    }
    return text;
}

// The experiment id of an A/B key: the text between the first and the second '_' (or to the end), or
// "none" when the key holds no '_'.
std::string ExperimentId(const std::string& key)
{
    std::size_t first = key.find('_');
    if (first == std::string::npos) {
        return "none";
    }
    std::size_t second = key.find('_', first + 1);
    // For "abCampaign_12_x" the marks are at 10 and 13, so two characters from 11 give "12".
    // "abVariant_12" has no second mark and also gives "12", which is how a campaign and its
    // variant find each other.
    return key.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

} // namespace

void FirebaseManager::Awake()
{
    current = this;
    // Only a root object is kept across scene loads here; a bridge placed under a parent shares
    // its parent's lifetime.
    if (gameObject()->parent() == nullptr) {
        engine::Engine::Current().DontDestroyOnLoad(gameObject());
    }
    ListenForDynamicLinks();
}

void FirebaseManager::Update()
{
    UpdateDynamicLink();
}

void FirebaseManager::OnDestroy()
{
    StopListeners();
    StopListeningForDynamicLinks();
    // Cleared only if this bridge is still the current one, so destroying an older bridge does not
    // unregister its successor.
    if (current.Get() == this) {
        current = nullptr;
    }
}

// Never fails to give a bridge: the current one if it is alive, the detached one when no engine
// runs, or else a new persistent object. Because it creates on demand, calling it during shutdown
// can bring a bridge back.
FirebaseManager& FirebaseManager::instance()
{
    if (FirebaseManager* existing = current.Get()) {
        return *existing;
    }
    if (!engine::Engine::HasCurrent()) {
        std::unique_ptr<FirebaseManager>& detached = Detached();
        if (!detached) {
            detached = std::make_unique<FirebaseManager>();
        }
        return *detached;
    }
    engine::Engine& eng = engine::Engine::Current();
    engine::GameObject* object = eng.CreateObject("Firebase Manager");
    eng.DontDestroyOnLoad(object);
    FirebaseManager* created = object->AddComponent<FirebaseManager>();
    // Awake may wait for a running scene build; the accessor must answer now.
    current = created;
    return *created;
}

void FirebaseManager::ResetInstance()
{
    if (FirebaseManager* existing = current.Get()) {
        // Listeners are stopped while firestoreRef is still set, since StopListeners needs it to
        // unregister them; the pointers are cleared further down.
        existing->StopListeners();
        if (engine::GameObject* object = existing->gameObject(); object && engine::Engine::HasCurrent()) {
            engine::Engine::Current().DestroyImmediate(object);
        }
    }
    current = nullptr;
    Detached().reset();
    platform::PushMessaging::Get().Stop();
    appRef = authRef = firestoreRef = functionRef = remoteConfigRef = nullptr;
    userRef.reset();
    friendListener = notificationListener = sweepstakesListener = sweepstakesWinnersListener = 0;
    // Only a configuration installed by StartFirebase is taken out; one that something else
    // installed stays in place.
    if (remoteConfigInstalled) {
        platform::RemoteConfig::Install(nullptr);
        remoteConfigInstalled = false;
    }
}

// Start-up ---------------------------------------------------------------------------------------------

void FirebaseManager::Init()
{
    FirebaseManager& bridge = instance();
    if (bridge.isSetup) {
        return;
    }
    // Set before the start, so a second Init returns at once whether the first is still waiting,
    // has finished or has failed.
    bridge.isSetup = true;
    bridge.StartFirebase();
}

void FirebaseManager::StartFirebase()
{
    engine::Handle<FirebaseManager> self(this);
    platform::LocalBackend::Get().CheckDependencies(
        [self](const platform::LocalBackend::DependencyStatus& status) {
            FirebaseManager* bridge = self.Get();
            if (!bridge) {
                return;
            }
            if (!status.available) {
                engine::Log::Error("Could not resolve all Firebase dependencies: " + status.status);
                return;
            }
            platform::LocalBackend& backend = platform::LocalBackend::Get();
            // The pointers must be set before the Start calls below: StartRemoteConfig returns
            // without its pointer, and SignInAnonymous uses authRef unchecked.
            appRef = authRef = firestoreRef = functionRef = remoteConfigRef = &backend;
            // Installed before the fetch begins, because ApplyRemoteConfig and the GetRemote
            // methods read through platform::RemoteConfig and not through remoteConfigRef.
            platform::RemoteConfig::Install(std::make_unique<platform::BackendRemoteConfig>());
            remoteConfigInstalled = true;
            bridge->firebaseInitialized = true;
            bridge->StartRemoteConfig();
            bridge->StartCloudMessaging();
            bridge->StartAuthentication();
            engine::Log::Info("Firebase Initialized!");
        });
}

// Reuses a stored account if the backend still has one, so the player keeps the same documents;
// otherwise a new anonymous user is made. Both ways lead to CheckFirestore.
void FirebaseManager::StartAuthentication()
{
    if (CheckUserPreviouslySignedIn()) {
        SignInPrevious();
    } else {
        SignInAnonymous();
    }
}

bool FirebaseManager::CheckUserPreviouslySignedIn() const
{
    return authRef && authRef->CurrentUserId().has_value();
}

void FirebaseManager::SignInPrevious()
{
    // authRef needs no test here, because CheckUserPreviouslySignedIn has just found it set and
    // holding a user.
    userRef = authRef->CurrentUserId();
    CheckFirestore();
}

void FirebaseManager::SignInAnonymous()
{
    engine::Handle<FirebaseManager> self(this);
    authRef->SignInAnonymously([self](const std::optional<std::string>& uid, const std::string& error) {
        // The error is looked at before the bridge, so a failed sign-in is logged even if the
        // bridge has been destroyed meanwhile.
        if (!error.empty()) {
            engine::Log::Error("Anonymous sign-in failed: " + engine::LogQuote(error));
            return;
        }
        FirebaseManager* bridge = self.Get();
        if (!uid || !bridge) {
            return;
        }
        userRef = uid;
        bridge->CheckFirestore();
    });
}

void FirebaseManager::FirestoreError(const std::string& error)
{
    engine::Log::Info("Firestore Error: " + engine::LogQuote(error));
    engine::Log::Error(engine::LogQuote(error));
}

// Joins a random noun and a random verb, in that order. The upper bound is exclusive, so three
// nouns give index 0 to 2, and both lists must hold at least one entry.
std::string FirebaseManager::MakeDisplayName()
{
    const std::vector<std::string>& nouns = DynamicNameNoun();
    const std::vector<std::string>& verbs = DynamicNameVerb();
    const std::string& noun =
        nouns[static_cast<std::size_t>(engine::Random::RangeInt(0, static_cast<int>(nouns.size())))];
    const std::string& verb =
        verbs[static_cast<std::size_t>(engine::Random::RangeInt(0, static_cast<int>(verbs.size())))];
    return noun + " " + verb;
}

// Reads marketing/uid, then users/uid, and creates the profile if there is none; FirestoreInit
// runs only once a profile is in memory. The steps are nested because each must wait for the
// answer before it. A failed read or write logs the error and ends the chain, leaving
// firestoreInitialized unset.
void FirebaseManager::CheckFirestore()
{
    if (!firestoreRef || !userRef) {
        return;
    }
    engine::Handle<FirebaseManager> self(this);
    // Copied so that the whole chain works on one user, even if userRef changes while an answer is
    // on its way.
    const std::string uid = *userRef;
    firestoreRef->GetDocument(
        {"marketing", uid},
        [self, uid](const std::optional<platform::BackendDocument>& marketing, const std::string& error) {
            FirebaseManager* bridge = self.Get();
            // firestoreRef is tested again as well as the bridge, since ResetInstance may have
            // cleared it between request and answer.
            if (!bridge || !firestoreRef) {
                return;
            }
            // No value means the read failed. A document that does not exist still arrives as a
            // value, with `exists` false; for marketing that is normal and UserMarketing simply
            // stays as it was.
            if (!marketing) {
                FirestoreError(error);
                return;
            }
            if (marketing->exists) {
                bridge->UserMarketing = marketing->fields;
            }
            firestoreRef->GetDocument(
                {"users", uid}, [self, uid](const std::optional<platform::BackendDocument>& profile,
                                            const std::string& readError) {
                    FirebaseManager* reader = self.Get();
                    if (!reader || !firestoreRef) {
                        return;
                    }
                    if (!profile) {
                        FirestoreError(readError);
                        return;
                    }
                    if (profile->exists) {
                        reader->UserProfile = profile->fields;
                        reader->FirestoreInit();
                        return;
                    }
                    // A first-time user starts with a random name and "Can Receive" off. The same
                    // value is captured below and becomes UserProfile after the write succeeds, so
                    // it need not be read back.
                    engine::JsonValue created{{"Display Name", MakeDisplayName()}, {"Can Receive", false}};
                    firestoreRef->SetDocument({"users", uid}, created, false,
                                              [self, created](const std::string& writeError) {
                                                  FirebaseManager* writer = self.Get();
                                                  if (!writer) {
                                                      return;
                                                  }
                                                  if (!writeError.empty()) {
                                                      FirestoreError(writeError);
                                                      return;
                                                  }
                                                  writer->UserProfile = created;
                                                  writer->FirestoreInit();
                                              });
                });
        });
}

void FirebaseManager::FirestoreInit()
{
    firestoreInitialized = true;
    SetFriendListener();
    SetNotificationListener();
    SetSweepstakesListener();
    SetSweepstakesWinnersListener();
    // A detached bridge has no object to run routines on, so the wait is skipped for it.
    // StartRoutine answers 0 when the routine could not be started.
    if (gameObject() && StartRoutine(WaitForFirstSnapshot()) == 0) {
        engine::Log::Error("The backend bridge cannot wait for its first snapshot");
    }
}

engine::Routine FirebaseManager::WaitForFirstSnapshot()
{
    // Either snapshot is enough: if the friend snapshot arrives first, the loop ends without
    // waiting for notifications. While neither has come it looks again each frame, and the steps
    // after the loop stay undone.
    while (!CurrFriendSnapshot && !CurrNotificationSnapshot) {
        co_await engine::NextFrame{};
    }
    CheckRemoveNotifications();
    GetFCMToken();
}

// Goes through pointers to the static ids so that each can be set to 0 in place, even when the
// backend is gone. That makes a second call, such as OnDestroy after ResetInstance, do nothing.
void FirebaseManager::StopListeners()
{
    for (int* registration :
         {&friendListener, &notificationListener, &sweepstakesListener, &sweepstakesWinnersListener}) {
        if (*registration != 0) {
            // At shutdown the backend may already be gone; its listeners went with it.
            if (firestoreRef && firestoreRef == platform::LocalBackend::Current()) {
                firestoreRef->StopListening(*registration);
            }
            *registration = 0;
        }
    }
}

// True only when four independent start-up steps are done. StartFirebase and FirestoreInit set the
// first two flags, so this stays false while sign-in or the document reads are pending.
bool FirebaseManager::IsFullyInitialized() const
{
    return firebaseInitialized && firestoreInitialized && messagingInitialized && fcmChecked;
}

std::optional<std::string> FirebaseManager::GetCurrentUserID()
{
    return userRef;
}

void FirebaseManager::SignOut()
{
    // Listeners belong to the signed-in user, so they are stopped before the account is dropped.
    // With userRef empty, CheckFirestore then does nothing until another sign-in.
    StopListeners();
    if (authRef) {
        authRef->SignOut();
    }
    userRef.reset();
}

// Remote configuration -----------------------------------------------------------------------------------

void FirebaseManager::StartRemoteConfig()
{
    if (!remoteConfigRef) {
        return;
    }
    // No in-app defaults: a key the server does not hold reads as empty text, so withdrawing the remote
    // base economy leaves the table (and the backup laid over it at start-up) as it is.
    engine::Handle<FirebaseManager> self(this);
    remoteConfigRef->FetchRemoteConfig(0.0, [self](bool) {
        // The activation follows whatever the fetch gave, a failure included.
        if (!remoteConfigRef) {
            return;
        }
        // The bridge is needed only for the last step, so activation goes ahead without it and
        // just the applying is skipped.
        remoteConfigRef->ActivateRemoteConfig([self](bool activated) {
            if (FirebaseManager* bridge = self.Get()) {
                bridge->ApplyRemoteConfig(activated);
            }
        });
    });
}

// Pairs up the A/B keys, logs the complete pairs and then lets the economy load from the new
// values. Nothing is applied unless activation succeeded.
void FirebaseManager::ApplyRemoteConfig(bool activated)
{
    if (!activated) {
        engine::Log::Warning("<color=\"white\">Remote config</color> error in activating fetched data");
        return;
    }
    // Activated values are taken as a sign that the game is online.
    OnlineCheck::DirectStateSet(true);
    std::vector<std::string> order;
    std::map<std::string, ABExperimentData> experiments;
    for (const std::string& key : platform::RemoteConfig::Get().Keys()) {
        bool campaign = key.find("abCampaign") != std::string::npos;
        bool variant = key.find("abVariant") != std::string::npos;
        if (!campaign && !variant) {
            continue;
        }
        std::string id = ExperimentId(key);
        // The map sorts by id, so `order` remembers each id when it is first seen and the log
        // follows the order of the keys.
        if (experiments.count(id) == 0) {
            order.push_back(id);
        }
        // Keys with the same id fill one entry: "abCampaign_7" and "abVariant_7" both land in
        // experiment "7", whichever comes first.
        ABExperimentData& experiment = experiments[id];
        std::string value = GetRemoteString(key).value_or("");
        if (campaign) {
            experiment.abCampaign = value;
        }
        if (variant) {
            experiment.abVariant = value;
        }
    }
    for (const std::string& id : order) {
        const ABExperimentData& experiment = experiments[id];
        // Reported only when both halves have text; a campaign without its variant is passed over.
        if (!experiment.abCampaign.empty() && !experiment.abVariant.empty()) {
            engine::Log::Warning("A/B Campaign: " + engine::LogQuote(experiment.abCampaign) +
                                 " || A/B Variant: " + engine::LogQuote(experiment.abVariant));
        }
    }
    // The economy is set up after activation, so it reads the fetched values; it runs whether or
    // not experiments were found.
    EconomyLoader::InitRemoteVariables();
    EconomyLoader::InitWithRemoteConfigCoroutine();
}

// Callers can tell three cases apart: no value for the key gives nullopt, an empty value gives a
// JSON string without members, and other text goes through ParseJson.
std::optional<engine::JsonValue> FirebaseManager::GetRemoteJSON(const std::string& key)
{
    std::optional<std::string> text = GetRemoteString(key);
    if (!text) {
        return std::nullopt;
    }
    // A key without a value is an empty text value, which has no members.
    if (text->empty()) {
        return engine::JsonValue(std::string());
    }
    return engine::ParseJson(*text);
}

double FirebaseManager::GetRemoteNumber(const std::string& key, double defaultValue)
{
    // The default is used only when the configuration gives no number; a stored 0 is returned as
    // 0.
    return platform::RemoteConfig::Get().GetNumber(key).value_or(defaultValue);
}

std::optional<std::string> FirebaseManager::GetRemoteString(const std::string& key)
{
    return platform::RemoteConfig::Get().GetString(key);
}

bool FirebaseManager::GetRemoteBool(const std::string& key)
{
    return platform::RemoteConfig::Get().GetBool(key);
}

// Analytics ----------------------------------------------------------------------------------------------

std::string FirebaseManager::ParseFirebaseString(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : Dashes(text)) {
        if (c == ' ') {
            continue;
        }
        out += c == '.' ? '_' : c;
    }
    return out;
}

// Replaces only dashes, so a name with spaces or dots keeps them here, while the overload with
// parameters rewrites those too. The same text can therefore be logged under two names.
void FirebaseManager::LogFirebase(const std::string& eventName)
{
    platform::AnalyticsSink::Get().LogEvent({Dashes(eventName), {}});
}

void FirebaseManager::LogFirebase(const std::string& eventName, const std::optional<Parameters>& parameters)
{
    platform::AnalyticsEvent event{ParseFirebaseString(eventName), {}};
    if (parameters) {
        for (const auto& [name, value] : *parameters) {
            // Values are rewritten like names, so "1.5" is sent as "1_5" and "-3" as "_3"; a
            // number passed this way does not arrive as one.
            event.parameters.emplace_back(ParseFirebaseString(name), ParseFirebaseString(value));
        }
    }
    platform::AnalyticsSink::Get().LogEvent(event);
}

// Sends the event name and values exactly as given, without the rewriting done by LogFirebase. The
// random id and device id are always included.
void FirebaseManager::FirebaseLogAdd(const std::string& eventName, const std::string& subEconomyGroup,
                                     const std::string& functionCalled, bool logEconomyVersion)
{
    platform::AnalyticsEvent event{
        eventName, {{"random_id", SaveManager::randomID}, {"device_id", platform::Device::Get().UniqueId()}}};
    // The flag alone decides, so an empty subEconomyGroup is still sent when it is true;
    // function_called, by contrast, is left out when empty.
    if (logEconomyVersion) {
        event.parameters.emplace_back("economy_version", subEconomyGroup);
    }
    if (!functionCalled.empty()) {
        event.parameters.emplace_back("function_called", functionCalled);
    }
    platform::AnalyticsSink::Get().LogEvent(event);
}

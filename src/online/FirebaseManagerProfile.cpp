/*
 * Reads the cached user profile and writes single fields of it back to the backend. The getters
 * look only at the cache and fall back to a default. The Update methods go through
 * UpdateProfileField, which commits the player's own record together with the copies held by
 * friends, and changes the cache through SetUserProfile only after the commit succeeded.
 */
#include "online/FirebaseManager.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

namespace {

// The stored value's text form as true or false, in any letter case; none for anything else.
std::optional<bool> ReadBool(const engine::JsonValue& value)
{
    // A real boolean is taken as it is; other values are judged by their text, so "TRUE" gives
    // true while "1" gives none and leaves the choice to the caller's default.
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    std::string text = engine::JsonValueAsText(value);
    for (char& c : text) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    if (text == "true") {
        return true;
    }
    if (text == "false") {
        return false;
    }
    return std::nullopt;
}

// Returns a pointer into the dictionary, so it is good only while that dictionary lives and is
// unchanged. Null covers a missing dictionary, a value that is no object and an absent key alike.
const engine::JsonValue* Member(const engine::JsonValue* dict, const std::string& key)
{
    if (!dict || !dict->is_object()) {
        return nullptr;
    }
    auto it = dict->find(key);
    return it == dict->end() ? nullptr : &*it;
}

} // namespace

std::string FirebaseManager::GetDictProperty(const engine::JsonValue* dict, const std::string& key,
                                             const std::string& defaultValue)
{
    const engine::JsonValue* value = Member(dict, key);
    return value ? engine::JsonValueAsText(*value) : defaultValue;
}

// Needed for string literals: without this overload a literal default would convert to bool rather
// than to std::string, and the boolean version would be called.
std::string FirebaseManager::GetDictProperty(const engine::JsonValue* dict, const std::string& key,
                                             const char* defaultValue)
{
    return GetDictProperty(dict, key, std::string(defaultValue ? defaultValue : ""));
}

// The default stands in both for an absent key and for a value that does not read as true or
// false.
bool FirebaseManager::GetDictProperty(const engine::JsonValue* dict, const std::string& key,
                                      bool defaultValue)
{
    const engine::JsonValue* value = Member(dict, key);
    return value ? ReadBool(*value).value_or(defaultValue) : defaultValue;
}

std::string FirebaseManager::GetUserProperty(const std::string& key, const std::string& defaultValue) const
{
    return GetDictProperty(&*UserProfile, key, defaultValue);
}

std::string FirebaseManager::GetUserProperty(const std::string& key, const char* defaultValue) const
{
    return GetDictProperty(&*UserProfile, key, defaultValue);
}

bool FirebaseManager::GetUserProperty(const std::string& key, bool defaultValue) const
{
    return GetDictProperty(&*UserProfile, key, defaultValue);
}

void FirebaseManager::SetUserProfile(const std::string& key, const engine::JsonValue& value)
{
    // Indexing by key works only on an object or null, so any other kind of value is replaced by
    // an empty object first.
    if (!UserProfile->is_object()) {
        UserProfile = engine::JsonValue::object();
    }
    (*UserProfile)[key] = value;
    OnUserProfileUpdated.RaiseGuarded("A profile listener");
}

// The callback after runs on every path: at once when there is no backend or player, and otherwise
// when the commit answers, whether it failed or not. It therefore signals completion, not success.
void FirebaseManager::UpdateProfileField(const std::string& field, const engine::JsonValue& value,
                                         const std::string& successLog, std::function<void()> after)
{
    if (!firestoreRef || !userRef) {
        if (after) {
            after();
        }
        return;
    }
    const std::string uid = *userRef;
    platform::BackendBatch batch;
    batch.Merge({"users", uid}, engine::JsonValue{{field, value}});
    if (CurrFriendSnapshot && CurrFriendSnapshot->exists) {
        // Only friends who still list the player get the field; one who removed the player meanwhile
        // keeps no stray entry.
        for (const auto& entry : CurrFriendSnapshot->fields->items()) {
            // The key becomes part of a document path, so an entry that is no valid user id is
            // passed over.
            if (!platform::LocalBackend::IsValidUid(entry.key())) {
                continue;
            }
            batch.MergeExisting({"users", entry.key(), "data", "friends"},
                                engine::JsonValue{{uid, engine::JsonValue{{field, value}}}});
        }
    }
    engine::Handle<FirebaseManager> self(this);
    firestoreRef->Commit(batch, [self, field, value, successLog, after](const std::string& error) {
        FirebaseManager* bridge = self.Get();
        if (!error.empty()) {
            FirestoreError(error);
        } else if (bridge) {
            bridge->SetUserProfile(field, value);
            engine::Log::Info(successLog);
        }
        if (after) {
            after();
        }
    });
}

void FirebaseManager::UpdateDisplayName(const std::string& value)
{
    if (!firestoreInitialized || value.empty()) {
        return;
    }
    std::string cached = GetUserProperty("Display Name", "");
    if (!cached.empty() && cached == value) {
        return;
    }
    UpdateProfileField("Display Name", value, "Update Display Name Success!", nullptr);
}

// Unlike the display name, the value is not compared with the cache, so each call writes.
void FirebaseManager::UpdateCanReceive(bool value)
{
    if (!firestoreInitialized) {
        return;
    }
    UpdateProfileField("Can Receive", value, "Update Can Receive Success!", nullptr);
}

// Ends with fcmChecked set whether the token was unchanged, written or failed to be written, since
// UpdateDynamicLink holds back invites until then. When a write is started, the flag waits for its
// answer.
void FirebaseManager::UpdateUserFCMToken()
{
    std::string cached = GetUserProperty("FCM Token", "");
    if (!firestoreInitialized || CurrentFCMToken.empty() || (!cached.empty() && cached == CurrentFCMToken)) {
        fcmChecked = true;
        return;
    }
    engine::Handle<FirebaseManager> self(this);
    UpdateProfileField("FCM Token", CurrentFCMToken, "Update User FCM Token Success!", [self] {
        if (FirebaseManager* bridge = self.Get()) {
            bridge->fcmChecked = true;
        }
    });
}

/*
 * Keeps a player's friend list and activity feed in two backend documents, each a map keyed by
 * friend uid or entry id. Listeners copy each snapshot into the bridge and raise an event; the
 * check for a full own list and the feed trim read those copies, so they know no more than the
 * latest snapshot. Friend changes and airstrike entries concern several players and are merged in
 * one batch. Backend answers come later, so callbacks that need the bridge find it again through a
 * handle, and the sign-in state is tested again after a wait.
 */
#include "online/FirebaseManager.h"

#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "core/AnalyticsAdjust.h"
#include "engine/base/Log.h"
#include "engine/base/LogQuote.h"
#include "engine/base/Random.h"
#include "platform/BackendFields.h"
#include "presentation/Localizer.h"

namespace {

// The document's field names are the friends' uids, so one friend is added or removed by merging a
// single field.
platform::BackendPath FriendsPath(const std::string& uid)
{
    return {"users", uid, "data", "friends"};
}

platform::BackendPath FeedPath(const std::string& uid)
{
    return {"users", uid, "data", "notifications"};
}

// A stamp's place in time for the trim; an entry without one sorts before every other.
std::pair<std::int64_t, std::int64_t> StampOf(const engine::JsonValue& entry)
{
    // Pairs compare seconds first and nanos second, so this value sorts before any real stamp and
    // unstamped entries are the first to be trimmed.
    constexpr std::pair<std::int64_t, std::int64_t> earliest{INT64_MIN, INT64_MIN};
    if (!entry.is_object()) {
        return earliest;
    }
    auto stamp = entry.find("Timestamp");
    if (stamp == entry.end() || !platform::BackendFields::IsTimestamp(*stamp)) {
        return earliest;
    }
    // Reading a missing member of a const JSON value is undefined, so the shape test above has to
    // come first.
    const engine::JsonValue& time = (*stamp)["$timestamp"];
    return {time["seconds"].get<std::int64_t>(), time["nanos"].get<std::int64_t>()};
}

} // namespace

// Returns 0, the number for no registration, when there is no backend or user. The callback holds
// a handle instead of this, so a snapshot that arrives after the bridge is gone is dropped.
int FirebaseManager::ListenOwn(const platform::BackendPath& path,
                               std::function<void(FirebaseManager&, const platform::BackendDocument&)> take)
{
    if (!firestoreRef || !userRef) {
        return 0;
    }
    engine::Handle<FirebaseManager> self(this);
    return firestoreRef->Listen(path, [self, take](const platform::BackendDocument& snapshot) {
        if (FirebaseManager* bridge = self.Get()) {
            take(*bridge, snapshot);
        }
    });
}

void FirebaseManager::SetFriendListener()
{
    if (!userRef) {
        return;
    }
    // The registration number is replaced here, so an earlier listener must be stopped first or
    // its number is lost.
    friendListener =
        ListenOwn(FriendsPath(*userRef), [](FirebaseManager& bridge, const platform::BackendDocument& s) {
            // Stored before the event is raised, so that handlers reading CurrFriendSnapshot see
            // the new list.
            bridge.CurrFriendSnapshot = s;
            bridge.OnFriendsUpdate.RaiseGuarded("A friend-list listener");
        });
}

void FirebaseManager::SetNotificationListener()
{
    if (!userRef) {
        return;
    }
    notificationListener =
        ListenOwn(FeedPath(*userRef), [](FirebaseManager& bridge, const platform::BackendDocument& s) {
            bridge.CurrNotificationSnapshot = s;
            bridge.OnNotificationsUpdate.RaiseGuarded("A feed listener");
        });
}

void FirebaseManager::RefuseFriend(const std::string& textKey, const std::string& eventName)
{
    if (notificationLayer.showRefusal) {
        notificationLayer.showRefusal(Localizer::GetLocalizedString(textKey));
    } else {
        engine::Log::Warning("No in-app notification layer: the refusal " + engine::LogQuote(textKey) +
                             " is not shown");
    }
    // Logged whether or not the popup could be shown.
    AnalyticsAdjust::LogEvent(eventName);
}

// The checks run from cheap to costly: own link, own list, id format, and only then a read of the
// inviter's list. The callback of that read continues in AddFriendAfterChecks.
void FirebaseManager::AddFirestoreFriend(const DynamicLinkMsgData& data)
{
    AnalyticsAdjust::LogEvent("airstrike_attempt_add_friend");
    if (!firestoreRef || !userRef) {
        return;
    }
    const std::string inviter = data.FriendID;
    if (inviter == *userRef) {
        RefuseFriend("airstrike-not-yourself", "airstrike_not_yourself");
        return;
    }
    // Until the first snapshot has arrived the own list counts as not full. With 49 friends the
    // invite goes on; with 50 it is refused, even when the inviter is already one of them.
    if (CurrFriendSnapshot && CurrFriendSnapshot->exists &&
        CurrFriendSnapshot->fields->size() >= static_cast<std::size_t>(MaxFriends)) {
        RefuseFriend("airstrike-max-friends", "airstrike_max_friends");
        return;
    }
    // The id becomes part of a document path and a field name below, so its form is checked before
    // either use.
    if (!platform::LocalBackend::IsValidUid(inviter)) {
        FirestoreError("invalid inviter id");
        return;
    }
    engine::Handle<FirebaseManager> self(this);
    firestoreRef->GetDocument(
        FriendsPath(inviter),
        [self, inviter](const std::optional<platform::BackendDocument>& list, const std::string& error) {
            FirebaseManager* bridge = self.Get();
            // No value means the read failed, which is logged even when the bridge is gone. A
            // document that does not exist is a valid answer: the inviter has no friends yet and
            // passes the size check.
            if (!list) {
                FirestoreError(error);
                return;
            }
            if (!bridge) {
                return;
            }
            if (list->exists && list->fields->size() >= static_cast<std::size_t>(MaxFriends)) {
                RefuseFriend("airstrike-max-friends-other", "airstrike_max_friends_other");
                return;
            }
            bridge->AddFriendAfterChecks(inviter);
        });
}

// Reads the inviter's profile, then writes each player's entry into the other's list. An entry is
// a copy of name, switch and push token, which is why later profile changes must also be written
// to the friends' copies.
void FirebaseManager::AddFriendAfterChecks(const std::string& inviter)
{
    if (!firestoreRef || !userRef) {
        return;
    }
    engine::Handle<FirebaseManager> self(this);
    // Copied now, so that both halves of the batch name the same player even if the sign-in
    // changes during the read.
    const std::string uid = *userRef;
    firestoreRef->GetDocument({"users", inviter}, [self, inviter, uid](
                                                      const std::optional<platform::BackendDocument>& profile,
                                                      const std::string& error) {
        FirebaseManager* bridge = self.Get();
        if (!profile) {
            FirestoreError(error);
            return;
        }
        if (!bridge || !firestoreRef) {
            return;
        }
        if (!profile->exists) {
            // Every player writes a profile at the first sign-in, so a link whose uid has none was made up
            // or mistyped: befriending it would leave a friend that never answers. The link came from
            // outside, so this is a warning, not a fault of the game.
            engine::Log::Info("Firestore Error: no player has the id " + inviter);
            engine::Log::Warning("An invite link names no player (" + inviter + "); no friend was added");
            return;
        }
        const engine::JsonValue* theirs = &*profile->fields;
        engine::JsonValue inviterEntry{
            {"Display Name", GetDictProperty(theirs, "Display Name", "WobzelUser")},
            {"Can Receive", GetDictProperty(theirs, "Can Receive", false)}};
        const engine::JsonValue* token =
            theirs && theirs->contains("FCM Token") ? &(*theirs)["FCM Token"] : nullptr;
        // The field is written in every case, as null when the profile has no text token.
        inviterEntry["FCM Token"] = token && token->is_string() ? *token : engine::JsonValue();
        engine::JsonValue ownEntry{{"Display Name", bridge->GetUserProperty("Display Name", "WobzelUser")},
                                   {"Can Receive", bridge->GetUserProperty("Can Receive", false)},
                                   {"FCM Token", bridge->CurrentFCMToken}};
        platform::BackendBatch batch;
        // A merge keeps the other friends, and adding the same friend again writes to the same key
        // instead of making a second entry.
        batch.Merge(FriendsPath(uid), engine::JsonValue{{inviter, inviterEntry}});
        batch.Merge(FriendsPath(inviter), engine::JsonValue{{uid, ownEntry}});
        firestoreRef->Commit(batch, [](const std::string& commitError) {
            if (!commitError.empty()) {
                FirestoreError(commitError);
                return;
            }
            engine::Log::Info("Add Friend Success!");
            AnalyticsAdjust::LogEvent("airstrike_friend_added");
        });
    });
}

// Does not look whether the friendship exists. The cached snapshot is left alone; the listener
// brings the shortened list.
void FirebaseManager::RemoveFirestoreFriend(const std::string& friendId)
{
    if (!firestoreRef || !userRef) {
        return;
    }
    if (!platform::LocalBackend::IsValidUid(friendId)) {
        FirestoreError("invalid friend id");
        return;
    }
    platform::BackendBatch batch;
    batch.Merge(FriendsPath(*userRef),
                engine::JsonValue{{friendId, platform::BackendFields::DeleteMarker()}});
    batch.Merge(FriendsPath(friendId),
                engine::JsonValue{{*userRef, platform::BackendFields::DeleteMarker()}});
    firestoreRef->Commit(batch, [](const std::string& error) {
        if (!error.empty()) {
            FirestoreError(error);
            return;
        }
        engine::Log::Info("Remove Friend Success!");
    });
}

std::string FirebaseManager::GenerateRandomID(int charAmount) const
{
    std::string id;
    if (charAmount <= 0 || randomizerGlyphs.empty()) {
        return id;
    }
    id.reserve(static_cast<std::size_t>(charAmount));
    // Feed entries are keyed by these ids, so they must differ between starts: the game's random source
    // repeats its draws under a fixed seed (and an entry with a taken id would replace an older one), so
    // the ids come from the system's source, a byte at a time, uniform by rejection.
    const std::uint64_t glyphs = randomizerGlyphs.size();
    // One byte can select at most 256 glyphs, so a larger set spends a whole draw on each glyph.
    if (glyphs > 256) {
        for (int i = 0; i < charAmount; ++i) {
            id += randomizerGlyphs[static_cast<std::size_t>(engine::OsRandomBits() % glyphs)];
        }
        return id;
    }
    // The largest multiple of the glyph count that fits in 256. With 62 glyphs, 256 % 62 is 8 and
    // the limit 248: bytes 248 to 255 are thrown away and each glyph is hit by exactly 4 byte
    // values. Without the limit the first 8 glyphs would have 5 and come up more often. Byte 65
    // gives index 3, a "d".
    const std::uint64_t limit = 256 - 256 % glyphs;
    while (id.size() < static_cast<std::size_t>(charAmount)) {
        std::uint64_t bits = engine::OsRandomBits();
        // Each draw yields up to 8 glyphs, fewer when bytes are rejected; the outer loop draws
        // again until the id is full, so 28 glyphs take at least 4 draws.
        for (int i = 0; i < 8 && id.size() < static_cast<std::size_t>(charAmount); ++i, bits >>= 8) {
            const std::uint64_t byte = bits & 0xFFu;
            if (byte < limit) {
                id += randomizerGlyphs[static_cast<std::size_t>(byte % glyphs)];
            }
        }
    }
    return id;
}

void FirebaseManager::AddFirestoreNotification(const std::vector<FriendNotificationData>& friends)
{
    if (friends.empty()) {
        return;
    }
    // The wait runs as a routine on the bridge's object; a result of 0 means it was not started,
    // and then no entry is written.
    if (!gameObject() || StartRoutine(WriteNotifications(friends)) == 0) {
        engine::Log::Error("The backend bridge cannot wait for the server time");
    }
}

// The list is taken by value because the routine is still running after the caller's vector may be
// gone.
engine::Routine FirebaseManager::WriteNotifications(std::vector<FriendNotificationData> friends)
{
    ServerTimeRequest ask = GetServerTime();
    co_await ask;
    if (ask.Failed()) {
        engine::Log::Info("Server time: " + engine::LogQuote(ask.Error()));
    }
    // A result of 0 counts as no answer, so no entry is ever stamped with the start of 1970.
    if (ask.Failed() || ask.Result() == 0) {
        // Without a time server (a setting left out, said once at start) or its answer the strike went out
        // all the same; only the two strike-log entries are not written. No fault of the program.
        engine::Log::Info("Firestore Error: Get Server Time Failed.");
        engine::Log::Warning("Airstrike: no server time; the strike is not added to the strike logs");
        co_return;
    }
    // Tested after the wait, since the player can sign out while the time server is being asked.
    if (!firestoreRef || !userRef) {
        co_return;
    }
    std::int64_t milliseconds = ask.Result();
    // Splits milliseconds into seconds and nanos: 1700000000123 becomes 1700000000 and 123000000.
    // The remainder is at most 999, so the nanos stay below one billion and fit 32 bits.
    engine::JsonValue stamp = platform::BackendFields::Timestamp(
        milliseconds / 1000, static_cast<std::int32_t>((milliseconds % 1000) * 1000000));
    // The sender gets a single entry per send, whatever the number of targets; two or more are
    // shown as "Everyone".
    engine::JsonValue sent{{"Display Name", friends.size() == 1 ? friends.front().DisplayName : "Everyone"},
                           {"Timestamp", stamp},
                           {"Type", "sent"}};
    engine::JsonValue received{{"Display Name", GetUserProperty("Display Name", "WobzelUser")},
                               {"Timestamp", stamp},
                               {"Type", "received"}};
    std::string sentId = GenerateRandomID(28);
    // One id can serve all targets because each has a feed document of their own; a target listed
    // twice still ends up with one entry.
    std::string receivedId = GenerateRandomID(28);
    platform::BackendBatch batch;
    batch.Merge(FeedPath(*userRef), engine::JsonValue{{sentId, sent}});
    for (const FriendNotificationData& target : friends) {
        batch.Merge(FeedPath(target.UserID), engine::JsonValue{{receivedId, received}});
    }
    firestoreRef->Commit(batch, [](const std::string& error) {
        if (!error.empty()) {
            FirestoreError(error);
            return;
        }
        engine::Log::Info("Add Notification Success!");
    });
}

engine::JsonValue FirebaseManager::NotificationsToRemove(const engine::JsonValue& entries)
{
    engine::JsonValue removals = engine::JsonValue::object();
    std::size_t count = entries.is_object() ? entries.size() : 0;
    if (count < static_cast<std::size_t>(MaxStoredNotifications)) {
        return removals;
    }
    std::vector<std::pair<std::pair<std::int64_t, std::int64_t>, std::string>> order;
    order.reserve(count);
    for (const auto& entry : entries.items()) {
        order.emplace_back(StampOf(entry.value()), entry.key());
    }
    // Only the stamps are compared, and the stable sort then leaves entries with equal stamps in
    // their listed order.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // With 30 entries the oldest 15 are marked, with 40 the oldest 25, with 29 none. The early
    // return guarantees a count of at least 30, so the unsigned subtraction cannot wrap.
    for (std::size_t i = 0; i < count - static_cast<std::size_t>(MaxDisplayedNotifications); ++i) {
        removals[order[i].second] = platform::BackendFields::DeleteMarker();
    }
    return removals;
}

// Works from the cached feed, so it does nothing before the first snapshot.
void FirebaseManager::CheckRemoveNotifications()
{
    if (!CurrNotificationSnapshot || !CurrNotificationSnapshot->exists) {
        return;
    }
    engine::JsonValue removals = NotificationsToRemove(*CurrNotificationSnapshot->fields);
    if (!removals.empty()) {
        RemoveFirestoreNotifications(removals);
    }
}

void FirebaseManager::RemoveFirestoreNotifications(const engine::JsonValue& removals)
{
    if (!firestoreRef || !userRef) {
        return;
    }
    // The true asks for a merge: only the marked entries go. Replacing the document would lose the
    // entries that are to stay.
    firestoreRef->SetDocument(FeedPath(*userRef), removals, true, [](const std::string& error) {
        if (!error.empty()) {
            FirestoreError(error);
            return;
        }
        engine::Log::Info("Remove Notifications Success!");
    });
}

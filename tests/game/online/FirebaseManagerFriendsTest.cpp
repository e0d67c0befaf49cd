/*
 * Plays the friend and notification flows between several players on one shared store, and checks
 * both sides' documents, the analytics events, the log and the popups. MakePlayer also makes its
 * player the running one, so the acting player "a" is made last, and anything needed from another
 * player's bridge is read before that. Tests that write rows directly with Shell start a new run
 * afterwards, so that the bridge reads them in its start chain. The feed tests cover sending, ids,
 * a missing server time and the trim to fifteen entries.
 */
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "OnlineFixture.h"
#include "engine/base/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/airstrike/AirstrikeNotifications.h"
#include "platform/AnalyticsSink.h"
#include "platform/BackendFields.h"
#include "presentation/Localizer.h"
#include "support/FakePushMessaging.h"

namespace tz {
namespace {

// Both constants are the same instant, once as the time server's header text and once in epoch
// seconds. Changing one without the other breaks the stamp comparison.
constexpr const char* serverDate = "Tue, 29 Dec 2026 05:00:00 GMT";
constexpr std::int64_t serverSeconds = 1798520400;

// The events of the invite flow, in no required order here. The tests compare the names that
// EventNames returns for this list, so events of the start chain do not disturb them.
const std::vector<std::string> friendEvents{"airstrike_attempt_add_friend", "airstrike_not_yourself",
                                            "airstrike_max_friends", "airstrike_max_friends_other",
                                            "airstrike_friend_added"};

class FriendsTest : public OnlineFixture {
protected:
    // A friend-list document of `count` made-up friends.
    static std::string FullList(int count)
    {
        engine::JsonValue list = engine::JsonValue::object();
        for (int i = 0; i < count; ++i) {
            list["friend" + std::to_string(i)] = {{"Display Name", "F"}, {"Can Receive", false}};
        }
        return engine::DumpJson(list);
    }

    // Replaces the whole document behind the bridge's back; start a new run afterwards if the
    // bridge is to work from the new list.
    void SetFriends(const std::string& uid, int count)
    {
        Shell("INSERT OR REPLACE INTO documents VALUES('users/" + uid + "/data/friends', '" +
              FullList(count) + "')");
    }

    // A missing document and an empty one both read as an empty object. Tests that must prove
    // nothing was written ask Document directly instead.
    engine::JsonValue Friends(const std::string& uid)
    {
        return Document("users/" + uid + "/data/friends").value_or(engine::JsonValue::object());
    }

    engine::JsonValue Feed(const std::string& uid)
    {
        return Document("users/" + uid + "/data/notifications").value_or(engine::JsonValue::object());
    }
};

TEST_F(FriendsTest, AddingFillsBothListsAndRemovingEmptiesBoth)
{
    const std::string b = MakePlayer("b");
    const std::string bToken = push->DeviceToken();
    // Taken while "b" is still the running player; after the next MakePlayer, Bridge() answers for
    // "a".
    const std::string bName = Bridge().GetUserProperty("Display Name", "");
    const std::string a = MakePlayer("a");
    const std::string aToken = push->DeviceToken();
    int updates = 0;
    Bridge().OnFriendsUpdate.Add([&updates] { ++updates; });
    Bridge().AddFirestoreFriend({b});
    ASSERT_TRUE(driver->RunUntil([this] { return log.Contains("Add Friend Success!"); }, 1.0));
    driver->Step(2);
    EXPECT_EQ(
        Friends(a),
        (engine::JsonValue{{b, {{"Display Name", bName}, {"Can Receive", false}, {"FCM Token", bToken}}}}));
    EXPECT_EQ(Friends(b), (engine::JsonValue{{a,
                                              {{"Display Name", Bridge().GetUserProperty("Display Name", "")},
                                               {"Can Receive", false},
                                               {"FCM Token", aToken}}}}));
    EXPECT_EQ(EventNames(friendEvents),
              (std::vector<std::string>{"airstrike_attempt_add_friend", "airstrike_friend_added"}));
    // The bridge's own change came back through its listener.
    EXPECT_GE(updates, 1);
    ASSERT_TRUE(Bridge().CurrFriendSnapshot);
    EXPECT_TRUE(Bridge().CurrFriendSnapshot->fields->contains(b));

    Bridge().RemoveFirestoreFriend(b);
    ASSERT_TRUE(driver->RunUntil([this] { return log.Contains("Remove Friend Success!"); }, 1.0));
    // The helper cannot tell an emptied document from a removed one, so this only demands that no
    // friend is left on either side.
    EXPECT_EQ(Friends(a), engine::JsonValue::object());
    EXPECT_EQ(Friends(b), engine::JsonValue::object());
}

TEST_F(FriendsTest, AnInviterWithAnEmptyProfileIsWrittenWithTheDefaults)
{
    const std::string a = MakePlayer("a");
    const std::string quiet = "EmptyProfile0123456789abcdef";
    // The profile exists but has no fields, which makes this inviter a player. That is the
    // difference from the unknown id in the next test, which is refused: here the missing name and
    // token are filled with defaults.
    Shell("INSERT INTO documents VALUES('users/" + quiet + "', '{}')");
    Bridge().AddFirestoreFriend({quiet});
    ASSERT_TRUE(driver->RunUntil([this] { return log.Contains("Add Friend Success!"); }, 1.0));
    EXPECT_EQ(
        Friends(a)[quiet],
        (engine::JsonValue{{"Display Name", "WobzelUser"}, {"Can Receive", false}, {"FCM Token", nullptr}}));
    EXPECT_TRUE(Friends(quiet).contains(a));
}

// A link can carry any uid: one that no player has must leave no friend behind on either side.
TEST_F(FriendsTest, AnInviterWhoIsNoPlayerIsRefusedAndNothingIsWritten)
{
    const std::string a = MakePlayer("a");
    const std::string stranger(128, 'a');
    // Events from creating the player are dropped, so that only those of the invite are compared.
    analytics->ClearEvents();
    Bridge().AddFirestoreFriend({stranger});
    ASSERT_TRUE(driver->RunUntil([this] { return log.Contains("Firestore Error: "); }, 1.0));
    // A few more frames give a late write the chance to show itself before the documents are
    // checked.
    driver->Step(3);
    EXPECT_TRUE(log.Contains("Firestore Error: no player has the id " + stranger));
    // A link from outside is no fault of the game.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    EXPECT_FALSE(log.Contains("Add Friend Success!"));
    EXPECT_EQ(EventNames(friendEvents), (std::vector<std::string>{"airstrike_attempt_add_friend"}));
    EXPECT_FALSE(Document("users/" + a + "/data/friends"));
    EXPECT_FALSE(Document("users/" + stranger + "/data/friends"));
}

// One refused or admitted invite.
struct InviteCase {
    std::string name;
    // Invite oneself instead of b.
    bool self;
    int ownFriends;
    int inviterFriends;
    // The refusal's text key and event; empty when admitted.
    std::string textKey;
    std::string event;
};

// The limit is 50 and is tested on both sides of it: a list of 50 refuses, while one of 49 admits
// the friend and ends at 50. An invite to oneself is refused with both lists empty, so the limit
// cannot be the cause there.
TEST_F(FriendsTest, RefusalsShowTheirPopupLogTheirEventAndWriteNothing)
{
    const std::vector<InviteCase> cases{
        {"OwnLink", true, 0, 0, "airstrike-not-yourself", "airstrike_not_yourself"},
        {"OwnListAt50", false, 50, 0, "airstrike-max-friends", "airstrike_max_friends"},
        {"OwnListAt49", false, 49, 0, "", ""},
        {"InvitersListAt50", false, 0, 50, "airstrike-max-friends-other", "airstrike_max_friends_other"},
    };
    const std::string b = MakePlayer("b");
    const std::string a = MakePlayer("a");
    for (const InviteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists are replaced in each turn, because the admitted case adds a friend to both of
        // them. This comes before NewRun so that the new bridge starts from these lists.
        SetFriends(a, c.ownFriends);
        SetFriends(b, c.inviterFriends);
        FakeBackend& backend = NewRun("a");
        ASSERT_TRUE(StartUntilReady());
        analytics->ClearEvents();
        log.Clear();
        bool accepted = false;
        // This handler stands for one left over from an earlier popup. If the refusal kept it,
        // accepting the message would also run the old action.
        Layer().OnPopupAccept.Add([&accepted] { accepted = true; });
        // Counted before the invite, so that commits from the start chain do not matter.
        int commits = backend.Count("commit");
        Bridge().AddFirestoreFriend({c.self ? a : b});
        driver->Step(5);
        if (c.textKey.empty()) {
            EXPECT_EQ(backend.Count("commit") - commits, 1);
            EXPECT_EQ(Friends(a).size(), 50u);
            EXPECT_TRUE(log.Contains("Add Friend Success!"));
            continue;
        }
        EXPECT_EQ(backend.Count("commit"), commits);
        EXPECT_EQ(EventNames(friendEvents),
                  (std::vector<std::string>{"airstrike_attempt_add_friend", c.event}));
        EXPECT_EQ(Layer().popupText->text(), Localizer::GetLocalizedString(c.textKey));
        EXPECT_TRUE(Layer().popupAcceptBtn->gameObject()->activeSelf());
        EXPECT_FALSE(Layer().popupDenyBtn->gameObject()->activeSelf());
        // The earlier accept handlers were cleared before the popup came up.
        Layer().HandleAcceptClick();
        EXPECT_FALSE(accepted);
        EXPECT_FALSE(log.Contains("Add Friend Success!"));
    }
}

TEST_F(FriendsTest, OneSendWritesASentAndAReceivedEntryWithOneStamp)
{
    UseTimeServer(serverDate);
    const std::string b = MakePlayer("b");
    const std::string c = MakePlayer("c");
    const std::string a = MakePlayer("a");
    const std::string aName = Bridge().GetUserProperty("Display Name", "");
    // Built from the time server's instant, so a stamp taken from the device clock would not match
    // in either feed.
    const engine::JsonValue stamp = platform::BackendFields::Timestamp(serverSeconds);

    Bridge().AddFirestoreNotification({{"Bee", b}});
    ASSERT_TRUE(driver->RunUntil([this] { return log.Count("Add Notification Success!") == 1; }, 1.0));
    engine::JsonValue sent = Feed(a);
    ASSERT_EQ(sent.size(), 1u);
    // The key is the entry's random id, with the same length of 28 as in the id test below. Sender
    // and receiver get different ids for the same send.
    EXPECT_EQ(sent.begin().key().size(), 28u);
    EXPECT_EQ(sent.begin().value(),
              (engine::JsonValue{{"Display Name", "Bee"}, {"Timestamp", stamp}, {"Type", "sent"}}));
    engine::JsonValue received = Feed(b);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_NE(received.begin().key(), sent.begin().key());
    EXPECT_EQ(received.begin().value(),
              (engine::JsonValue{{"Display Name", aName}, {"Timestamp", stamp}, {"Type", "received"}}));

    Bridge().AddFirestoreNotification({{"Bee", b}, {"Cee", c}});
    ASSERT_TRUE(driver->RunUntil([this] { return log.Count("Add Notification Success!") == 2; }, 1.0));
    // Two receivers still add just one entry to the sender's feed, under the name "Everyone". Both
    // receivers share one id: it is b's second entry and c's first.
    EXPECT_EQ(Feed(a).size(), 2u);
    EXPECT_EQ(Feed(a).back()["Display Name"], "Everyone");
    ASSERT_EQ(Feed(b).size(), 2u);
    ASSERT_EQ(Feed(c).size(), 1u);
    // Each Feed call returns a temporary, and the iterators into it hold only until the end of
    // this statement.
    EXPECT_EQ(Feed(c).begin().key(), (++Feed(b).begin()).key());
}

// Feed entries are keyed by these ids: under one fixed seed (every headless start) they still differ, so a
// later strike never lands on an earlier entry (which the store refuses in another player's feed).
TEST_F(FriendsTest, FeedIdsDifferUnderOneSeedAndUseOnlyTheGlyphs)
{
    std::set<std::string> ids;
    for (int start = 0; start < 20; ++start) {
        // The engine's generator is put back to the same state in each turn. Ids drawn from it
        // alone would all be equal, and the set would end with one entry instead of 20.
        engine::Random::Source().Seed(1);
        const std::string id = Bridge().GenerateRandomID(28);
        ASSERT_EQ(id.size(), 28u);
        EXPECT_EQ(id.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"),
                  std::string::npos);
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 20u);
    EXPECT_TRUE(Bridge().GenerateRandomID(0).empty());
}

TEST_F(FriendsTest, WithoutAServerTimeNothingIsWritten)
{
    UseTimeServer(std::nullopt);
    const std::string b = MakePlayer("b");
    const std::string a = MakePlayer("a");
    Bridge().AddFirestoreNotification({{"Bee", b}});
    ASSERT_TRUE(driver->RunUntil([this] { return log.Contains("Firestore Error: "); }, 1.0));
    EXPECT_TRUE(log.Contains("Firestore Error: Get Server Time Failed."));
    // A time server left out of the settings is no program error.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    // The error may come before a write that was already under way, so some frames pass before
    // both feeds are checked.
    driver->Step(3);
    EXPECT_FALSE(Document("users/" + a + "/data/notifications"));
    EXPECT_FALSE(Document("users/" + b + "/data/notifications"));
}

// One trim of the player's feed.
struct TrimCase {
    std::string name;
    int entries;
    // Entries without a stamp (the lowest indexes).
    int unstamped;
    // The indexes left; all when empty.
    std::vector<int> kept;
};

// Both ends are included, and `also` is taken by value so it can be extended and returned.
// Indexes(16, 29, {14}) gives 14 and then 16 to 29, fifteen in all; the order does not matter, as
// the caller puts them in a set.
std::vector<int> Indexes(int from, int to, std::vector<int> also = {})
{
    for (int i = from; i <= to; ++i) {
        also.push_back(i);
    }
    return also;
}

// The trim starts at thirty entries and cuts down to fifteen. With 45 entries the cut falls
// between e29 and e30, whose stamp offsets are 14 and 15, so no tie is involved. With 30 it falls
// between e14 and e15, which both have offset 7, and the listing decides.
TEST_F(FriendsTest, TheTrimKeepsTheNewestFifteen)
{
    // e14 and e15 share a stamp and e15 is listed first, so e15 counts as the older one.
    const std::vector<TrimCase> cases{{"TwentyNineUntouched", 29, 0, {}},
                                      {"ThirtyLoseTheFifteenOldest", 30, 0, Indexes(16, 29, {14})},
                                      {"FortyFiveLoseThirty", 45, 0, Indexes(30, 44)},
                                      {"MissingStampsGoFirst", 30, 3, Indexes(16, 29, {14})}};
    const std::string a = MakePlayer("a");
    for (const TrimCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Stamps rise with the index in pairs (ties), listed newest first, so the snapshot order decides
        // ties.
        engine::JsonValue feed = engine::JsonValue::object();
        // The listing runs from the highest index down, against the stamps. A trim that relied on
        // the listed order instead of sorting by stamp would keep the wrong end.
        for (int i = c.entries - 1; i >= 0; --i) {
            engine::JsonValue entry{{"Display Name", "X"}, {"Type", "sent"}};
            if (i >= c.unstamped) {
                entry["Timestamp"] = platform::BackendFields::Timestamp(serverSeconds + i / 2);
            }
            feed["e" + std::to_string(i)] = entry;
        }
        Shell("INSERT OR REPLACE INTO documents VALUES('users/" + a + "/data/notifications', '" +
              engine::DumpJson(feed) + "')");
        FakeBackend& backend = NewRun("a");
        // The chain trims after the first snapshot.
        ASSERT_TRUE(StartUntilReady());
        driver->Step(3);
        engine::JsonValue left =
            Document("users/" + a + "/data/notifications").value_or(engine::JsonValue::object());
        // The success line must appear exactly when something was to be removed. The clear after
        // it keeps the line from counting in the next turn.
        EXPECT_EQ(log.Contains("Remove Notifications Success!"), !c.kept.empty());
        log.Clear();
        if (c.kept.empty()) {
            EXPECT_EQ(left.size(), static_cast<std::size_t>(c.entries));
            // Below the threshold the feed is not rewritten at all, not even with the same
            // content.
            EXPECT_EQ(backend.Count("merge"), 0);
            continue;
        }
        std::set<std::string> keys;
        for (const auto& entry : left.items()) {
            keys.insert(entry.key());
        }
        std::set<std::string> expected;
        for (int i : c.kept) {
            expected.insert("e" + std::to_string(i));
        }
        EXPECT_EQ(keys, expected);
    }
}

// All stamps are equal, so only a sort that keeps equal entries in their listed order gives a
// fixed result: t0 to t14 count as the oldest and go, and t15 becomes the first of the fifteen
// left.
TEST_F(FriendsTest, TiesAtTheCutKeepTheSnapshotOrder)
{
    const std::string a = MakePlayer("a");
    // Thirty entries of one stamp: the first fifteen listed are the oldest.
    engine::JsonValue feed = engine::JsonValue::object();
    for (int i = 0; i < 30; ++i) {
        feed["t" + std::to_string(i)] = {{"Display Name", "X"},
                                         {"Timestamp", platform::BackendFields::Timestamp(serverSeconds)},
                                         {"Type", "received"}};
    }
    Shell("INSERT OR REPLACE INTO documents VALUES('users/" + a + "/data/notifications', '" +
          engine::DumpJson(feed) + "')");
    NewRun("a");
    ASSERT_TRUE(StartUntilReady());
    driver->Step(3);
    engine::JsonValue left =
        Document("users/" + a + "/data/notifications").value_or(engine::JsonValue::object());
    ASSERT_EQ(left.size(), 15u);
    EXPECT_EQ(left.begin().key(), "t15");
}

} // namespace
} // namespace tz

/*
 * Drives the bridge's profile updates against a fake backend and checks what reaches the store,
 * the cached profile, the friends' copies and the log. A test usually makes a player, opens a run
 * over the same stored data, starts the bridge, calls an update and then steps the driver so that
 * the answers can arrive. Commits are counted on the backend that NewRun returned, so a count
 * belongs to that run. The getters' test at the end mostly needs no run, since it passes values
 * straight to static functions.
 */
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "OnlineFixture.h"
#include "platform/BackendFields.h"
#include "support/FakePushMessaging.h"

namespace tz {
namespace {

using ProfileTest = OnlineFixture;

// One row of the updates' skip table: whether the update writes a batch from a bridge in the given state.
struct SkipCase {
    std::string name;
    // Run the update on a bridge whose profile is loaded (false: before the database check).
    bool ready;
    std::function<void(FirebaseManager&)> update;
    // True expects one more commit and one OnUserProfileUpdated event, false expects neither.
    bool writes;
};

TEST_F(ProfileTest, TheUpdatesSkipOnlyWhereTheirTableSays)
{
    // A rename is compared with the cached name and a token with the stored one, but the switch is
    // not compared: setting Can Receive to the value it already has still commits.
    const std::vector<SkipCase> cases{
        {"RenameToANewName", true, [](FirebaseManager& b) { b.UpdateDisplayName("Brand New"); }, true},
        {"RenameToTheCurrentName", true,
         [](FirebaseManager& b) { b.UpdateDisplayName(b.GetUserProperty("Display Name", "")); }, false},
        {"RenameToEmpty", true, [](FirebaseManager& b) { b.UpdateDisplayName(""); }, false},
        {"RenameBeforeTheProfile", false, [](FirebaseManager& b) { b.UpdateDisplayName("Brand New"); },
         false},
        {"SwitchToItsOwnValue", true,
         [](FirebaseManager& b) { b.UpdateCanReceive(b.GetUserProperty("Can Receive", true)); }, true},
        {"SwitchBeforeTheProfile", false, [](FirebaseManager& b) { b.UpdateCanReceive(true); }, false},
        {"TokenAlreadyStored", true, [](FirebaseManager& b) { b.UpdateUserFCMToken(); }, false},
        {"TokenChanged", true,
         [](FirebaseManager& b) {
             // The update reads this field and not the messaging service, so changing it is enough
             // to make the stored token differ.
             b.CurrentFCMToken = "AnotherToken";
             b.UpdateUserFCMToken();
         },
         true},
        {"NoToken", true,
         [](FirebaseManager& b) {
             b.CurrentFCMToken.clear();
             b.UpdateUserFCMToken();
         },
         false},
    };
    MakePlayer("a");
    for (const SkipCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeBackend& backend = NewRun("a");
        if (c.ready) {
            ASSERT_TRUE(StartUntilReady());
        }
        // Taken after the start, because a start can commit on its own (a new player's token, for
        // example); only the difference belongs to the update.
        int commits = backend.Count("commit");
        int events = 0;
        Bridge().OnUserProfileUpdated.Add([&events] { ++events; });
        c.update(Bridge());
        // Leaves a few frames for a commit's answer to come back, since the event follows the
        // answer and not the call.
        driver->Step(3);
        EXPECT_EQ(backend.Count("commit") - commits, c.writes ? 1 : 0);
        EXPECT_EQ(events, c.writes ? 1 : 0);
    }
}

TEST_F(ProfileTest, TheTokenCheckEndsOnEveryWayOut)
{
    struct WayOut {
        std::string name;
        std::string token;
        std::string failure;
    };
    MakePlayer("a");
    const std::string stored = push->DeviceToken();
    // The order matters: Skipped needs the token that MakePlayer stored, Failed leaves it in
    // place, and Written replaces it, so it comes last.
    const std::vector<WayOut> ways{
        {"Skipped", stored, ""}, {"Failed", "ChangedToken1", "store busy"}, {"Written", "ChangedToken2", ""}};
    for (const WayOut& way : ways) {
        SCOPED_TRACE(way.name);
        FakeBackend& backend = NewRun("a");
        // No token this run, so the check waits for the call below.
        push->AnswerToken("");
        FirebaseManager::Init();
        ASSERT_TRUE(driver->RunUntil([this] { return push->TokenRequests() > 0; }, 3.0));
        driver->Step(2);
        FirebaseManager& bridge = Bridge();
        // If the check had already ended here, the expectation after the update would pass without
        // the update doing anything.
        ASSERT_FALSE(bridge.IsFCMChecked());
        // Set only now, so that the error meets the update below and not a write made while
        // starting. An empty text lets the commit succeed.
        backend.Fail("commit", way.failure);
        bridge.CurrentFCMToken = way.token;
        log.Clear();
        bridge.UpdateUserFCMToken();
        driver->Step(3);
        EXPECT_TRUE(bridge.IsFCMChecked());
        // The error line must appear in the Failed row and in no other, just as the success line
        // belongs to Written alone; Skipped logs neither.
        EXPECT_EQ(log.Contains("Firestore Error: store busy"), !way.failure.empty());
        EXPECT_EQ(log.Contains("Update User FCM Token Success!"), way.name == "Written");
    }
}

TEST_F(ProfileTest, AFreshStartWritesTheTokenOnceAndNeverLogsIt)
{
    NewRun("a");
    ASSERT_TRUE(StartUntilReady());
    const std::string uid = *FirebaseManager::GetCurrentUserID();
    const std::string token = push->DeviceToken();
    EXPECT_EQ(log.Count("Update User FCM Token Success!"), 1);
    std::optional<engine::JsonValue> profile = Document("users/" + uid);
    ASSERT_TRUE(profile);
    EXPECT_EQ((*profile)["FCM Token"], token);
    EXPECT_EQ(Bridge().GetUserProperty("FCM Token", ""), token);

    FakeBackend& second = NewRun("a");
    ASSERT_TRUE(StartUntilReady());
    EXPECT_EQ(push->DeviceToken(), token);
    // Covers the whole second start and not just the token: when nothing has changed, a start
    // leaves the store alone.
    EXPECT_FALSE(second.Wrote());
    // Still 1, because the log was not cleared between the runs; a second token write would make
    // it 2. The scan below therefore covers both runs as well.
    EXPECT_EQ(log.Count("Update User FCM Token Success!"), 1);
    for (const engine::LogRecord& record : log.Records()) {
        EXPECT_EQ(record.text.find(token), std::string::npos) << record.text;
    }
}

TEST_F(ProfileTest, ABatchReachesEveryFriendsCopyAndSkipsAFriendWhoLeft)
{
    const std::string b = MakePlayer("b");
    const std::string c = MakePlayer("c");
    const std::string a = MakePlayer("a");
    // a lists b and c, and both list a (b with more fields).
    Shell("INSERT OR REPLACE INTO documents VALUES('users/" + a + "/data/friends', '{\"" + b +
          "\":{\"Display Name\":\"Bee\"},\"" + c +
          "\":{\"Display Name\":\"Cee\"}}');"
          "INSERT OR REPLACE INTO documents VALUES('users/" +
          b + "/data/friends', '{\"" + a +
          "\":{\"Display Name\":\"Old\",\"Can Receive\":true,\"FCM Token\":\"tokenA\"}}');"
          "INSERT OR REPLACE INTO documents VALUES('users/" +
          c + "/data/friends', '{\"" + a + "\":{\"Display Name\":\"Old\"}}');");
    // Opened after the rows are in the store, so that the bridge loads a friends list that holds
    // both b and c.
    NewRun("a");
    ASSERT_TRUE(StartUntilReady());
    // c removes a on c's device after a's snapshot arrived and before a's rename commits.
    platform::BackendBatch removal;
    // The marker deletes only the key a inside c's map; the document itself stays, as an empty
    // object.
    removal.Merge({"users", c, "data", "friends"}, {{a, platform::BackendFields::DeleteMarker()}});
    ASSERT_EQ(WriteAs("c", removal), "");
    Bridge().UpdateDisplayName("Sir Renamed");
    driver->Step(3);
    EXPECT_TRUE(log.Contains("Update Display Name Success!"));
    EXPECT_EQ(Bridge().GetUserProperty("Display Name", ""), "Sir Renamed");
    EXPECT_EQ((*Document("users/" + a))["Display Name"], "Sir Renamed");
    engine::JsonValue copy = (*Document("users/" + b + "/data/friends"))[a];
    // Compared as a whole: the rename changes one field inside b's entry and must not replace the
    // entry, which would lose Can Receive and the token.
    EXPECT_EQ(copy, (engine::JsonValue{
                        {"Display Name", "Sir Renamed"}, {"Can Receive", true}, {"FCM Token", "tokenA"}}));
    // A rename written blindly to c would have brought back an entry for a that holds nothing but
    // the name.
    EXPECT_EQ(*Document("users/" + c + "/data/friends"), engine::JsonValue::object());
}

TEST_F(ProfileTest, AFailedBatchKeepsTheCacheAndRaisesNothing)
{
    MakePlayer("a");
    FakeBackend& backend = NewRun("a");
    ASSERT_TRUE(StartUntilReady());
    const std::string before = Bridge().GetUserProperty("Display Name", "");
    int events = 0;
    Bridge().OnUserProfileUpdated.Add([&events] { ++events; });
    // The failure stays set for both updates below, hence two error lines from one call.
    backend.Fail("commit", "deadline exceeded");
    Bridge().UpdateDisplayName("Never Stored");
    Bridge().UpdateCanReceive(true);
    driver->Step(3);
    EXPECT_EQ(log.Count("Firestore Error: deadline exceeded"), 2);
    EXPECT_EQ(Bridge().GetUserProperty("Display Name", ""), before);
    // The default is false, so a missing field passes too; what this rules out is the refused true
    // reaching the cache.
    EXPECT_FALSE(Bridge().GetUserProperty("Can Receive", false));
    EXPECT_EQ(events, 0);
}

// One read of a stored value through the text and the bool getters.
struct ReadCase {
    std::string name;
    engine::JsonValue stored;
    std::string text;
    // The two defaults together tell a value that was read from one that fell back: "yes" gives
    // true and then false, so the default came through, while "tRUe" gives true both times.
    bool asBoolDefaultTrue;
    bool asBoolDefaultFalse;
};

TEST_F(ProfileTest, TheGettersReadTextAndBooleansWithTheirDefaults)
{
    const std::vector<ReadCase> cases{
        {"Text", "Wobbly Bob", "Wobbly Bob", true, false},
        {"BoolTrue", true, "True", true, true},
        {"BoolFalse", false, "False", false, false},
        {"TextTrueAnyCase", "tRUe", "tRUe", true, true},
        {"TextFalseAnyCase", "FALSE", "FALSE", false, false},
        {"NonBooleanTextGivesTheDefault", "yes", "yes", true, false},
        {"Number", 3, "3", true, false},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::JsonValue dict{{"k", c.stored}};
        EXPECT_EQ(FirebaseManager::GetDictProperty(&dict, "k", "def"), c.text);
        EXPECT_EQ(FirebaseManager::GetDictProperty(&dict, "k", true), c.asBoolDefaultTrue);
        EXPECT_EQ(FirebaseManager::GetDictProperty(&dict, "k", false), c.asBoolDefaultFalse);
        EXPECT_EQ(FirebaseManager::GetDictProperty(&dict, "missing", "def"), "def");
    }
    // A null dictionary is a valid argument and acts like a missing key.
    EXPECT_EQ(FirebaseManager::GetDictProperty(nullptr, "k", "def"), "def");
    EXPECT_TRUE(FirebaseManager::GetDictProperty(nullptr, "k", true));
    // Before the profile is loaded.
    EXPECT_FALSE(Bridge().GetUserProperty("Can Receive", false));
    EXPECT_EQ(Bridge().GetUserProperty("Display Name", "WobzelUser"), "WobzelUser");
}

} // namespace
} // namespace tz

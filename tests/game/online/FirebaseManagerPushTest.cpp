/*
 * Checks push messaging from the device token to the collected gift: sending to a friend, taking
 * waiting rows from the push_inbox table, and turning payloads into pending stars, a hat, a sound
 * or a banner. Messages are injected into the fake service, inserted as rows before a start or,
 * for the payload table, given straight to the handler; the first two reach the bridge only when
 * the driver runs frames. The bridge holds a gift until it is cleared. The KeptGiftTest cases add
 * a cloud save on disk to show that a gift outlives a restart and is granted once. Rows must be
 * inserted after the player exists, since they are keyed by its token.
 */
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include <sqlite3.h>

#include "OnlineFixture.h"
#include "engine/ui/Text.h"
#include "meta/airstrike/AirstrikeNotifications.h"
#include "platform/AnalyticsSink.h"
#include "platform/cloud_save/CloudSaveLocal.h"
#include "presentation/Localizer.h"
#include "presentation/SoundManager.h"
#include "support/FakePushMessaging.h"

namespace tz {
namespace {

using PushTest = OnlineFixture;

// The sender is fixed, because the log checks look for it by name. The data stays a list of pairs,
// so its order is kept.
platform::PushMessage Message(std::vector<std::pair<std::string, std::string>> data, bool fromTray = false)
{
    platform::PushMessage message;
    message.from = "sender0uid";
    message.notificationOpened = fromTray;
    message.data = std::move(data);
    return message;
}

// One payload table row: the messages' data in arrival order and what is pending afterwards.
struct PayloadCase {
    std::string name;
    std::vector<engine::JsonValue> messages;
    int stars;
    std::string hat;
    // Left empty where only the pending values matter; the log is then not checked.
    std::string logLine;
};

TEST_F(PushTest, PayloadsAddStarsAndKeepTheLatestHat)
{
    // Star texts are read as numbers and cut to whole ones, so "12.9" gives 12, and results below
    // 1 are not added. Amounts from several messages add up but stop at the largest int:
    // 2147483000 twice would be 4294966000 and is held at 2147483647. A bad star value does not
    // cost the message its hat, and an empty hat does not erase one already held.
    const std::vector<PayloadCase> cases{
        {"KeyInAnyLetterCase", {{{"StarPayLoad", "7"}}}, 7, "", "Successfully added 7 stars to reward queue"},
        {"DecimalTextIsCut",
         {{{"starpayload", "12.9"}}},
         12,
         "",
         "Successfully added 12 stars to reward queue"},
        {"Zero", {{{"starpayload", "0"}}}, 0, "", "got non-positive number 0, will not add to reward queue"},
        {"Negative",
         {{{"starpayload", "-1"}}},
         0,
         "",
         "got non-positive number -1, will not add to reward queue"},
        {"NotANumberStillGrantsTheHat",
         {{{"starpayload", "lots"}, {"hatpayload", "Crown"}}},
         0,
         "Crown",
         "Error casting payload value for reward notification currency"},
        {"TwoMessagesAddUp", {{{"starpayload", "10"}}, {{"starpayload", "5"}}}, 15, "", ""},
        {"TheLaterHatWins",
         {{{"hatpayload", "Crown"}}, {{"HATPAYLOAD", "Beanie"}}},
         0,
         "Beanie",
         "Successfully added Beanie hat to rewards"},
        {"AHatThatIsNoText",
         {{{"hatpayload", 5}}},
         0,
         "",
         "Error casting payload value for reward notification hat"},
        {"AnEmptyHatKeepsTheHeldOne", {{{"hatpayload", "Crown"}}, {{"hatpayload", ""}}}, 0, "Crown", ""},
        {"AHugePayloadSaturates", {{{"starpayload", "1e12"}}}, 2147483647, "", ""},
        {"TheSumSaturates",
         {{{"starpayload", "2147483000"}}, {{"starpayload", "2147483000"}}},
         2147483647,
         "",
         ""},
        {"InfinityIsNoNumber", {{{"starpayload", "inf"}}}, 0, "", "Error casting payload value"},
    };
    for (const PayloadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Pending stars add up and a hat stays held within one bridge, so without a new bridge
        // each row would start with the gifts of the row before.
        FirebaseManager::ResetInstance();
        log.Clear();
        for (const engine::JsonValue& data : c.messages) {
            // Calls the handler directly, so the table needs neither a started run nor a message
            // passing through the fake service.
            Bridge().HandleNotification("", data, true);
        }
        EXPECT_EQ(Bridge().StarsToAward(), c.stars);
        EXPECT_EQ(Bridge().HasStarsToAward(), c.stars > 0);
        EXPECT_EQ(Bridge().HatToAward(), c.hat);
        EXPECT_EQ(Bridge().HasHatToAward(), !c.hat.empty());
        if (!c.logLine.empty()) {
            EXPECT_TRUE(log.Contains(c.logLine));
        }
    }
    // The keys under which the last payloads were found.
    Bridge().HandleNotification("", engine::JsonValue{{"StarPayload", "1"}, {"hatPayload", "Cap"}}, true);
    // Keys are matched in any letter case, but the one found is kept as the message spelled it.
    EXPECT_EQ(Bridge().chosenStarKey, "StarPayload");
    EXPECT_EQ(Bridge().chosenHatKey, "hatPayload");
    // A message without data leaves the key found earlier in place.
    Bridge().HandleNotification("", std::nullopt, true);
    EXPECT_EQ(Bridge().chosenStarKey, "StarPayload");
}

TEST_F(PushTest, AMessageInTheRunningAppPlaysItsSoundAndQueuesABanner)
{
    NewRun("a");
    ASSERT_TRUE(StartUntilReady());
    push->Inject(Message(
        {{"sound", TestClip}, {"in_game_key", "airstrike-notification-in-game"}, {"in_game_args", "Bob"}}));
    driver->Step(1);
    EXPECT_TRUE(log.Contains("Received a new message from: sender0uid"));
    EXPECT_TRUE(log.Contains("Message Opened From System Tray: False"));
    EXPECT_EQ(ClipPlays(TestClip), 1);
    EXPECT_TRUE(Layer().isShowing);
    // The argument stands in front of the localized text. The expected value goes through the same
    // lookup, so the test does not depend on the wording or the language.
    EXPECT_EQ(Layer().txt->text(), "Bob " + Localizer::GetLocalizedString("airstrike-notification-in-game"));
}

TEST_F(PushTest, AMessageOpenedFromTheTrayPlaysItsSoundWithoutABanner)
{
    NewRun("a");
    ASSERT_TRUE(StartUntilReady());
    push->Inject(Message(
        {{"sound", TestClip}, {"in_game_key", "airstrike-notification-in-game"}, {"in_game_args", "Bob"}},
        true));
    driver->Step(1);
    EXPECT_TRUE(log.Contains("Message Opened From System Tray: True"));
    EXPECT_EQ(ClipPlays(TestClip), 1);
    EXPECT_FALSE(Layer().isShowing);
    // A banner that was queued but not yet shown would slip past the check of isShowing, so the
    // queue is checked too.
    EXPECT_TRUE(Layer().notificationQueue.empty());
}

TEST_F(PushTest, AMessageWithoutDataLogsTwoLinesAndNothingElse)
{
    NewRun("a");
    ASSERT_TRUE(StartUntilReady());
    // Drops the lines of the start, since the record count below must be exact.
    log.Clear();
    platform::PushMessage bare;
    bare.from = "sender0uid";
    push->Inject(bare);
    driver->Step(1);
    ASSERT_EQ(log.Records().size(), 2u);
    EXPECT_EQ(log.Records()[0].text, "Received a new message from: sender0uid");
    EXPECT_EQ(log.Records()[1].text, "Message Opened From System Tray: False");
    // HasInstance comes first so that Layer() is reached only when a layer exists; a message
    // without data need not have made one.
    EXPECT_FALSE(AirstrikeNotifications::HasInstance() && Layer().isShowing);
}

TEST_F(PushTest, EventsFromAnotherThreadArriveOnThePumpInOrder)
{
    NewRun("a");
    ASSERT_TRUE(StartUntilReady());
    std::thread sender([this] {
        for (int i = 1; i <= 5; ++i) {
            push->Inject(Message({{"starpayload", std::to_string(i)}}));
            push->PostToken("rotated");
        }
    });
    // Once the thread has ended, all ten events are waiting and none has been pumped, so the check
    // for 0 stars does not race with the sender.
    sender.join();
    EXPECT_EQ(Bridge().StarsToAward(), 0);
    driver->Step(1);
    // One frame delivers everything that waited: 1 + 2 + 3 + 4 + 5 = 15.
    EXPECT_EQ(Bridge().StarsToAward(), 15);
    std::vector<std::string> order;
    for (const engine::LogRecord& record : log.Records()) {
        if (record.text.rfind("Successfully added", 0) == 0 || record.text == "Received Registration Token") {
            order.push_back(record.text);
        }
    }
    // Five messages and five tokens alternate, so messages have the even places: index 0 is the
    // first and index 8 the fifth.
    ASSERT_EQ(order.size(), 10u);
    EXPECT_EQ(order[0], "Successfully added 1 stars to reward queue");
    EXPECT_EQ(order[1], "Received Registration Token");
    EXPECT_EQ(order[8], "Successfully added 5 stars to reward queue");
    // A token's arrival is logged, its text is not.
    EXPECT_FALSE(log.Contains("rotated"));
}

TEST_F(PushTest, ASendReachesTheFriendsDeviceAFrameLater)
{
    const std::string b = MakePlayer("b");
    // Must be read before a is made, because push then stands for a's install.
    const std::string bToken = push->DeviceToken();
    const std::string a = MakePlayer("a");
    const std::string aName = Bridge().GetUserProperty("Display Name", "");
    // b's device, running beside a's bridge.
    FakePushMessaging bDevice((folder.Path() / "b-push.json").string());
    // Proves that this object opened b's own token file; with any other token the send below would
    // never reach it.
    ASSERT_EQ(bDevice.DeviceToken(), bToken);
    std::vector<platform::PushMessage> arrived;
    bDevice.Start(nullptr, [&arrived](const platform::PushMessage& m) { arrived.push_back(m); });
    std::vector<bool> results;
    Bridge().OnSendFCM.Add([&results](bool ok) { results.push_back(ok); });
    Bridge().SendFCM("fart-group-1", TestClip, {bToken});
    ASSERT_TRUE(driver->RunUntil([&results] { return !results.empty(); }, 1.0));
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(log.Contains("FCM Sent!"));
    // The sender already has its answer, yet b holds nothing: a device receives messages only in
    // its own Pump.
    EXPECT_TRUE(arrived.empty());
    bDevice.Pump();
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0].from, a);
    EXPECT_FALSE(arrived[0].notificationOpened);
    // The whole list is compared, so order counts and an extra key would fail. The last value is
    // the sender's display name, which the friend's banner shows.
    EXPECT_EQ(arrived[0].data, (std::vector<std::pair<std::string, std::string>>{
                                   {"sound", TestClip},
                                   {"in_game_key", "airstrike-notification-in-game"},
                                   {"in_game_args", aName}}));
    const platform::AnalyticsEvent sent = analytics->Events().back();
    // Analytics gets the group with underscores: "fart-group-1" is reported as "fart_group_1".
    EXPECT_EQ(sent, (platform::AnalyticsEvent{"airstrike_sent", {{"fart_group", "fart_group_1"}}}));
}

TEST_F(PushTest, AFriendsStrikeFromAnotherInstallArrivesAsABanner)
{
    const std::string b = MakePlayer("b");
    MakePlayer("a");
    const std::string aToken = push->DeviceToken();
    // Starts as a text that is not the expected one, so the empty string checked below proves that
    // the callback ran.
    std::string error = "pending";
    // b's install calls the backend function with a gift it is not allowed to send.
    Other("b").CallFunction(
        platform::LocalBackend::SendPushFunction,
        {{"tokens", {aToken}},
         {"sound", TestClip},
         {"in_game_key", "airstrike-notification-in-game"},
         {"in_game_args", "Bee"},
         {"starpayload", "5000"}},
        [&error](const std::optional<engine::JsonValue>&, const std::string& e) { error = e; });
    // Lets b's side work until the function has answered; a's bridge sees the message only in the
    // driver step further down.
    PumpOther("b");
    ASSERT_EQ(error, "");
    driver->Step(1);
    EXPECT_TRUE(log.Contains("Received a new message from: " + b));
    EXPECT_EQ(ClipPlays(TestClip), 1);
    EXPECT_EQ(Layer().txt->text(), "Bee " + Localizer::GetLocalizedString("airstrike-notification-in-game"));
    // The sound and the banner came through, but the 5000 stars did not: a gift sent by another
    // player's install is not granted.
    EXPECT_EQ(Bridge().StarsToAward(), 0);
}

TEST_F(PushTest, AFailedSendReportsFalseAndStillLogsTheEvent)
{
    MakePlayer("a");
    FakeBackend& backend = NewRun("a");
    ASSERT_TRUE(StartUntilReady());
    backend.Fail("call", "functions unavailable");
    std::vector<bool> results;
    Bridge().OnSendFCM.Add([&results](bool ok) { results.push_back(ok); });
    Bridge().SendFCM("big-one", TestClip, {"someToken"});
    driver->Step(2);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains("Firestore Error: functions unavailable"));
    EXPECT_FALSE(log.Contains("FCM Sent!"));
    // The event records the attempt, so it is logged even though no message went out.
    EXPECT_EQ(EventNames({"airstrike_sent"}), std::vector<std::string>{"airstrike_sent"});
}

TEST_F(PushTest, AMessageThatWaitedWhileClosedArrivesFromTheTrayAtTheNextStart)
{
    MakePlayer("a");
    const std::string token = push->DeviceToken();
    // Three rows: a gift for this device, a gift for another token, and a row for this device that
    // is not JSON. The 12 stars expected below, and not 13, show that the other token's row was
    // left out, and the unreadable row does not stop the good one.
    Shell("INSERT INTO push_inbox(token, sender, data) VALUES('" + token +
          "', 'theBackend', '{\"starpayload\":\"12.9\",\"hatpayload\":\"propeller\"}');"
          "INSERT INTO push_inbox(token, sender, data) VALUES('someoneElsesToken', 'theBackend', "
          "'{\"starpayload\":\"1\"}');"
          "INSERT INTO push_inbox(token, sender, data) VALUES('" +
          token + "', 'theBackend', 'not json');");
    log.Clear();
    NewRun("a");
    FirebaseManager::Init();
    ASSERT_TRUE(driver->RunUntil([this] { return log.Contains("hat to rewards"); }, 2.0));
    driver->Step(1);
    EXPECT_TRUE(log.Contains("Message Opened From System Tray: True"));
    EXPECT_TRUE(log.Contains("Successfully added 12 stars to reward queue"));
    EXPECT_TRUE(log.Contains("Successfully added propeller hat to rewards"));
    EXPECT_TRUE(log.Contains("Push: a message from theBackend has unreadable data"));
    EXPECT_EQ(Bridge().StarsToAward(), 12);
    EXPECT_EQ(Bridge().HatToAward(), "propeller");
}

TEST_F(PushTest, NoTokenLeavesMessagingAndTheCheckOff)
{
    MakePlayer("a");
    // Neither answer carries a token; they differ only in the error, and only the failed request
    // logs a line.
    for (const auto& [token, error] :
         std::vector<std::pair<std::string, std::string>>{{"", ""}, {"", "no service"}}) {
        SCOPED_TRACE(error.empty() ? "EmptyAnswer" : "FailedRequest");
        FakeBackend& backend = NewRun("a");
        // Has to be set before Init, because the bridge asks for the token while it starts.
        push->AnswerToken(token, error);
        FirebaseManager::Init();
        ASSERT_TRUE(driver->RunUntil([this] { return push->TokenRequests() > 0; }, 2.0));
        driver->Step(3);
        // The database side comes up without a token, but messaging, the token check and with them
        // the full initialization stay open.
        EXPECT_TRUE(Bridge().IsFirestoreInitialized());
        EXPECT_FALSE(Bridge().IsMessagingInitialized());
        EXPECT_FALSE(Bridge().IsFCMChecked());
        EXPECT_FALSE(Bridge().IsFullyInitialized());
        EXPECT_EQ(backend.Count("commit"), 0);
        EXPECT_EQ(log.Contains("Push token request failed: no service"), !error.empty());
    }
}

TEST_F(PushTest, TheTokenIsKeptPerInstallAndAnUnreadableFileGivesANewOne)
{
    const std::string file = (folder.Path() / "x-push.json").string();
    std::string first;
    {
        // This object is gone before the file is opened again, so the equal token below can only
        // have come from the file.
        FakePushMessaging device(file);
        first = device.DeviceToken();
    }
    EXPECT_EQ(first.size(), platform::PushMessaging::TokenLength);
    FakePushMessaging again(file);
    EXPECT_EQ(again.DeviceToken(), first);
    FakePushMessaging other((folder.Path() / "y-push.json").string());
    EXPECT_NE(other.DeviceToken(), first);

    // The object is never closed, so the file does not parse. The stream is a temporary: it is
    // flushed and closed at the end of this statement, before the next device reads the file.
    std::ofstream(file, std::ios::trunc) << "{\"token\": 12";
    FakePushMessaging fresh(file);
    const std::string made = fresh.DeviceToken();
    EXPECT_EQ(made.size(), platform::PushMessaging::TokenLength);
    EXPECT_NE(made, first);
    EXPECT_TRUE(log.Contains("Push: the token file"));
    for (const engine::LogRecord& record : log.Records()) {
        EXPECT_EQ(record.text.find(first), std::string::npos);
        EXPECT_EQ(record.text.find(made), std::string::npos);
    }
}

// App runs whose cloud save is kept on disk: each run opens the data folder's stores afresh, as a new
// process after a kill would, and grants stars to the counter "stars" of that save.
class KeptGiftTest : public PushTest {
protected:
    void TearDown() override
    {
        // The save goes first, while the fixture and the folder that holds its files are still
        // there.
        platform::CloudSave::Install(nullptr);
        PushTest::TearDown();
    }
    // A new app run: fresh bridge, backend, push messaging and cloud save over the same files.
    void Restart()
    {
        // Drops the old save before the new one is built. Without this line both would have the
        // files open for a moment, because make_unique runs before Install replaces the old
        // object.
        platform::CloudSave::Install(nullptr);
        platform::CloudSaveLocal::Options options;
        options.localPath = (folder.Path() / "cloud-local.db").string();
        options.cloudPath = (folder.Path() / "cloud-cloud.db").string();
        platform::CloudSave::Install(std::make_unique<platform::CloudSaveLocal>(options));
        // Needed in each run, and the 0 is only a starting amount: a balance already saved is
        // kept, as the 150 stars after a restart show.
        platform::CloudSave::Get().CreateCurrency("stars", 0, false);
        // Cleared on each restart, so that a check for a missing line speaks of the current run
        // only.
        log.Clear();
        NewRun("a");
        FirebaseManager::Init();
    }
    // Runs until the start-up has delivered what waited (the bridge is fully up a few frames later).
    void RunStart()
    {
        ASSERT_TRUE(driver->RunUntil([] { return FirebaseManager::instance().IsFullyInitialized(); }, 3.0));
        driver->Step(3);
    }
    int Stars() const { return platform::CloudSave::Get().GetCurrency("stars", -1); }
    // Grants the held stars as the gift popup does and clears them.
    void CollectStars()
    {
        // The sum must be taken before the clear, which drops the held amount. A kill between
        // these two steps is what the receipt has to cover.
        platform::CloudSave::Get().SetCurrency("stars", Stars() + Bridge().StarsToAward());
        Bridge().ClearStarsToAward();
    }
    int InboxRows()
    {
        // Stays -1 if the database cannot be opened or the query fails, so a failure is not taken
        // for an empty inbox.
        int rows = -1;
        sqlite3* db = nullptr;
        if (sqlite3_open(store.c_str(), &db) == SQLITE_OK) {
            sqlite3_exec(
                db, "SELECT count(*) FROM push_inbox",
                [](void* out, int, char** values, char**) {
                    *static_cast<int*>(out) = std::stoi(values[0]);
                    // Zero tells SQLite to go on; any other value would abort the query.
                    return 0;
                },
                &rows, nullptr);
        }
        // Called on both paths: a handle from a failed open still has to be closed, and closing a
        // null one does nothing.
        sqlite3_close(db);
        return rows;
    }
    // Puts a gift of 150 stars and a crown into this install's inbox and runs a start that takes it.
    void TakeAGift()
    {
        MakePlayer("a");
        Shell("INSERT INTO push_inbox VALUES('" + push->DeviceToken() +
              "', 'tumblezot', '{\"starpayload\": \"150\", \"hatpayload\": \"crown\"}')");
        Restart();
        ASSERT_TRUE(driver->RunUntil([this] { return log.Contains("Successfully added 150 stars"); }, 3.0));
        // The row is gone although nobody has collected the gift, so from here on only the kept
        // copy can bring it back.
        EXPECT_EQ(InboxRows(), 0);
    }
};

// The app ends (a kill, a SIGTERM, the end of the frames) after the row was taken and before the title
// handed the gift out: the next start holds it again, without a message's sound or lines, and once
// collected it never comes back.
TEST_F(KeptGiftTest, AGiftTakenFromTheInboxWaitsAcrossRunsUntilItIsCollectedOnce)
{
    TakeAGift();
    Restart();
    RunStart();
    EXPECT_EQ(Bridge().StarsToAward(), 150);
    EXPECT_EQ(Bridge().HatToAward(), "crown");
    // This line marks a gift restored from the kept copy, not one delivered as a message.
    EXPECT_TRUE(log.Contains("Push: a gift kept from an earlier run waits to be collected"));
    EXPECT_FALSE(log.Contains("Received a new message from"));

    CollectStars();
    EXPECT_EQ(Stars(), 150);
    Restart();
    RunStart();
    EXPECT_EQ(Bridge().StarsToAward(), 0) << "collected stars never come back";
    EXPECT_EQ(Bridge().HatToAward(), "crown") << "the hat is collected on its own";
    // Stars and hat are cleared separately; only after this call is nothing left to keep for the
    // next start.
    Bridge().ClearHatToAward();

    Restart();
    RunStart();
    // 150 after two more starts: the gift was added once and no start grants anything by itself.
    EXPECT_EQ(Stars(), 150);
    EXPECT_FALSE(Bridge().HasStarsToAward());
    EXPECT_FALSE(Bridge().HasHatToAward());
    EXPECT_FALSE(log.Contains("gift kept from an earlier run"));
}

// A kill after the collected stars reached the player's save but before the store emptied the gift
// (here the store is locked by another writer at that moment): the receipt saved with the stars
// finishes the collection at the next start, so the stars are granted exactly once.
TEST_F(KeptGiftTest, AKillBetweenTheGrantAndTheStoreNeverGivesTheGiftTwice)
{
    TakeAGift();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, so until the rollback the bridge can read the
    // store but not write to it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The save lies in other files than the locked store, so the 150 stars are written while
    // clearing the kept gift fails.
    CollectStars();
    EXPECT_TRUE(log.Contains("Push: a collected gift cannot be cleared"));
    // The lock has to be released before the restart, whose start must write to the store to
    // finish the collection.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    Restart();
    EXPECT_EQ(Stars(), 150) << "the grant was saved before the kill";
    RunStart();
    // Without the receipt the 150 stars would be pending again here, and collecting them would
    // bring the save to 300.
    EXPECT_EQ(Bridge().StarsToAward(), 0);
    EXPECT_EQ(Bridge().HatToAward(), "crown") << "a hat not yet collected stays kept";
    EXPECT_EQ(Stars(), 150);
}

// A message that waited while the app was closed is taken when the bridge starts, before the first scene
// has made the sound service: it is delivered once the service is up, so its sound plays.
TEST_F(PushTest, AMessageWaitingAtStartIsDeliveredOnceTheSoundServiceIsUp)
{
    MakePlayer("a");
    Shell("INSERT INTO push_inbox VALUES('" + push->DeviceToken() + "', 'sender0uid', '{\"sound\": \"" +
          TestClip + "\", \"in_game_key\": \"airstrike-notification-in-game\", \"in_game_args\": \"Bee\"}')");
    // Leaves no sound service, as in a process whose first scene has not loaded yet.
    SoundManager::ResetState();
    log.Clear();
    NewRun("a");
    FirebaseManager::Init();
    ASSERT_TRUE(driver->RunUntil([this] { return push->Started(); }, 3.0));
    // Messaging has started and several frames pass, so the missing line below means that the
    // message is being held, not that it had no time to arrive.
    driver->Step(5);
    EXPECT_FALSE(log.Contains("Received a new message from"));

    // The test makes the service by hand at this point; its presence is what releases the held
    // message.
    driver->engine().CreateObject("SoundManager")->AddComponent<SoundManager>();
    ASSERT_TRUE(
        driver->RunUntil([this] { return log.Contains("Message Opened From System Tray: True"); }, 2.0));
    EXPECT_FALSE(log.Contains("Sound Manager not initialized"));
    EXPECT_EQ(ClipPlays(TestClip), 1);
}

// Outside data in other forms: a star count written as a JSON number is read like its text, and a value
// that is neither is refused with a line naming it (the other payload still counts).
TEST_F(PushTest, NumbersInPushDataCountAndOtherValuesAreRefusedAloud)
{
    MakePlayer("a");
    const std::string token = push->DeviceToken();
    Shell("INSERT INTO push_inbox VALUES('" + token +
          "', 'theBackend', '{\"starpayload\": 500}');"
          "INSERT INTO push_inbox VALUES('" +
          token + "', 'theBackend', '{\"starpayload\": true, \"hatpayload\": \"crown\"}');");
    log.Clear();
    NewRun("a");
    FirebaseManager::Init();
    // The hat is in the second row, so its line shows that the first row was handled as well.
    ASSERT_TRUE(driver->RunUntil([this] { return log.Contains("hat to rewards"); }, 3.0));
    EXPECT_TRUE(log.Contains("Successfully added 500 stars to reward queue"));
    EXPECT_TRUE(
        log.Contains("Push: a message from theBackend carries \"starpayload\" as neither a text nor a "
                     "number; it is ignored"));
    // Exactly 500: the value true is refused and not counted as 1.
    EXPECT_EQ(Bridge().StarsToAward(), 500);
    EXPECT_EQ(Bridge().HatToAward(), "crown");
}

// A sender, data or hat of any size reaches the log only as a capped quote.
TEST_F(PushTest, OutsideTextInPushLinesIsQuotedWithinTheCap)
{
    MakePlayer("a");
    const std::string huge(1000000, 's');
    // A hat long enough to flood a line, short enough for the data to be read.
    const std::string longHat(10000, 'h');
    const std::string token = push->DeviceToken();
    // Both rows carry the huge sender. The first also has huge data that does not parse, the
    // second has valid data with the long hat.
    Shell("INSERT INTO push_inbox VALUES('" + token + "', '" + huge + "', 'not json " + huge +
          "');"
          "INSERT INTO push_inbox VALUES('" +
          token + "', '" + huge + "', '{\"hatpayload\": \"" + longHat + "\"}');");
    log.Clear();
    NewRun("a");
    FirebaseManager::Init();
    ASSERT_TRUE(driver->RunUntil([this] { return log.Contains("hat to rewards"); }, 3.0));
    EXPECT_TRUE(log.Contains("Received a new message from: sss"));
    EXPECT_TRUE(log.Contains("has unreadable data: not json sss"));
    // Belongs to the sender: 1000000 bytes less the 200 that are quoted leaves 999800. The
    // unreadable data is 9 bytes longer because of its "not json " prefix.
    EXPECT_TRUE(log.Contains("(+999800 more bytes)"));
    EXPECT_TRUE(log.Contains("Successfully added hhh"));
    EXPECT_EQ(Bridge().HatToAward(), longHat) << "only the log line is cut, never the value";
    for (const engine::LogRecord& record : log.Records()) {
        // The bound leaves room for a line that quotes both sender and data, plus its fixed words.
        // On a failure only the first 80 bytes are printed, so that the test's own output is not
        // flooded.
        EXPECT_LT(record.text.size(), 800u) << record.text.substr(0, 80);
    }
}

} // namespace
} // namespace tz

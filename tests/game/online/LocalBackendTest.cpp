/*
 * Drives a document backend kept in one SQLite file and checks what callers see of reads, writes,
 * listeners, remote settings, callable functions and push messages. A call on the backend queues
 * its outcome and the completion runs on a later Pump, so a test makes the call, pumps by hand and
 * then looks at what the completion stored. Most tests share a fixture in which two signed-in
 * players sit on the same store, which lets one observe what the other wrote or is refused. Where
 * the backend must not be its own witness, a test opens the file with plain sqlite3 to plant or
 * inspect rows. The tests at the end build their own store instead, because the state of the file
 * at opening is what they are about.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../platform/TempFolder.h"
#include "engine/base/Log.h"
#include "platform/BackendFields.h"
#include "platform/LocalBackend.h"
#include "support/FakeBackend.h"

namespace tz {
namespace {

using platform::BackendDocument;
using platform::BackendPath;
using platform::LocalBackend;

// Two backends (two players) over one store file in a temporary folder, each signed in, pumped by hand.
class LocalBackendTest : public ::testing::Test {
protected:
    // Leaves both players signed in before a test body starts. The calls are queued first and one
    // frame completes them. The uids are read after that frame, since the optionals are
    // dereferenced unchecked and need a finished sign-in.
    void SetUp() override
    {
        // The store path is common to both backends while the sign-in files differ: a.json and
        // b.json give two uids over the same documents.
        store = (folder.Path() / "backend.sqlite").string();
        first = std::make_unique<FakeBackend>(store, (folder.Path() / "a.json").string());
        second = std::make_unique<FakeBackend>(store, (folder.Path() / "b.json").string());
        for (FakeBackend* backend : {first.get(), second.get()}) {
            backend->CheckDependencies([](const LocalBackend::DependencyStatus&) {});
            backend->SignInAnonymously([](const std::optional<std::string>&, const std::string&) {});
        }
        Pump(1);
        uidA = *first->CurrentUserId();
        uidB = *second->CurrentUserId();
    }

    // In each frame the first backend runs before the second, so anything the second does while
    // pumping can reach the first no earlier than the next frame. Tests that wait for news from
    // the other player therefore pump more than once.
    void Pump(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            first->Pump();
            second->Pump();
        }
    }

    // Writes through `backend` and returns the completion's error text after one frame.
    std::string Write(FakeBackend& backend, const BackendPath& path, const engine::JsonValue& fields,
                      bool merge)
    {
        // Success is reported as an empty text, so the start value must be something else: a
        // completion that never ran leaves "pending" and is not mistaken for a write that went
        // through.
        std::string result = "pending";
        backend.SetDocument(path, fields, merge, [&result](const std::string& error) { result = error; });
        Pump(1);
        return result;
    }

    // Keeps two outcomes apart: an empty optional is a failed read with its reason in the error
    // text, while a document whose `exists` is false is a successful read of something that is not
    // there.
    std::optional<BackendDocument> Read(FakeBackend& backend, const BackendPath& path,
                                        std::string* errorOut = nullptr)
    {
        std::optional<BackendDocument> got;
        std::string error = "pending";
        // The completion refers to locals of this call, so it has to run within the single frame
        // pumped below, before the function returns.
        backend.GetDocument(path, [&](const std::optional<BackendDocument>& document, const std::string& e) {
            got = document;
            error = e;
        });
        Pump(1);
        if (errorOut) {
            *errorOut = error;
        }
        return got;
    }

    // Runs SQL on the store from outside, as the sqlite3 shell would.
    void Shell(const std::string& sql)
    {
        // A connection of its own, separate from both backends, so they learn of the change only
        // through the file. The ASSERT macros return from this helper alone: after a failure here
        // the calling test carries on with its next line. One call may hold several statements
        // separated by semicolons.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    // Members are destroyed in reverse order, so with the folder declared first both backends are
    // gone before the folder that holds their files is.
    TempFolder folder;
    std::string store;
    std::unique_ptr<FakeBackend> first;
    std::unique_ptr<FakeBackend> second;
    std::string uidA;
    std::string uidB;
};

// The identity belongs to the sign-in file and not to the store: two files over one store give two
// uids, and one file opened twice gives the same uid.
TEST_F(LocalBackendTest, SignInGivesEachDataFolderItsOwnKeptUid)
{
    EXPECT_EQ(uidA.size(), 28u);
    EXPECT_TRUE(LocalBackend::IsValidUid(uidA));
    EXPECT_NE(uidA, uidB);
    // A new backend object on the same sign-in file is the same player, without signing in again.
    FakeBackend again(store, (folder.Path() / "a.json").string());
    // Compares an optional with a string, so a backend that found no kept sign-in fails here as
    // well as one with another uid.
    EXPECT_EQ(again.CurrentUserId(), uidA);
    again.SignOut();
    EXPECT_FALSE(again.CurrentUserId().has_value());
    // A further object on the same file shows that signing out also removed the kept sign-in, not
    // just the uid held in memory by `again`.
    EXPECT_FALSE(FakeBackend(store, (folder.Path() / "a.json").string()).CurrentUserId().has_value());
}

// Callers may rely on their own code after the call running before the completion does, so `done`
// must still be false when SetDocument returns and true one frame later.
TEST_F(LocalBackendTest, ResultsArriveOnALaterPumpNeverInsideTheCall)
{
    bool done = false;
    first->SetDocument({"users", uidA}, {{"Display Name", "Bean Kicker"}}, false,
                       [&done](const std::string&) { done = true; });
    EXPECT_FALSE(done);
    Pump(1);
    EXPECT_TRUE(done);
}

// Both reads are queued before the frame, so their completions fall into the same Pump. The
// exception must neither leave Pump, which would end the test, nor cost the second caller its
// answer.
TEST_F(LocalBackendTest, AThrowingCompletionIsLoggedAndTheNextOnesStillRun)
{
    engine::LogCapture log;
    // Hides the fixture's member of the same name inside this test. Pump is a member function and
    // still reaches the second backend.
    bool second = false;
    first->GetDocument({"users", uidA}, [](const std::optional<BackendDocument>&, const std::string&) {
        throw std::runtime_error("boom");
    });
    // Queued after the throwing one on purpose: it can set the flag only if the queue goes on past
    // the exception.
    first->GetDocument({"users", uidA}, [&second](const std::optional<BackendDocument>&, const std::string&) {
        second = true;
    });
    Pump(1);
    EXPECT_TRUE(second);
    EXPECT_TRUE(log.Contains("boom"));
}

// The exact sizes of `seen` carry this test: each step allows one more snapshot, so a missed
// change and a repeated delivery both fail.
TEST_F(LocalBackendTest, ListenerDeliversAbsentDocumentThenEachChangeIncludingAnotherWriters)
{
    std::vector<BackendDocument> seen;
    // The document does not exist yet. The first snapshot still comes, with `exists` false, so a
    // listener can tell "nothing there" from "no answer so far". Like other results it waits for a
    // frame and is not delivered inside Listen.
    int registration = first->Listen({"users", uidB},
                                     [&seen](const BackendDocument& snapshot) { seen.push_back(snapshot); });
    EXPECT_TRUE(seen.empty());
    Pump(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].exists);

    // The other player's backend object writes its own profile: the listener hears it within frames.
    EXPECT_EQ(Write(*second, {"users", uidB}, {{"Display Name", "Toe Poker"}}, false), "");
    // Write has already pumped one frame, so the listener gets three in all to notice the other
    // backend's write, and may report it just once in them.
    Pump(2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[1].exists);
    EXPECT_EQ((*seen[1].fields)["Display Name"], "Toe Poker");

    // A write from outside the app (the sqlite3 shell) reaches it too; an unchanged document is quiet.
    Shell("UPDATE documents SET fields = '{\"Display Name\":\"Mop\"}' WHERE path = 'users/" + uidB + "'");
    // Three frames pass after one change and the count rises from 2 to 3: the frames in which the
    // document stayed the same add nothing.
    Pump(3);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ((*seen[2].fields)["Display Name"], "Mop");

    // The write that follows still succeeds, so an unchanged count means the registration is gone
    // and not that there was nothing to report.
    first->StopListening(registration);
    EXPECT_EQ(Write(*second, {"users", uidB}, {{"Display Name", "Later"}}, false), "");
    Pump(2);
    EXPECT_EQ(seen.size(), 3u);
}

// Starts from two friend entries and patches them. In f1 the patch names just the display name, so
// "Can Receive" has to survive one level down. For f2 the delete marker stands in place of a
// value, so the key itself goes and the marker is not stored.
TEST_F(LocalBackendTest, MergeReachesIntoNestedMapsAndTheDeleteMarkerRemovesAField)
{
    const BackendPath path{"users", uidA, "data", "friends"};
    engine::JsonValue friends{{"f1", {{"Display Name", "Cat"}, {"Can Receive", true}}},
                              {"f2", {{"Display Name", "Dog"}}}};
    ASSERT_EQ(Write(*first, path, friends, false), "");
    engine::JsonValue patch{{"f1", {{"Display Name", "Cat Licker"}}},
                            {"f2", platform::BackendFields::DeleteMarker()}};
    ASSERT_EQ(Write(*first, path, patch, true), "");

    std::optional<BackendDocument> read = Read(*first, path);
    ASSERT_TRUE(read && read->exists);
    // Compares the whole object, so a leftover f2 or a lost "Can Receive" fails as surely as a
    // wrong name.
    EXPECT_EQ(*read->fields,
              (engine::JsonValue{{"f1", {{"Display Name", "Cat Licker"}, {"Can Receive", true}}}}));

    // A whole set replaces; a time stamp keeps its tagged form.
    ASSERT_EQ(Write(*first, path, {{"at", platform::BackendFields::Timestamp(1700000000, 5)}}, false), "");
    read = Read(*first, path);
    ASSERT_TRUE(read);
    // The earlier f1 entry must be missing here, since a write without merge keeps nothing of the
    // old fields. The equal stamp shows both of its parts came back from the store.
    EXPECT_EQ(*read->fields, (engine::JsonValue{{"at", platform::BackendFields::Timestamp(1700000000, 5)}}));
}

// The refused write stands last in the batch, behind two that the writer may make. Writing them
// one by one would already have changed the profile by the time the refusal comes.
TEST_F(LocalBackendTest, AFailingBatchWritesNothing)
{
    ASSERT_EQ(Write(*first, {"users", uidA}, {{"Display Name", "Old"}}, false), "");
    platform::BackendBatch batch;
    batch.Merge({"users", uidA}, {{"Display Name", "New"}});
    batch.Set({"marketing", uidA}, {{"Email", "a@b.c"}});
    batch.Set({"users", uidB}, {{"Display Name", "Not mine"}}); // refused by the write policy
    std::string result = "pending";
    first->Commit(batch, [&result](const std::string& error) { result = error; });
    Pump(1);
    EXPECT_NE(result.find("permission denied"), std::string::npos);
    // Three reads cover the three writes: the merge left the old name, and the other two documents
    // were never made.
    EXPECT_EQ((*Read(*first, {"users", uidA})->fields)["Display Name"], "Old");
    EXPECT_FALSE(Read(*first, {"marketing", uidA})->exists);
    EXPECT_FALSE(Read(*first, {"users", uidB})->exists);

    // The same batch without the foreign write goes through whole.
    batch.writes.pop_back();
    // `result` still holds the refusal from the first commit, so the empty text below can only
    // come from this commit's completion. The batch object stayed usable after being committed
    // once.
    first->Commit(batch, [&result](const std::string& error) { result = error; });
    Pump(1);
    EXPECT_EQ(result, "");
    EXPECT_EQ((*Read(*first, {"users", uidA})->fields)["Display Name"], "New");
    EXPECT_TRUE(Read(*first, {"marketing", uidA})->exists);
}

// A path is checked before it gets to the store. Each bad one must come back as an error through
// the normal completion, and the row count at the end confirms that none of the writes left a
// trace.
TEST_F(LocalBackendTest, BadPathsAndUidsFailTheOperationAndTouchNothing)
{
    struct Case {
        const char* name;
        BackendPath path;
    };
    // A document path alternates collection and id, so {"users"} alone names no document. The long
    // uid has 129 characters, one above the longest accepted, which the 128-character check after
    // the loop pins from the other side.
    const std::vector<Case> cases{
        {"uid with a quote", {"users", "abc' OR '1'='1"}},  {"uid with a slash", {"users", "abc/../x"}},
        {"uid with a dash", {"users", "abc-def"}},          {"empty uid", {"users", ""}},
        {"uid too long", {"users", std::string(129, 'a')}}, {"odd segment count", {"users"}},
        {"empty sub-segment", {"users", "abc", "", "x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // A malformed path is a failed read, not an absent document, so the optional itself has to
        // be empty.
        EXPECT_FALSE(Read(*first, c.path, &error).has_value());
        EXPECT_FALSE(error.empty());
        EXPECT_NE(Write(*first, c.path, {{"x", 1}}, false), "");
    }
    EXPECT_TRUE(LocalBackend::IsValidUid(std::string(128, 'Z')));
    // Nothing reached the store.
    sqlite3* db = nullptr;
    // Counts over the whole table and not per path, so a row stored under some altered form of a
    // bad path would be found too. Zero also relies on the fixture's sign-ins writing no
    // documents.
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM documents", -1, &count, nullptr);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 0);
    sqlite3_finalize(count);
    sqlite3_close(db);
}

// The planted text breaks off after the colon and is not valid JSON. Reporting such a row as
// absent would invite the caller to write a new document over it, so it has to be an error and the
// row must stay.
TEST_F(LocalBackendTest, AnUndecodableRowIsAFailedReadAndStaysAsItIs)
{
    const std::string path = "users/" + uidA;
    Shell("INSERT INTO documents(path, fields) VALUES('" + path + "', '{\"Display Name\": ')");
    std::string error;
    EXPECT_FALSE(Read(*first, {"users", uidA}, &error).has_value());
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
    // A merge cannot lay fields over it: the write fails and the row is untouched.
    EXPECT_NE(Write(*first, {"users", uidA}, {{"Can Receive", true}}, true), "");
    // Read cannot return a row it cannot decode, so the stored text is fetched directly and
    // compared character by character.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT fields FROM documents WHERE path = ?1", -1, &select, nullptr);
    sqlite3_bind_text(select, 1, path.c_str(), -1, SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
    // The pointer from sqlite3_column_text belongs to the statement and is valid only until the
    // next step or finalize, so the comparison comes before both.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)), "{\"Display Name\": ");
    sqlite3_finalize(select);
    sqlite3_close(db);
}

// A registered handler supplies the result, and a name without a handler completes with an error
// instead of staying silent.
TEST_F(LocalBackendTest, CallableFunctionsAnswerByName)
{
    first->RegisterFunction("sendFCM", [](const engine::JsonValue& argument, std::string&) {
        // Counts the keys of the argument object, not the tokens: {"tokens": ["t1"]} has one key,
        // which gives the 1 expected below.
        return std::optional<engine::JsonValue>(engine::JsonValue{{"sent", argument.size()}});
    });
    std::optional<engine::JsonValue> result;
    std::string error = "pending";
    first->CallFunction("sendFCM", {{"tokens", {"t1"}}},
                        [&](const std::optional<engine::JsonValue>& r, const std::string& e) {
                            result = r;
                            error = e;
                        });
    // Appends where the first completion assigns, so that the final text depends on the order of
    // the two.
    first->CallFunction("missing", {}, [&](const std::optional<engine::JsonValue>&, const std::string& e) {
        error += "|" + e;
    });
    Pump(1);
    ASSERT_TRUE(result);
    EXPECT_EQ((*result)["sent"], 1);
    // The first completion sets the text to empty and the second adds "|no function missing". In
    // the other order the assignment would wipe the appended part, so this also shows that
    // completions run in call order.
    EXPECT_EQ(error, "|no function missing");
}

// A value passes through three stages: shipped default, fetched row, active row. RemoteValue
// answers from the default until activation has completed, so a fetch alone changes nothing for
// the game.
TEST_F(LocalBackendTest, RemoteValuesComeFromRowsAfterFetchAndActivateInStoreOrder)
{
    Shell("INSERT INTO remote_config(key, value) VALUES('patchJSON', '{}'), ('abCampaign_x', 'Spring')");
    // patchJSON has both a default and a row, economyJSON just a default, and abCampaign_x just a
    // row, so each way of finding a value is covered.
    first->SetRemoteDefaults({{"economyJSON", "{\"shipped\":1}"}, {"patchJSON", "default"}});
    EXPECT_EQ(first->RemoteValue("patchJSON").text, "default");
    EXPECT_FALSE(first->RemoteValue("patchJSON").fromServer);

    std::vector<std::string> steps;
    // Activation is asked for inside the fetch completion. That request is made during a Pump, and
    // its own completion waits for the next one, hence the two separate frames below.
    first->FetchRemoteConfig(0.0, [&](bool ok) {
        steps.push_back(ok ? "fetched" : "fetch failed");
        first->ActivateRemoteConfig(
            [&](bool activated) { steps.push_back(activated ? "active" : "inactive"); });
    });
    Pump(1);
    // Fetched but not yet active: the old values still answer.
    EXPECT_EQ(steps, std::vector<std::string>{"fetched"});
    // Guards against the fetched rows taking effect early, between the two completions.
    EXPECT_EQ(first->RemoteValue("patchJSON").text, "default");
    Pump(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"fetched", "active"}));
    EXPECT_TRUE(first->RemoteValue("patchJSON").fromServer);
    EXPECT_EQ(first->RemoteValue("patchJSON").text, "{}");
    // No row carries this key, so activation must leave its default answering. An unknown key
    // gives empty text, not an error.
    EXPECT_EQ(first->RemoteValue("economyJSON").text, "{\"shipped\":1}");
    EXPECT_EQ(first->RemoteValue("unknown").text, "");
    // Keys with rows come first in the order they were inserted, not sorted: patchJSON before
    // abCampaign_x. Keys known only from the defaults follow, and patchJSON, known from both, is
    // listed once.
    EXPECT_EQ(first->RemoteKeys(), (std::vector<std::string>{"patchJSON", "abCampaign_x", "economyJSON"}));
}

// The patch names three entries so that one batch meets three situations: "kept" is a map and
// takes the new name, "gone" is missing and must not be made, "flat" holds a number that has no
// fields to merge into.
TEST_F(LocalBackendTest, MergeIntoExistingEntriesReachesOnlyEntriesThatAreThere)
{
    const BackendPath list{"users", uidA, "data", "friends"};
    const engine::JsonValue patch{{"kept", {{"Display Name", "New"}}},
                                  {"gone", {{"Display Name", "New"}}},
                                  {"flat", {{"Display Name", "New"}}}};
    platform::BackendBatch batch;
    batch.MergeExisting(list, patch);
    std::string result = "pending";
    first->Commit(batch, [&result](const std::string& error) { result = error; });
    Pump(1);
    // Having nothing to update counts as success; the commit reports no error and creates no
    // document.
    EXPECT_EQ(result, "");
    EXPECT_FALSE(Read(*first, list)->exists) << "an absent document stays absent";

    ASSERT_EQ(
        Write(*first, list, {{"kept", {{"Display Name", "Old"}, {"Can Receive", true}}}, {"flat", 5}}, false),
        "");
    // The same batch again, this time with a document in place, so the difference in outcome comes
    // from the stored state alone.
    first->Commit(batch, [&result](const std::string& error) { result = error; });
    Pump(1);
    EXPECT_EQ(result, "");
    // "kept" goes from Old to New with "Can Receive" untouched, "flat" is still 5, and "gone" does
    // not appear.
    EXPECT_EQ(*Read(*first, list)->fields,
              (engine::JsonValue{{"kept", {{"Display Name", "New"}, {"Can Receive", true}}}, {"flat", 5}}));
}

// Player A (the first backend) writes into documents of player B. Two openings exist: A's own
// entry in B's friend list, and a new "received" entry in B's feed. The feed is given an entry
// "old" beforehand so that writing over an existing id can be tried.
TEST_F(LocalBackendTest, TheWritePolicyAdmitsOnlyFriendEntriesAndNewReceivedEntriesOfOthers)
{
    const BackendPath theirFriends{"users", uidB, "data", "friends"};
    const BackendPath theirFeed{"users", uidB, "data", "notifications"};
    const engine::JsonValue stamp = platform::BackendFields::Timestamp(1798520400);
    const engine::JsonValue received{{"Display Name", "A"}, {"Timestamp", stamp}, {"Type", "received"}};
    // B is a player (every player writes a profile at the first sign-in) with a feed and no friend list yet.
    ASSERT_EQ(Write(*second, {"users", uidB}, {{"Display Name", "B"}}, false), "");
    ASSERT_EQ(Write(*second, theirFeed, {{"old", received}}, false), "");
    using Kind = platform::BackendWrite::Kind;
    struct Case {
        const char* name;
        Kind kind;
        BackendPath path;
        engine::JsonValue fields;
        bool admitted;
    };
    // In the friend list the merge may name A's uid and no other key, with a map or the delete
    // marker as its value. In the feed the entry must have an unused id. Replacing or deleting a
    // whole document is refused even where its content alone would pass.
    const std::vector<Case> cases{
        {"OwnFriendEntry", Kind::Merge, theirFriends, {{uidA, {{"Display Name", "A"}}}}, true},
        {"OwnFriendEntryDeleted",
         Kind::Merge,
         theirFriends,
         {{uidA, platform::BackendFields::DeleteMarker()}},
         true},
        {"OwnFriendEntryIfThere", Kind::MergeExisting, theirFriends, {{uidA, {{"Can Receive", true}}}}, true},
        {"AnotherFriendsEntry", Kind::Merge, theirFriends, {{"someoneElse", {{"Display Name", "X"}}}}, false},
        {"OwnAndAnotherEntry",
         Kind::Merge,
         theirFriends,
         {{uidA, {{"Display Name", "A"}}}, {"x", {{"a", 1}}}},
         false},
        {"OwnEntryAsAFlatValue", Kind::Merge, theirFriends, {{uidA, "text"}}, false},
        {"WholeFriendList", Kind::Set, theirFriends, {{uidA, {{"Display Name", "A"}}}}, false},
        {"FriendListDeleted", Kind::Delete, theirFriends, {}, false},
        {"NewReceivedEntry", Kind::Merge, theirFeed, {{"fresh", received}}, true},
        {"ReceivedOverAnExistingId", Kind::Merge, theirFeed, {{"old", received}}, false},
        {"SentEntry", Kind::Merge, theirFeed, {{"fresh", {{"Display Name", "A"}, {"Type", "sent"}}}}, false},
        {"ReceivedWithAnExtraField",
         Kind::Merge,
         theirFeed,
         {{"fresh", {{"Type", "received"}, {"starpayload", "9"}}}},
         false},
        {"FeedEntryDeleted",
         Kind::Merge,
         theirFeed,
         {{"old", platform::BackendFields::DeleteMarker()}},
         false},
        {"WholeFeed", Kind::Set, theirFeed, {{"fresh", received}}, false},
        {"TheirProfile", Kind::Merge, {"users", uidB}, {{"Display Name", "Hacked"}}, false},
        {"TheirOtherData", Kind::Merge, {"users", uidB, "data", "settings"}, {{uidA, {{"a", 1}}}}, false},
        {"TheirMarketing", Kind::Merge, {"marketing", uidB}, {{uidA, {{"a", 1}}}}, false},
    };
    // The cases run in order on one store and build on each other: the first puts A's entry into
    // B's friend list, and the second takes it out again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::BackendBatch batch;
        // Pushed straight into the list of writes, because the kind is data here and the batch's
        // named methods each fix one kind.
        batch.writes.push_back({c.kind, c.path, c.fields});
        std::string result = "pending";
        first->Commit(batch, [&result](const std::string& error) { result = error; });
        Pump(1);
        // Still "pending" would count as not admitted, so an allowed write must really have
        // completed without an error.
        EXPECT_EQ(result.empty(), c.admitted) << result;
        // A refusal has to come from the write policy; failing for another reason does not satisfy
        // the case.
        if (!c.admitted) {
            EXPECT_NE(result.find("permission denied"), std::string::npos);
        }
    }
    // The refused cases include a delete of this entry and a replacement of the whole feed, so
    // finding it equal to the original shows that neither got through.
    EXPECT_EQ((*Read(*first, theirFeed)->fields)["old"], received);
}

// Creating a friend list or feed for someone else also needs that uid to have a profile document.
// Writes that would create nothing are let through without one.
TEST_F(LocalBackendTest, NothingIsMadeUnderAUidWithoutAProfile)
{
    // The longest form of uid that is accepted, so a refusal cannot be blamed on the format: what
    // this uid lacks is a profile.
    const std::string stranger = std::string(128, 'a');
    const engine::JsonValue stamp = platform::BackendFields::Timestamp(1798520400);
    const engine::JsonValue received{{"Display Name", "A"}, {"Timestamp", stamp}, {"Type", "received"}};
    const BackendPath theirFriends{"users", stranger, "data", "friends"};
    const BackendPath theirFeed{"users", stranger, "data", "notifications"};
    using Kind = platform::BackendWrite::Kind;
    struct Case {
        const char* name;
        Kind kind;
        BackendPath path;
        engine::JsonValue fields;
        // The error text's start; "" when the write goes through.
        std::string error;
    };
    const std::vector<Case> cases{
        {"OwnFriendEntry", Kind::Merge, theirFriends, {{uidA, {{"Display Name", "A"}}}}, "permission denied"},
        {"NewReceivedEntry", Kind::Merge, theirFeed, {{"fresh", received}}, "permission denied"},
        // Taking A out of a list that was never made, or updating A's entry only where the list is there
        // (a profile change reaches every friend so), is done without making the list.
        {"OwnFriendEntryDeleted",
         Kind::Merge,
         theirFriends,
         {{uidA, platform::BackendFields::DeleteMarker()}},
         ""},
        {"OwnFriendEntryIfThere", Kind::MergeExisting, theirFriends, {{uidA, {{"Can Receive", true}}}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A's own list: made only when the whole batch goes through.
        Shell("DELETE FROM documents WHERE path = 'users/" + uidA + "/data/friends'");
        // Two writes per batch: A's own friend list, which A may always write here, and the case's
        // write to the stranger. What becomes of the first shows whether the batch was treated as
        // a whole.
        platform::BackendBatch batch;
        batch.Merge({"users", uidA, "data", "friends"}, {{stranger, {{"Display Name", "S"}}}});
        batch.writes.push_back({c.kind, c.path, c.fields});
        std::string result = "pending";
        first->Commit(batch, [&result](const std::string& error) { result = error; });
        Pump(1);
        // With an expected text of length 0 this compares two empty strings and holds for every
        // result. The next check closes that gap by requiring the result to be empty exactly when
        // the expected one is.
        EXPECT_EQ(result.substr(0, c.error.size()), c.error) << result;
        EXPECT_EQ(result.empty(), c.error.empty()) << result;
        // Holds for the admitted cases too: deleting from a missing list or updating a missing
        // entry succeeds without making the document.
        EXPECT_FALSE(Read(*first, c.path)->exists);
        // All or nothing: A's own half of a refused batch is not written either.
        EXPECT_EQ(Read(*first, {"users", uidA, "data", "friends"})->exists, c.error.empty());
    }

    // Once the uid is a player, its first friend entry and feed entry are admitted.
    ASSERT_EQ(Write(*second, {"users", uidB}, {{"Display Name", "B"}}, false), "");
    // B has a profile now but neither a friend list nor a feed, so both merges create their
    // document. They are the same kinds of write that were refused for the stranger.
    platform::BackendBatch batch;
    batch.Merge({"users", uidB, "data", "friends"}, {{uidA, {{"Display Name", "A"}}}});
    batch.Merge({"users", uidB, "data", "notifications"}, {{"fresh", received}});
    std::string result = "pending";
    first->Commit(batch, [&result](const std::string& error) { result = error; });
    Pump(1);
    EXPECT_EQ(result, "");
}

// Sending puts one row per token into the shared store, from which the other backend takes them.
// Of the argument just sound, in_game_key and in_game_args travel on; the tokens serve as
// addresses and the remaining keys are dropped.
TEST_F(LocalBackendTest, SendFcmPutsOnlyItsThreeKeysIntoTheInboxOfEachToken)
{
    std::string error = "pending";
    first->CallFunction(
        LocalBackend::SendPushFunction,
        {{"title_loc_key", "notification_airstrike_title"},
         {"tokens", {"tokenOne", "tokenTwo"}},
         {"sound", "fart_01"},
         {"in_game_key", "airstrike-notification-in-game"},
         {"in_game_args", "Bob"},
         {"starpayload", "5000"},
         {"HatPayload", "crown"}},
        [&error](const std::optional<engine::JsonValue>&, const std::string& e) { error = e; });
    Pump(1);
    EXPECT_EQ(error, "");
    for (const char* token : {"tokenOne", "tokenTwo"}) {
        std::string takeError;
        // Unlike the calls above, taking messages answers directly through its return value and
        // the error text, with no frame in between.
        auto rows = second->TakePushMessages(token, takeError);
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->size(), 1u);
        // The argument names no sender, so this uid must have come from the sending backend's
        // sign-in.
        EXPECT_EQ((*rows)[0].sender, uidA);
        // Parsed before comparing, so the order of keys and the spacing in the stored text do not
        // matter. Text that does not parse gives an empty optional and fails.
        EXPECT_EQ(engine::ParseJson((*rows)[0].data),
                  (engine::JsonValue{{"sound", "fart_01"},
                                     {"in_game_key", "airstrike-notification-in-game"},
                                     {"in_game_args", "Bob"}}));
        // Taken rows are gone.
        EXPECT_TRUE(second->TakePushMessages(token, takeError)->empty());
    }

    // In ATokenNotText a good token precedes the bad one: the argument has to be judged whole
    // before any row is written, or tokenOne would get a message from a refused call. The last
    // case holds 501 tokens.
    const std::vector<std::pair<const char*, engine::JsonValue>> bad{
        {"NoTokens", {{"sound", "x"}}},
        {"TokensNotAList", {{"tokens", "tokenOne"}}},
        {"ATokenNotText", {{"tokens", {"tokenOne", 7}}}},
        {"AnEmptyToken", {{"tokens", {""}}}},
        {"TooManyTokens", {{"tokens", engine::JsonValue(std::vector<std::string>(501, "t"))}}},
    };
    for (const auto& [name, argument] : bad) {
        SCOPED_TRACE(name);
        first->CallFunction(
            LocalBackend::SendPushFunction, argument,
            [&error](const std::optional<engine::JsonValue>&, const std::string& e) { error = e; });
        Pump(1);
        EXPECT_NE(error.find("invalid-argument"), std::string::npos);
        std::string takeError;
        EXPECT_TRUE(second->TakePushMessages("tokenOne", takeError)->empty());
    }
    // The argument is a well-formed one this time, so the error is due to the missing sign-in
    // alone.
    first->SignOut();
    first->CallFunction(
        LocalBackend::SendPushFunction, {{"tokens", {"tokenOne"}}},
        [&error](const std::optional<engine::JsonValue>&, const std::string& e) { error = e; });
    Pump(1);
    EXPECT_EQ(error, "unauthenticated");
}

// Inbox rows of this test carry their gift as "stars|hat".
platform::BackendPushGift TestGift(const std::string& data)
{
    // "100|crown" splits at the bar into 100 stars and the hat "crown", and "7|" into 7 stars and
    // no hat. Text without a bar, such as the JSON row below, keeps the default gift. What stands
    // before the bar must start with a number, since std::stoi throws otherwise.
    platform::BackendPushGift gift;
    const std::size_t bar = data.find('|');
    if (bar != std::string::npos) {
        gift.stars = std::stoi(data.substr(0, bar));
        gift.hat = data.substr(bar + 1);
    }
    return gift;
}

// Taking the inbox moves its gifts into the token's kept gift in the same transaction: stars add up, the
// latest hat wins, other tokens and rows without a gift leave it alone, and a clear only empties the
// version it was asked for.
TEST_F(LocalBackendTest, TakenGiftsAreKeptUntilTheirVersionIsCleared)
{
    // Three rows wait for "mine", the middle one without a gift, and one for "theirs". Taking
    // "mine" should add 100 and 50 stars and let beanie replace crown.
    Shell("INSERT INTO push_inbox VALUES('mine', 'x', '100|crown');"
          "INSERT INTO push_inbox VALUES('mine', 'x', '{\"sound\": \"fart_01\"}');"
          "INSERT INTO push_inbox VALUES('mine', 'x', '50|beanie');"
          "INSERT INTO push_inbox VALUES('theirs', 'x', '7|');");
    std::string error;
    auto rows = second->TakePushMessages("mine", error, TestGift);
    ASSERT_TRUE(rows) << error;
    // The row without a gift is returned like the others; it merely adds nothing to what is kept.
    EXPECT_EQ(rows->size(), 3u);
    // Asked of the first backend although the second took the rows, so the kept gift must be in
    // the store and not in the memory of the taker.
    std::optional<platform::BackendPushGift> kept = first->PushGift("mine", error);
    ASSERT_TRUE(kept) << error;
    EXPECT_EQ(kept->stars, 150);
    EXPECT_EQ(kept->hat, "beanie");
    EXPECT_EQ(first->PushGift("theirs", error)->stars, 0) << "another token's row is not taken";
    // Taking again finds nothing and changes nothing.
    EXPECT_TRUE(second->TakePushMessages("mine", error, TestGift)->empty());
    // An empty take must not move the version on, or a collection already under way would find its
    // clear outdated for no reason.
    EXPECT_EQ(first->PushGift("mine", error)->version, kept->version);

    // A new gift arrives after the stars were read for a collection: the stale clear empties nothing.
    Shell("INSERT INTO push_inbox VALUES('mine', 'x', '25|');");
    ASSERT_TRUE(second->TakePushMessages("mine", error, TestGift));
    // `kept` still carries the version from before the 25 stars came in. The call reports success
    // all the same, since an outdated version is no error, but it removes nothing: 150 + 25 leaves
    // 175 to be read.
    ASSERT_TRUE(first->ClearPushGift("mine", platform::PushGiftPart::Stars, kept->version, error)) << error;
    kept = first->PushGift("mine", error);
    EXPECT_EQ(kept->stars, 175);

    // Now the version matches the 175 stars just read, so they are cleared. The hat is still
    // beanie, which also shows that the row "25|" without a hat did not replace it.
    ASSERT_TRUE(first->ClearPushGift("mine", platform::PushGiftPart::Stars, kept->version, error));
    kept = first->PushGift("mine", error);
    EXPECT_EQ(kept->stars, 0);
    EXPECT_EQ(kept->hat, "beanie") << "the hat is collected on its own";
    // Uses the version read again after the stars were cleared, so it is current whether or not
    // that clear moved it on.
    ASSERT_TRUE(first->ClearPushGift("mine", platform::PushGiftPart::Hat, kept->version, error));
    EXPECT_TRUE(first->PushGift("mine", error)->Empty());
}

// A store written before gifts were kept has no push_gifts table: opening it adds the table, and the
// rows that waited in its inbox are taken with their gifts kept.
TEST(LocalBackendStoreTest, AStoreFromBeforeKeptGiftsKeepsTheGiftsOfItsWaitingRows)
{
    // The file is built by hand with the older set of tables and closed in its own block, so the
    // backend finds a finished store with one row waiting.
    TempFolder folder;
    const std::string store = (folder.Path() / "backend.sqlite").string();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE documents(path TEXT PRIMARY KEY, fields TEXT NOT NULL);"
                               "CREATE TABLE remote_config(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                               "CREATE TABLE push_inbox(token TEXT NOT NULL, sender TEXT NOT NULL,"
                               " data TEXT NOT NULL);"
                               "CREATE INDEX push_inbox_token ON push_inbox(token);"
                               "CREATE TABLE links(path TEXT PRIMARY KEY);"
                               "INSERT INTO push_inbox VALUES('mine', 'x', '150|crown');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    FakeBackend backend(store, "");
    bool available = false;
    // The check has to complete before the inbox is used, so the test pumps and confirms the store
    // is available first. Nobody signs in here; taking messages and reading the kept gift work
    // without it.
    backend.CheckDependencies(
        [&available](const LocalBackend::DependencyStatus& s) { available = s.available; });
    backend.Pump();
    ASSERT_TRUE(available);
    std::string error;
    auto rows = backend.TakePushMessages("mine", error, TestGift);
    ASSERT_TRUE(rows) << error;
    EXPECT_EQ(rows->size(), 1u);
    std::optional<platform::BackendPushGift> kept = backend.PushGift("mine", error);
    ASSERT_TRUE(kept) << error;
    // The row was stored before the table for kept gifts existed, yet its 150 stars and hat end up
    // in it because the gift is worked out when the row is taken.
    EXPECT_EQ(kept->stars, 150);
    EXPECT_EQ(kept->hat, "crown");
}

TEST(LocalBackendStoreTest, AStorePathThatIsAFolderFailsTheDependencyCheck)
{
    TempFolder folder;
    FakeBackend backend(folder.Path().string(), "");
    // An optional separates "no answer yet" from "answered: not available"; a plain flag would
    // start out looking like the second.
    std::optional<LocalBackend::DependencyStatus> status;
    backend.CheckDependencies([&status](const LocalBackend::DependencyStatus& s) { status = s; });
    EXPECT_FALSE(status);
    backend.Pump();
    ASSERT_TRUE(status);
    EXPECT_FALSE(status->available);
    // The status text has to name the actual cause, not just say that opening failed.
    EXPECT_NE(status->status.find("is a folder"), std::string::npos);
}

TEST(LocalBackendStoreTest, OpenUsesTheSharedStoreSettingOrTheDataFolder)
{
    TempFolder folder;
    // With no shared store set, the file goes into the data folder under the name backend.sqlite.
    auto own = LocalBackend::Open(folder.Path().string(), "");
    bool available = false;
    own->CheckDependencies(
        [&available](const LocalBackend::DependencyStatus& s) { available = s.available; });
    own->Pump();
    EXPECT_TRUE(available);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "backend.sqlite"));

    const std::string shared = (folder.Path() / "shared.sqlite").string();
    // The data folder is the same as before, but the given path decides where the store is made.
    // Both backends are open at the same time on different files.
    auto sharing = LocalBackend::Open(folder.Path().string(), shared);
    sharing->CheckDependencies([](const LocalBackend::DependencyStatus&) {});
    sharing->Pump();
    EXPECT_TRUE(std::filesystem::exists(shared));
}

// A damaged store file: set aside with an error line, and a fresh store goes on with every row that
// could still be read, so the backend stays usable. Cases: the header overwritten (nothing readable) and
// pages in the middle zeroed (the rows before them readable).
TEST(LocalBackendStoreTest, ADamagedStoreIsSetAsideAndTheReadableRowsGoOn)
{
    for (bool headerOnly : {true, false}) {
        SCOPED_TRACE(headerOnly ? "header overwritten" : "pages zeroed");
        // A new folder for each case, so the name ending in ".damaged-1" is free both times.
        TempFolder folder;
        const std::string store = (folder.Path() / "backend.sqlite").string();
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
            // hex(zeroblob(200)) is 400 characters, so 300 rows come to more than 120,000 bytes.
            // That spreads the documents over many pages and puts the middle of the file well
            // inside them, away from the small remote_config table created near the start.
            sqlite3_exec(
                db,
                "CREATE TABLE documents(path TEXT PRIMARY KEY, fields TEXT NOT NULL);"
                "CREATE TABLE remote_config(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                "INSERT INTO remote_config VALUES('sweepstakes_active', 'true');"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
                " INSERT INTO documents SELECT 'users/u' || i, '{\"pad\":\"' || hex(zeroblob(200)) || '\"}'"
                " FROM n;",
                nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        const auto size = std::filesystem::file_size(store);
        if (headerOnly) {
            // Opening for both reading and writing keeps the existing content. The 37 bytes
            // written cover the identifying text at the start of an SQLite file, and the rest
            // stays as it was.
            std::fstream file(store, std::ios::in | std::ios::out | std::ios::binary);
            file << "this is no longer a store of any kind";
        } else {
            std::fstream file(store, std::ios::in | std::ios::out | std::ios::binary);
            // Rounds the middle down to a multiple of 4096: a file of 151552 bytes has its half at
            // 75776, which is page 18.5, and the write starts at 18 * 4096 = 73728. The 8192 zero
            // bytes then wipe two such pages.
            file.seekp(static_cast<std::streamoff>(size / 2 / 4096 * 4096));
            const std::string zeros(8192, '\0');
            file.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
        }
        // Has to exist before the backend opens the store, or the error line about the damage
        // would be missed.
        engine::LogCapture log;
        FakeBackend backend(store, "");
        std::optional<LocalBackend::DependencyStatus> status;
        backend.CheckDependencies([&status](const LocalBackend::DependencyStatus& s) { status = s; });
        backend.Pump();
        ASSERT_TRUE(status);
        // Damage alone must not make the backend unavailable; it reports ready because a new store
        // has taken the old one's place under the same path.
        EXPECT_TRUE(status->available) << status->status;
        EXPECT_TRUE(std::filesystem::exists(store + ".damaged-1"));
        EXPECT_TRUE(log.Contains("is damaged")) << "one clear error line";

        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
        // Gives -1 when the query yields no row, which includes a table that does not exist, so a
        // missing table is not confused with an empty one.
        auto count = [db](const char* sql) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
            int result = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
            sqlite3_finalize(stmt);
            return result;
        };
        if (headerOnly) {
            // Zero and not -1: the new store has its documents table even though nothing could be
            // carried over.
            EXPECT_EQ(count("SELECT count(*) FROM documents"), 0);
        } else {
            // How many rows precede the zeroed pages depends on how SQLite laid them out, so the
            // test asks for some and not for a fixed number.
            EXPECT_GT(count("SELECT count(*) FROM documents"), 0)
                << "the rows before the zeroed pages are kept";
            EXPECT_EQ(count("SELECT count(*) FROM remote_config WHERE value = 'true'"), 1);
        }
        sqlite3_close(db);
    }
}

} // namespace
} // namespace tz

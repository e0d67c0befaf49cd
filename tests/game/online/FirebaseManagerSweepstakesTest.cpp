/*
 * Drives the sweepstakes calls of the online bridge (entry, sign-up, opt-out) against a document
 * store and checks what each leaves behind: the stored record, the raised result, the log line and
 * the analytics event. StartPlayer comes before a test touches the bridge, because the player's
 * uid names the records. Results and listener deliveries arrive over frames, so the tests step the
 * driver between a call and its checks. Some records are planted or removed through SQL, behind
 * the bridge's back, to show that its caches follow the store.
 */
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "OnlineFixture.h"
#include "platform/AnalyticsSink.h"

namespace tz {
namespace {

class SweepstakesTest : public OnlineFixture {
protected:
    // Runs until the bridge's caches follow the store (the listeners' first deliveries).
    void StartPlayer()
    {
        uid = MakePlayer("a");
        // With earlier events gone, a test can compare the whole event list with just what its own
        // call adds.
        analytics->ClearEvents();
    }

    // Empty until StartPlayer runs; it ends the store paths of the player's records, such as those
    // under sweepstakes/ and marketing/.
    std::string uid;
};

// One call of the entry on given caches.
struct EntryCase {
    std::string name;
    // This and the next two go straight into the bridge's caches, not into the store, so a row can
    // describe a state without waiting for listeners.
    engine::JsonValue marketing;
    engine::JsonValue sweepstakes;
    engine::JsonValue winners;
    float distance;
    float toEnter;
    // What the entry writes; none when it does nothing.
    std::optional<engine::JsonValue> written;
};

// All rows share one player and one bridge, so each pass first wipes the stored record, the
// caches, the events and the log. A row without a written value must leave no trace at all; the
// others must store exactly that record and raise true once.
TEST_F(SweepstakesTest, TheEntryActsOnlyForASignedUpPlayerWhoBeatTheirBest)
{
    const engine::JsonValue signedUp{{"Email", "p@example.com"}, {"Opt In Marketing", true}};
    const engine::JsonValue none = engine::JsonValue::object();
    // With a best of 100, a run of 250 and an entry distance of 500, the run beats the best and is
    // written, but Entered stays false because 250 is below 500. A run of 250 against a best of
    // 250 writes nothing: the best must be beaten, while the entry distance need only be reached.
    const std::vector<EntryCase> cases{
        {"FarEnoughEnters", signedUp, none, none, 600.0f, 500.0f,
         engine::JsonValue{{"Furthest Distance", 600.0}, {"Entered", true}}},
        {"ExactlyTheEntryDistanceEnters", signedUp, none, none, 500.0f, 500.0f,
         engine::JsonValue{{"Furthest Distance", 500.0}, {"Entered", true}}},
        {"ShortButFurtherIsKept",
         signedUp,
         {{"Furthest Distance", 100.0}},
         none,
         250.0f,
         500.0f,
         engine::JsonValue{{"Furthest Distance", 250.0}, {"Entered", false}}},
        {"EqualToTheBestDoesNothing",
         signedUp,
         {{"Furthest Distance", 250.0}},
         none,
         250.0f,
         500.0f,
         std::nullopt},
        {"NotSignedUp", none, none, none, 600.0f, 500.0f, std::nullopt},
        {"EnteredAlready", signedUp, {{"Entered", true}}, none, 900.0f, 500.0f, std::nullopt},
        {"AWinner", signedUp, none, {{"Email", "p@example.com"}}, 900.0f, 500.0f, std::nullopt},
        {"AnEntryDistanceOfZero", signedUp, none, none, 0.5f, 0.0f,
         engine::JsonValue{{"Furthest Distance", 0.5}, {"Entered", true}}},
    };
    StartPlayer();
    // The cast is unchecked, so the fixture must have installed a FakeBackend.
    FakeBackend& backend = static_cast<FakeBackend&>(platform::LocalBackend::Get());
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        Shell("DELETE FROM documents WHERE path = 'sweepstakes/" + uid + "'");
        // Gives the listener time to deliver the deletion now; arriving later, it could replace
        // the caches set below.
        driver->Step(2);
        Bridge().UserMarketing = c.marketing;
        Bridge().UserSweepstakes = c.sweepstakes;
        Bridge().UserSweepstakesWinners = c.winners;
        analytics->ClearEvents();
        log.Clear();
        // A list tells a missing result from a false one and also shows a result raised twice.
        std::vector<bool> results;
        engine::EventToken token =
            Bridge().OnSweepstakesEntry.Add([&results](bool ok) { results.push_back(ok); });
        // The backend's count runs on across rows, so only its change during this call matters.
        int sets = backend.Count("set");
        Bridge().SweepstakesEntry(c.distance, c.toEnter);
        driver->Step(2);
        // The handler refers to this pass's results, so it must be gone before the pass ends.
        Bridge().OnSweepstakesEntry.Remove(token);
        if (!c.written) {
            EXPECT_EQ(backend.Count("set"), sets);
            EXPECT_TRUE(results.empty());
            EXPECT_TRUE(EventNames().empty());
            continue;
        }
        EXPECT_EQ(Document("sweepstakes/" + uid), c.written);
        EXPECT_EQ(results, std::vector<bool>{true});
        EXPECT_TRUE(log.Contains("Sweepstakes Entry!"));
        EXPECT_EQ(EventNames(), std::vector<std::string>{"sweepstakes_entry"});
        // The listener brings the record back into the cache.
        EXPECT_EQ(Bridge().GetSweepstakesProperty("Furthest Distance", 0.0),
                  (*c.written)["Furthest Distance"].get<double>());
    }
}

TEST_F(SweepstakesTest, SignUpSetsBothFieldsBeforeItsResult)
{
    StartPlayer();
    std::vector<std::string> order;
    // The handler reads the cache when it is called, so both update notices must already see the
    // new address, and the result must come after them.
    Bridge().OnUserMarketingUpdated.Add(
        [this, &order] { order.push_back("marketing:" + Bridge().GetMarketingProperty("Email", "")); });
    Bridge().OnSweepstakesSignUp.Add(
        [&order](bool ok) { order.push_back(ok ? "signup:true" : "signup:false"); });
    Bridge().SweepstakesSignUp("p@example.com", true);
    driver->Step(2);
    EXPECT_EQ(order, (std::vector<std::string>{"marketing:p@example.com", "marketing:p@example.com",
                                               "signup:true"}));
    EXPECT_TRUE(Bridge().GetMarketingProperty("Opt In Marketing", false));
    EXPECT_EQ(Document("marketing/" + uid),
              (engine::JsonValue{{"Email", "p@example.com"}, {"Opt In Marketing", true}}));
    EXPECT_TRUE(log.Contains("Sweepstakes Signed Up!"));
    EXPECT_EQ(EventNames(), std::vector<std::string>{"sweepstakes_signed_up"});
    // Looks through every captured record, so the address is caught in whichever line it might
    // appear.
    for (const engine::LogRecord& record : log.Records()) {
        EXPECT_EQ(record.text.find("p@example.com"), std::string::npos) << record.text;
    }
}

TEST_F(SweepstakesTest, OptOutDeletesBothRecordsAndEmptiesTheMarketingCacheAtOnce)
{
    StartPlayer();
    Bridge().SweepstakesSignUp("p@example.com", false);
    Shell("INSERT OR REPLACE INTO documents VALUES('sweepstakes/" + uid +
          "', '{\"Furthest Distance\":300.0,\"Entered\":false}')");
    driver->Step(3);
    // Stops here if the planted record never reached the cache; the final check for 0.0 would
    // otherwise pass without anything having been emptied.
    ASSERT_EQ(Bridge().GetSweepstakesProperty("Furthest Distance", 0.0), 300.0);
    bool result = false;
    // The cache is read inside the handler, so it must be empty by the time the result is raised,
    // not some frames later.
    Bridge().OnSweepstakesOptOut.Add([this, &result](bool ok) {
        result = ok;
        EXPECT_EQ(Bridge().GetMarketingProperty("Email", "none"), "none");
    });
    Bridge().SweepstakesOptOut();
    driver->Step(2);
    EXPECT_TRUE(result);
    EXPECT_FALSE(Document("marketing/" + uid));
    EXPECT_FALSE(Document("sweepstakes/" + uid));
    EXPECT_TRUE(log.Contains("Sweepstakes Opted Out!"));
    // Filtered by name, since the sign-up above logs an event of its own.
    EXPECT_EQ(EventNames({"sweepstakes_opted_out"}), std::vector<std::string>{"sweepstakes_opted_out"});
    EXPECT_EQ(Bridge().GetSweepstakesProperty("Furthest Distance", 0.0), 0.0);
}

TEST_F(SweepstakesTest, FailedWritesRaiseFalseAndKeepTheCaches)
{
    StartPlayer();
    FakeBackend& backend = static_cast<FakeBackend&>(platform::LocalBackend::Get());
    *Bridge().UserMarketing = {{"Email", "p@example.com"}};
    backend.Fail("set", "unavailable");
    backend.Fail("commit", "unavailable");
    std::vector<std::string> results;
    Bridge().OnSweepstakesSignUp.Add(
        [&results](bool ok) { results.push_back(ok ? "signup ok" : "signup failed"); });
    Bridge().OnSweepstakesOptOut.Add(
        [&results](bool ok) { results.push_back(ok ? "optout ok" : "optout failed"); });
    Bridge().OnSweepstakesEntry.Add(
        [&results](bool ok) { results.push_back(ok ? "entry ok" : "entry failed"); });
    Bridge().SweepstakesSignUp("other@example.com", true);
    Bridge().SweepstakesOptOut();
    // 900 is beyond the entry distance of 500 and the cached sign-up is in place, so nothing but
    // the write can fail.
    Bridge().SweepstakesEntry(900.0f, 500.0f);
    driver->Step(2);
    EXPECT_EQ(results, (std::vector<std::string>{"signup failed", "optout failed", "entry failed"}));
    EXPECT_EQ(log.Count("Firestore Error: unavailable"), 3);
    // Still the first address: the failed sign-up did not replace it and the failed opt-out did
    // not clear it.
    EXPECT_EQ(Bridge().GetMarketingProperty("Email", ""), "p@example.com");
    EXPECT_TRUE(EventNames().empty());
}

TEST_F(SweepstakesTest, TheCachesFollowTheRecordsAndTheGettersReadTheirKinds)
{
    StartPlayer();
    // Both values are stored as strings; the getters convert them to the kind of their default,
    // giving 812.5 and true.
    Shell("INSERT OR REPLACE INTO documents VALUES('sweepstakes/" + uid +
          "', '{\"Furthest Distance\":\"812.5\",\"Entered\":\"TRUE\"}');"
          "INSERT OR REPLACE INTO documents VALUES('sweepstakes_winners/" +
          uid + "', '{\"Email\":\"w@example.com\"}')");
    driver->Step(3);
    EXPECT_EQ(Bridge().GetSweepstakesProperty("Furthest Distance", 0.0), 812.5);
    EXPECT_TRUE(Bridge().GetSweepstakesProperty("Entered", false));
    EXPECT_EQ(Bridge().GetSweepstakesWinnersProperty("Email", ""), "w@example.com");
    // Replaces the whole field set, so Entered disappears along with the old distance.
    Shell("UPDATE documents SET fields = '{\"Furthest Distance\":\"far\"}' WHERE path = 'sweepstakes/" + uid +
          "';"
          "DELETE FROM documents WHERE path = 'sweepstakes_winners/" +
          uid + "'");
    driver->Step(3);
    // The text "far" is no number, so the getter returns its default; 7.0 sets that apart from a
    // conversion that yields zero.
    EXPECT_EQ(Bridge().GetSweepstakesProperty("Furthest Distance", 7.0), 7.0);
    EXPECT_FALSE(Bridge().GetSweepstakesProperty("Entered", false));
    EXPECT_EQ(Bridge().GetSweepstakesWinnersProperty("Email", ""), "");
}

} // namespace
} // namespace tz

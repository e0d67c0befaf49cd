/*
 * Drives the airstrike screen through its lists of friends, strikes and fart groups, and checks
 * the rows a player would see. A test writes documents for player a, lets frames pass, opens the
 * canvas and then reads or taps rows; writing the friends again while the screen is open exercises
 * a rebuild. The canvas holds its selection as handles to row components, so a selection has to be
 * carried over when rows are replaced. The final test feeds malformed JSON straight to the
 * snapshot functions without a screen.
 */
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AirstrikeScreenFixture.h"
#include "core/EconomyLoader.h"
#include "engine/ui/Image.h"
#include "meta/airstrike/AirstrikeNotifications.h"
#include "meta/airstrike/AirstrikeSnapshot.h"
#include "platform/BackendFields.h"
#include "platform/Device.h"
#include "presentation/Localizer.h"

namespace tz {
namespace {

class AirstrikeListsTest : public AirstrikeScreenFixture {
protected:
    // Player a with the machine on and the intro seen, its friends and strike log as given.
    AirstrikeCanvas& OpenWith(const engine::JsonValue& friends, const engine::JsonValue& strikes = nullptr)
    {
        // The uid comes first, as the documents are written under it and tests reuse it for later
        // snapshots.
        uid = Player("a");
        SetFriends(uid, friends);
        // With the default null nothing is written here, so a test can leave the strike log out
        // altogether.
        if (!strikes.is_null()) {
            SetStrikes(uid, strikes);
        }
        // The documents get three frames before the canvas opens, the same wait the tests use
        // after a later SetFriends.
        driver->Step(3);
        AirstrikeSaveManager::AddSeen(AirstrikeCanvas::IntroKey);
        Bridge().SetUserProfile("Can Receive", true);
        return Open();
    }

    // Texts come in the order Rows gives, so comparing them checks the sorting as well as the
    // content.
    std::vector<std::string> Names(engine::ScrollRect* list, const char* path = "Text")
    {
        std::vector<std::string> names;
        for (engine::GameObject* row : Rows(list)) {
            names.push_back(TextAt(row, path));
        }
        return names;
    }

    // Whether a friend can receive shows in the alpha of the name: 0.25 when not, 1 when so.
    static float TextAlpha(engine::GameObject* row)
    {
        return row->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()->color().a;
    }

    std::string uid;
};

// Seven entries give five rows: u4 lacks a token and u5 a display name. The markup name leads
// because < sorts before letters, Alice and alice tie once case is ignored and keep the order u2,
// u3, and the accented name comes after bob.
TEST_F(AirstrikeListsTest, FriendsAreCompleteEntriesInAStableCaseInsensitiveOrder)
{
    AirstrikeCanvas& screen = OpenWith({{"u1", FriendEntry("bob", true, "t1")},
                                        {"u2", FriendEntry("Alice", true, "t2")},
                                        {"u3", FriendEntry("alice", false, "t3")},
                                        {"u4", {{"Display Name", "NoToken"}, {"Can Receive", true}}},
                                        {"u5", {{"Can Receive", "True"}, {"FCM Token", "t5"}}},
                                        {"u6", FriendEntry("\u00c9mile", true, "t6")},
                                        {"u7", FriendEntry("<color=#f00>Zed</color>", true, "t7")}});
    EXPECT_EQ(Names(screen.FriendScroller.Get()),
              (std::vector<std::string>{"<color=#f00>Zed</color>", "Alice", "alice", "bob", "\u00c9mile"}));
    EXPECT_EQ(screen.friendList.size(), 5u);
    EXPECT_FALSE(screen.WaitingText->gameObject()->activeSelf());
    // A friend who cannot receive is dimmed and cannot be picked, but can be removed.
    engine::GameObject* dimmed = Rows(screen.FriendScroller.Get())[2];
    EXPECT_FLOAT_EQ(TextAlpha(dimmed), 0.25f);
    EXPECT_FALSE(dimmed->GetComponent<engine::Button>()->interactable());
    EXPECT_TRUE(
        dimmed->transform()->Find("RemoveBtn")->gameObject()->GetComponent<engine::Button>()->interactable());
    EXPECT_FLOAT_EQ(TextAlpha(Rows(screen.FriendScroller.Get())[1]), 1.0f);
    auto* row = Rows(screen.FriendScroller.Get())[1]->GetComponent<AirstrikeFriend>();
    EXPECT_EQ(row->friendId, "u2");
    EXPECT_EQ(row->friendFCMToken, "t2");
    // Names from other players are plain text.
    EXPECT_FALSE(Rows(screen.FriendScroller.Get())[0]
                     ->transform()
                     ->Find("Text")
                     ->gameObject()
                     ->GetComponent<engine::Text>()
                     ->supportRichText());

    // The row is not interactable, so a tap on it must change neither the selection nor the view.
    Tap(dimmed->GetComponent<engine::Button>());
    EXPECT_EQ(screen.selectedFriend.Get(), nullptr);
    EXPECT_TRUE(Shown("FriendsView"));
}

TEST_F(AirstrikeListsTest, WithoutAFriendsDocumentTheListWaits)
{
    // The empty braces make a null JSON value, not an empty object, so there are no entries to
    // list.
    AirstrikeCanvas& screen = OpenWith({});
    EXPECT_TRUE(Rows(screen.FriendScroller.Get()).empty());
    EXPECT_TRUE(screen.WaitingText->gameObject()->activeSelf());
}

TEST_F(AirstrikeListsTest, ARebuildKeepsTheSelectionOnlyForAFriendStillListedWhoCanReceive)
{
    AirstrikeCanvas& screen =
        OpenWith({{"u1", FriendEntry("Bee", true, "t1")}, {"u2", FriendEntry("Cy", true, "t2")}});
    Tap(RowNamed(screen.FriendScroller.Get(), "Bee")->GetComponent<engine::Button>());
    ASSERT_EQ(screen.selectedFriend->friendId, "u1");
    // Picking a friend moves on to the groups, and Settle lets that change finish before the view
    // is read.
    Settle();
    ASSERT_TRUE(Shown("FartsView"));

    // Cy joins the list: Bee stays picked, on a new row.
    SetFriends(uid, {{"u1", FriendEntry("Bee", true, "t1")}, {"u3", FriendEntry("Ann", true, "t3")}});
    // In this snapshot u2 is gone and u3 is new, and Ann sorts ahead of Bee. The selection
    // therefore has to be found again by friendId, not by row position.
    driver->Step(3);
    ASSERT_NE(screen.selectedFriend.Get(), nullptr);
    EXPECT_EQ(screen.selectedFriend->friendId, "u1");
    // TextB is the label of a picked row, so the new row must have the picked look as well as the
    // handle.
    EXPECT_TRUE(screen.selectedFriend->transform()->Find("TextB")->gameObject()->activeSelf());
    EXPECT_TRUE(Shown("FartsView"));

    // Bee switches the machine off: the selection is lost and the screen goes back to the friends.
    SetFriends(uid, {{"u1", FriendEntry("Bee", false, "t1")}, {"u3", FriendEntry("Ann", true, "t3")}});
    driver->Step(3);
    // Being listed is not enough: u1 is still in the document, but can no longer receive.
    EXPECT_EQ(screen.selectedFriend.Get(), nullptr);
    EXPECT_TRUE(Shown("FriendsView"));
}

TEST_F(AirstrikeListsTest, RemovingAFriendAsksFirstAndTheRowGoesWithTheNextSnapshot)
{
    const std::string b = Player("b");
    AirstrikeCanvas& screen = OpenWith({{b, FriendEntry("Bee", true, "t1")}});
    Tap(RowNamed(screen.FriendScroller.Get(), "Bee")
            ->transform()
            ->Find("RemoveBtn")
            ->gameObject()
            ->GetComponent<engine::Button>());
    // The question is two localized halves with the friend's name between them, set apart by
    // spaces.
    EXPECT_EQ(Layer().popupText->text(), Localizer::GetLocalizedString("airstrike-remove-friend-1") +
                                             " Bee " +
                                             Localizer::GetLocalizedString("airstrike-remove-friend-2"));
    Layer().HandleDenyClick();
    // This leaves time for a removal to show if denying had started one.
    driver->RunFor(0.3);
    EXPECT_EQ(Rows(screen.FriendScroller.Get()).size(), 1u);

    Tap(RowNamed(screen.FriendScroller.Get(), "Bee")
            ->transform()
            ->Find("RemoveBtn")
            ->gameObject()
            ->GetComponent<engine::Button>());
    Layer().HandleAcceptClick();
    // The row may take up to a second, since it leaves when the changed document comes back and
    // not in the click itself.
    ASSERT_TRUE(driver->RunUntil([&] { return Rows(screen.FriendScroller.Get()).empty(); }, 1.0));
    EXPECT_TRUE(screen.WaitingText->gameObject()->activeSelf());
}

TEST_F(AirstrikeListsTest, TheStrikeLogShowsTheNewestFifteenNewestOnTop)
{
    engine::JsonValue strikes = engine::JsonValue::object();
    // 7 and 20 share no factor, so i * 7 % 20 hits each age from 0 to 19 once: e0 gets 0, e1 gets
    // 7, e2 gets 14, e3 gets 1. A larger age means a later stamp, so p19 is the newest.
    for (int i = 0; i < 20; ++i) {
        // Written out of order; the stamps decide.
        const int age = (i * 7) % 20;
        strikes["e" + std::to_string(i)] = {
            {"Display Name", "p" + std::to_string(age)},
            {"Type", age % 2 == 0 ? "SENT" : "received"},
            {"Timestamp", platform::BackendFields::Timestamp(serverSeconds + age * 60)}};
    }
    // A stamp that cannot be read keeps its entry out of the log.
    strikes["broken"] = {{"Display Name", "nobody"}, {"Type", "sent"}, {"Timestamp", "yesterday"}};
    AirstrikeCanvas& screen = OpenWith({}, strikes);
    const std::vector<engine::GameObject*> rows = Rows(screen.NotificationScroller.Get());
    // Of the 20 readable strikes the 15 newest are ages 19 down to 5. The names were stored as p19
    // and p5, so the rows show them in capitals.
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(TextAt(rows.front(), "Text"), "P19");
    EXPECT_EQ(TextAt(rows.back(), "Text"), "P5");
    auto icon = [](engine::GameObject* row) {
        return row->transform()->Find("Image")->gameObject()->GetComponent<engine::Image>()->sprite();
    };
    // Age 19 is odd and so received, while 18 is even and stored as SENT: the type is matched
    // without regard to case.
    EXPECT_EQ(icon(rows[0]), screen.ReceivedSprite);
    EXPECT_EQ(icon(rows[1]), screen.SentSprite);
}

TEST_F(AirstrikeListsTest, StrikeTimesReadInTheDeviceZone)
{
    struct ZoneCase {
        const char* zone;
        const char* time;
    };
    // Both texts are the same instant, 05:00 UTC on December 29. Boise is seven hours behind in
    // winter, which lands on the evening before, and Tokyo is nine hours ahead.
    for (const ZoneCase& c :
         {ZoneCase{"America/Boise", "Dec 28, 10:00PM"}, ZoneCase{"Asia/Tokyo", "Dec 29, 2:00PM"}}) {
        SCOPED_TRACE(c.zone);
        platform::DeviceOverrides overrides;
        overrides.timeZone = c.zone;
        platform::Device::Install(std::make_unique<platform::Device>(overrides));
        const engine::JsonValue strikes = {
            {"e1",
             {{"Display Name", "bee"},
              {"Type", "sent"},
              {"Timestamp", platform::BackendFields::Timestamp(serverSeconds)}}}};
        // The first zone opens the screen. The second finds it open and just refreshes the log, so
        // the zone has to be read at each refresh and not once at opening.
        if (AirstrikeCanvas::instance.Get() == nullptr) {
            OpenWith({}, strikes);
        } else {
            Screen().UpdateNotifications();
        }
        EXPECT_EQ(TextAt(Rows(Screen().NotificationScroller.Get()).front(), "Text/Time"), c.time);
    }
}

TEST_F(AirstrikeListsTest, FartGroupsAreOrderedByCostThenNameWithTheirPrices)
{
    // The remote table: a price as a text, one group left out (it costs 50), two at one price.
    EconomyLoader::FartGroupJSON_RemoteConfig = engine::JsonValue::parse(
        R"({"fartgroup-classic": 0, "fartgroup-squeaky": 1500, "fartgroup-thunder": "1500"})");
    AirstrikeCanvas& screen = OpenWith({});
    const std::vector<engine::GameObject*> rows = Rows(screen.FartScroller.Get());
    ASSERT_EQ(rows.size(), 4u);
    std::vector<std::string> ids;
    std::vector<int> costs;
    for (engine::GameObject* row : rows) {
        ids.push_back(row->GetComponent<AirstrikeFart>()->groupId);
        costs.push_back(row->GetComponent<AirstrikeFart>()->cost);
    }
    // Bubbly costs 50 because the table has no entry for it. Squeaky and thunder tie at 1500, one
    // given as a number and one as a text, and the name decides between them.
    EXPECT_EQ(ids, (std::vector<std::string>{"fartgroup-classic", "fartgroup-bubbly", "fartgroup-squeaky",
                                             "fartgroup-thunder"}));
    EXPECT_EQ(costs, (std::vector<int>{0, 50, 1500, 1500}));
    EXPECT_EQ(TextAt(rows[2], "Group/Text"), "1,500");
    // A cost of 0 reads as the localized word for free, not as a number.
    EXPECT_EQ(TextAt(rows[0], "Group/Text"), Localizer::GetLocalizedString("store_free"));
    EXPECT_EQ(TextAt(rows[0], "Text"), Localizer::GetLocalizedString("fartgroup-classic"));
}

TEST_F(AirstrikeListsTest, PickingAGroupPreviewsItAndPickingItAgainStopsIt)
{
    AirstrikeCanvas& screen = OpenWith({{"u1", FriendEntry("Bee", true, "t1")}});
    Tap(RowNamed(screen.FriendScroller.Get(), "Bee")->GetComponent<engine::Button>());
    Settle();
    engine::GameObject* squeaky = nullptr;
    for (engine::GameObject* row : Rows(screen.FartScroller.Get())) {
        if (row->GetComponent<AirstrikeFart>()->groupId == "fartgroup-squeaky") {
            squeaky = row;
        }
    }
    ASSERT_NE(squeaky, nullptr);
    Tap(squeaky->GetComponent<engine::Button>());
    EXPECT_EQ(screen.selectedFartGroup.Get(), squeaky->GetComponent<AirstrikeFart>());
    // The preview may be any one of the group's three clips, so their plays are added up and must
    // come to exactly one.
    int previews = 0;
    for (const char* clip : {"airstrike-squeaky-1", "airstrike-squeaky-2", "airstrike-squeaky-3"}) {
        previews += Plays(clip, engine::AudioCall::Play);
    }
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(squeaky->transform()->Find("TextB")->gameObject()->activeSelf());
    EXPECT_FALSE(squeaky->transform()->Find("Text")->gameObject()->activeSelf());
    // The flag is read after a frame, once the canvas has had an update with the new selection.
    driver->Step(1);
    EXPECT_TRUE(screen.isSendShowing);

    Tap(squeaky->GetComponent<engine::Button>());
    EXPECT_EQ(screen.selectedFartGroup.Get(), nullptr);
    // The preview may have drawn another clip, yet squeaky-1 must have been stopped at least
    // twice, so stopping cannot be limited to the clip that was drawn.
    EXPECT_GE(Plays("airstrike-squeaky-1", engine::AudioCall::Stop), 2);
    driver->Step(1);
    EXPECT_FALSE(screen.isSendShowing);
}

TEST(AirstrikeSnapshotTest, MalformedDocumentsAndEntriesListNothing)
{
    // In turn: a null document, an array, a string, an entry that is not an object, and an entry
    // whose name is a number and whose other fields are absent. Neither function may throw or give
    // a row for them.
    for (const char* text : {"null", "[]", "\"x\"", "{\"a\": 5}", "{\"a\": {\"Display Name\": 1}}"}) {
        SCOPED_TRACE(text);
        const engine::JsonValue fields = engine::JsonValue::parse(text);
        EXPECT_TRUE(AirstrikeSnapshot::Friends(fields).empty());
        EXPECT_TRUE(AirstrikeSnapshot::Strikes(fields, 15).empty());
    }
}

} // namespace
} // namespace tz

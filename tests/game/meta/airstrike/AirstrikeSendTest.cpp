#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AirstrikeScreenFixture.h"
#include "meta/airstrike/AirstrikePayment.h"
#include "platform/cloud_save/CloudSaveLocal.h"
#include "presentation/Localizer.h"
#include "support/FakePushMessaging.h"

namespace tz {
namespace {

// Player a with the machine on and one friend, b, who can receive; a's balance as given. Sends go to b's
// install over the shared store.
class AirstrikeSendTest : public AirstrikeScreenFixture {
protected:
    AirstrikeCanvas& OpenWithFriend(int stars)
    {
        UseNetwork();
        b = Player("b");
        bToken = push->DeviceToken();
        bName = Bridge().GetUserProperty("Display Name", "");
        a = Player("a");
        aName = Bridge().GetUserProperty("Display Name", "");
        SetFriends(a, {{b, FriendEntry(bName, true, bToken)}});
        SaveManager::EarnNormalCurrency(stars);
        driver->Step(3);
        AirstrikeSaveManager::AddSeen(AirstrikeCanvas::IntroKey);
        Bridge().SetUserProfile("Can Receive", true);
        return Open();
    }

    // Picks b and the group, and waits for the send panel.
    void Pick(const std::string& groupId)
    {
        AirstrikeCanvas& screen = Screen();
        Tap(RowNamed(screen.FriendScroller.Get(), bName)->GetComponent<engine::Button>());
        Settle();
        for (engine::GameObject* row : Rows(screen.FartScroller.Get())) {
            if (row->GetComponent<AirstrikeFart>()->groupId == groupId) {
                Tap(row->GetComponent<engine::Button>());
            }
        }
        ASSERT_NE(screen.selectedFartGroup.Get(), nullptr);
        Settle();
        ASSERT_TRUE(Visible(screen.SendPanel.Get()));
    }

    int Sends() { return static_cast<FakeBackend&>(platform::LocalBackend::Get()).Count("call"); }
    bool Finished() { return !Screen().isSending && Screen().InputOn(); }
    std::size_t FeedSize(const std::string& uid)
    {
        return Document("users/" + uid + "/data/notifications").value_or(engine::JsonValue::object()).size();
    }

    std::string a, aName, b, bName, bToken;
};

struct BalanceCase {
    const char* name;
    int stars;
    const char* group;
    bool sends;
    int left;
};

class AirstrikeBalanceTest : public AirstrikeSendTest, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(AirstrikeBalanceTest, ASendNeedsTheCostAndChargesItOnce)
{
    const BalanceCase& c = GetParam();
    AirstrikeCanvas& screen = OpenWithFriend(c.stars);
    Pick(c.group);
    const int savesBefore = cloud->saveCalls;
    Tap(screen.SendBtn.Get());
    if (!c.sends) {
        EXPECT_TRUE(log.Contains("Not Enough Stars!"));
        EXPECT_FALSE(screen.isSending);
        EXPECT_NE(screen.selectedFriend.Get(), nullptr);
        EXPECT_EQ(Sends(), 0);
        EXPECT_EQ(SaveManager::GetCurrency(), c.stars);
        return;
    }
    EXPECT_TRUE(screen.isSending);
    EXPECT_FALSE(screen.InputOn());
    EXPECT_EQ(Plays("collect-star-multiple"), 1);
    ASSERT_TRUE(driver->RunUntil([this] { return Finished(); }, 4.0, "the send finished"));
    driver->RunFor(0.6);
    EXPECT_EQ(Sends(), 1);
    EXPECT_EQ(SaveManager::GetCurrency(), c.left);
    EXPECT_EQ(screen.StarCounter->displayValue, c.left);
    EXPECT_EQ(cloud->saveCalls - savesBefore, c.stars == c.left ? 0 : 1);
    EXPECT_TRUE(Shown("FriendsView"));
    EXPECT_EQ(screen.selectedFriend.Get(), nullptr);
    EXPECT_EQ(screen.selectedFartGroup.Get(), nullptr);
    EXPECT_FALSE(screen.isSendShowing);
    EXPECT_EQ(EventNames({"airstrike_clicked_send", "airstrike_pulled_finger"}),
              std::vector<std::string>{"airstrike_clicked_send"});
}

INSTANTIATE_TEST_SUITE_P(Balances, AirstrikeBalanceTest,
                         ::testing::Values(BalanceCase{"BelowTheCost", 49, "fartgroup-squeaky", false, 49},
                                           BalanceCase{"EqualToTheCost", 50, "fartgroup-squeaky", true, 0},
                                           BalanceCase{"FreeGroupWithNoStars", 0, "fartgroup-classic", true,
                                                       0}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(AirstrikeSendTest, TheSendEndsOnceTheAnswerAndTheHandAreBothInWhateverTheOrder)
{
    for (int answerFrames : {0, 200}) {
        SCOPED_TRACE(answerFrames);
        if (AirstrikeCanvas::instance.Get() == nullptr) {
            OpenWithFriend(500);
        }
        AirstrikeCanvas& screen = Screen();
        static_cast<FakeBackend&>(platform::LocalBackend::Get()).Delay("call", answerFrames);
        Pick("fartgroup-squeaky");
        Tap(screen.SendBtn.Get());
        // The hand takes 2 s; an answer after 200 frames comes later.
        ASSERT_TRUE(
            driver->RunUntil([&screen] { return screen.isSendComplete || screen.isAnimComplete; }, 4.0));
        EXPECT_TRUE(screen.isSending);
        EXPECT_EQ(screen.isSendComplete, answerFrames == 0);
        ASSERT_TRUE(driver->RunUntil([this] { return Finished(); }, 4.0));
        EXPECT_FALSE(screen.isSendComplete || screen.isAnimComplete);
        Settle();
        EXPECT_FLOAT_EQ(screen.Hand->anchoredPosition().x, AirstrikeCanvas::ShownHandX);
        EXPECT_FLOAT_EQ(screen.Hand->transform()
                            ->Find("Finger")
                            ->gameObject()
                            ->GetComponent<engine::RectTransform>()
                            ->anchoredPosition()
                            .x,
                        AirstrikeCanvas::RestFingerX);
    }
    EXPECT_EQ(SaveManager::GetCurrency(), 400);
}

TEST_F(AirstrikeSendTest, AFailedPushKeepsTheStarsAndWritesNoEntry)
{
    AirstrikeCanvas& screen = OpenWithFriend(120);
    static_cast<FakeBackend&>(platform::LocalBackend::Get()).Fail("call", "functions unavailable");
    Pick("fartgroup-squeaky");
    Tap(screen.SendBtn.Get());
    // The press shows what would be left.
    driver->RunFor(0.6);
    EXPECT_EQ(screen.StarCounter->displayValue, 120);
    ASSERT_TRUE(driver->RunUntil([this] { return Finished(); }, 4.0));
    driver->RunFor(1.0);
    EXPECT_EQ(SaveManager::GetCurrency(), 120);
    EXPECT_EQ(screen.StarCounter->displayValue, 120);
    EXPECT_EQ(FeedSize(a), 0u);
    EXPECT_EQ(FeedSize(b), 0u);
}

TEST_F(AirstrikeSendTest, APushThatNeverAnswersEndsAfterFifteenSecondsAndALateAnswerStillPaysOnce)
{
    AirstrikeCanvas& screen = OpenWithFriend(120);
    FakeBackend& backend = static_cast<FakeBackend&>(platform::LocalBackend::Get());
    backend.Delay("call", -1);
    Pick("fartgroup-squeaky");
    Tap(screen.SendBtn.Get());
    driver->RunFor(3.0);
    EXPECT_TRUE(screen.isSending);
    EXPECT_FALSE(screen.InputOn());
    driver->JumpRealTime(15.0);
    driver->Step(2);
    EXPECT_TRUE(Finished());
    EXPECT_TRUE(log.Contains("the send did not answer in time"));
    EXPECT_EQ(SaveManager::GetCurrency(), 120);
    // The push still goes out after the screen gave up: its price is taken then, once, and the screen
    // stays as it is.
    backend.Release();
    driver->Step(3);
    EXPECT_EQ(SaveManager::GetCurrency(), 70);
    EXPECT_TRUE(platform::CloudSave::Get().Note(AirstrikePayment::NoteKey).empty());
    EXPECT_TRUE(Finished());
    EXPECT_EQ(FeedSize(a), 0u);
    driver->Step(3);
    EXPECT_EQ(SaveManager::GetCurrency(), 70);
}

// A send that timed out answers while a second one is out: the answer is told from the second send's by
// its number, so the second send keeps waiting for its own, and each strike that went out is paid once.
TEST_F(AirstrikeSendTest, ALateAnswerDuringTheNextSendIsToldFromThatSendsAnswer)
{
    AirstrikeCanvas& screen = OpenWithFriend(300);
    FakeBackend& backend = static_cast<FakeBackend&>(platform::LocalBackend::Get());
    backend.Delay("call", -1);
    Pick("fartgroup-squeaky");
    Tap(screen.SendBtn.Get());
    driver->RunFor(3.0);
    driver->JumpRealTime(15.0);
    driver->Step(2);
    ASSERT_TRUE(Finished());
    Settle();

    // The second send's answer takes 300 frames; the first one's comes out meanwhile.
    backend.Delay("call", 300);
    Pick("fartgroup-thunder");
    Tap(screen.SendBtn.Get());
    driver->Step(3);
    ASSERT_TRUE(screen.isSending);
    backend.Release();
    driver->Step(3);
    EXPECT_TRUE(
        log.Contains("Airstrike: the answer to send 1 came after send 2 began; it went out and is paid now"));
    EXPECT_TRUE(screen.isSending);
    EXPECT_FALSE(screen.isSendComplete);
    EXPECT_EQ(SaveManager::GetCurrency(), 250);
    EXPECT_FALSE(platform::CloudSave::Get().Note(AirstrikePayment::NoteKey).empty());

    ASSERT_TRUE(driver->RunUntil([this] { return Finished(); }, 8.0, "the second send finished"));
    driver->Step(3);
    EXPECT_EQ(SaveManager::GetCurrency(), 150);
    EXPECT_TRUE(platform::CloudSave::Get().Note(AirstrikePayment::NoteKey).empty());
    EXPECT_EQ(Sends(), 2);
}

// App runs whose cloud save is kept on disk: a run ends at any frame (a kill) and the next one opens the
// same stores afresh, as a new process would.
class AirstrikeKillTest : public AirstrikeSendTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        AirstrikeSendTest::SetUp();
        OpenSave();
    }
    void OpenSave()
    {
        cloud = nullptr;
        platform::CloudSave::Install(nullptr);
        platform::CloudSaveLocal::Options options;
        options.localPath = (folder.Path() / "cloud-local.db").string();
        options.cloudPath = (folder.Path() / "cloud-cloud.db").string();
        platform::CloudSave::Install(std::make_unique<platform::CloudSaveLocal>(options));
        SaveManager::SetupCloudVars();
    }
    // The app of a ends while its send's answer is still out. The backend had already taken the push
    // (`wentOut`) or had not; either way no answer reaches the game.
    void Kill(bool wentOut)
    {
        FirebaseManager::ResetInstance();
        std::unique_ptr<platform::LocalBackend> backend = platform::LocalBackend::Install(nullptr);
        if (wentOut) {
            static_cast<FakeBackend&>(*backend).Release();
            backend->Pump();
        }
        backend.reset();
        Eng().LoadScene("Title");
        driver->Step(2);
    }
    // The next start of a, through to the point where the saved state is loaded.
    void Restart()
    {
        OpenSave();
        log.Clear();
        Player("a");
        SaveManager::Continue();
    }
    std::int64_t SendsOfA()
    {
        std::string error;
        return platform::LocalBackend::Get().PushesSent(a, error).value_or(-1);
    }
};

// A kill between the send and its answer: the next start pays a strike that went out exactly once, and
// drops one that never left without a charge; later starts change nothing.
TEST_P(AirstrikeKillTest, AStrikeCutOffBeforeItsAnswerIsSettledOnceAtTheNextStart)
{
    const bool wentOut = GetParam();
    AirstrikeCanvas& screen = OpenWithFriend(300);
    static_cast<FakeBackend&>(platform::LocalBackend::Get()).Delay("call", -1);
    Pick("fartgroup-thunder");
    Tap(screen.SendBtn.Get());
    driver->Step(3);
    ASSERT_TRUE(screen.isSending);
    Kill(wentOut);

    Restart();
    EXPECT_EQ(SendsOfA(), wentOut ? 1 : 0);
    EXPECT_EQ(SaveManager::GetCurrency(), wentOut ? 200 : 300);
    EXPECT_TRUE(log.Contains(wentOut ? "went out before the game ended; it is paid now"
                                     : "did not go out before the game ended; nothing is charged"));
    for (int run = 0; run < 2; ++run) {
        Restart();
        EXPECT_EQ(SaveManager::GetCurrency(), wentOut ? 200 : 300) << "run " << run;
        EXPECT_FALSE(log.Contains("before the game ended")) << "run " << run;
    }
}

INSTANTIATE_TEST_SUITE_P(Kills, AirstrikeKillTest, ::testing::Bool(),
                         [](const auto& testCase) { return testCase.param ? "WentOut" : "NeverLeft"; });

// A kept price whose text cannot be read takes nothing and is dropped, with a line that says so.
TEST_F(AirstrikeSendTest, AKeptPriceThatCannotBeReadIsDroppedWithoutACharge)
{
    OpenWithFriend(300);
    for (const char* text : {"lots a 0", "100", "-5 a 0", "100 a 0 extra"}) {
        SCOPED_TRACE(text);
        platform::CloudSave::Get().SetNote(AirstrikePayment::NoteKey, text);
        log.Clear();
        AirstrikePayment::SettleKept();
        EXPECT_EQ(SaveManager::GetCurrency(), 300);
        EXPECT_TRUE(platform::CloudSave::Get().Note(AirstrikePayment::NoteKey).empty());
        EXPECT_TRUE(log.Contains("cannot be read; it is dropped without a charge"));
    }
}

TEST_F(AirstrikeSendTest, TheLeverSpringsBackBeforeTheEndAndSendsAtIt)
{
    AirstrikeCanvas& screen = OpenWithFriend(500);
    Pick("fartgroup-squeaky");
    engine::RectTransform* finger =
        screen.Hand->transform()->Find("Finger")->gameObject()->GetComponent<engine::RectTransform>();
    auto* cover = screen.Hand->transform()->Find("Cover")->gameObject()->GetComponent<engine::CanvasGroup>();
    const engine::Vec2 grip = Middle(*finger);

    // 60 units along: the cover is gone, the finger springs back on release.
    Touch(engine::InputEventType::TouchDown, grip);
    Touch(engine::InputEventType::TouchMove, {grip.x + 10, grip.y});
    EXPECT_NEAR(finger->anchoredPosition().x, AirstrikeCanvas::RestFingerX + 10, 0.01f);
    EXPECT_NEAR(cover->alpha(), 1.0f - 10.0f / 19.5f, 0.01f);
    Touch(engine::InputEventType::TouchMove, {grip.x + 60, grip.y});
    EXPECT_FLOAT_EQ(cover->alpha(), 0.0f);
    Touch(engine::InputEventType::TouchUp, {grip.x + 60, grip.y});
    driver->RunFor(0.3);
    EXPECT_FLOAT_EQ(finger->anchoredPosition().x, AirstrikeCanvas::RestFingerX);
    EXPECT_FLOAT_EQ(cover->alpha(), 1.0f);
    EXPECT_EQ(Sends(), 0);

    // Pulled to the end it sends by itself, without the pull of the send button.
    Touch(engine::InputEventType::TouchDown, grip);
    Touch(engine::InputEventType::TouchMove, {grip.x + 50, grip.y});
    EXPECT_FALSE(screen.isSending);
    Touch(engine::InputEventType::TouchMove, {grip.x + 94, grip.y});
    EXPECT_TRUE(screen.isSending);
    Touch(engine::InputEventType::TouchUp, {grip.x + 94, grip.y});
    EXPECT_EQ(EventNames({"airstrike_clicked_send", "airstrike_pulled_finger"}),
              std::vector<std::string>{"airstrike_pulled_finger"});
    ASSERT_TRUE(driver->RunUntil([this] { return Finished(); }, 4.0));
    EXPECT_EQ(Sends(), 1);
}

TEST_F(AirstrikeSendTest, AStrikeReachesTheFriendsInstallAndBothLogs)
{
    AirstrikeCanvas& screen = OpenWithFriend(300);
    // b's device runs beside a's app.
    FakePushMessaging bDevice((folder.Path() / "b-push.json").string());
    std::vector<platform::PushMessage> arrived;
    bDevice.Start(nullptr, [&arrived](const platform::PushMessage& m) { arrived.push_back(m); });

    Pick("fartgroup-thunder");
    Tap(screen.SendBtn.Get());
    ASSERT_TRUE(driver->RunUntil([this] { return Finished(); }, 4.0));
    ASSERT_TRUE(driver->RunUntil([&] { return FeedSize(a) == 1 && FeedSize(b) == 1; }, 2.0, "both logs"));
    driver->Step(3);
    EXPECT_EQ(SaveManager::GetCurrency(), 200);
    ASSERT_EQ(Rows(screen.NotificationScroller.Get()).size(), 1u);
    EXPECT_EQ(TextAt(Rows(screen.NotificationScroller.Get()).front(), "Text"), AirstrikeText::Upper(bName));

    bDevice.Pump();
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0].from, a);
    ASSERT_TRUE(arrived[0].data.has_value());
    std::string sound;
    for (const auto& [key, value] : *arrived[0].data) {
        if (key == "sound") {
            sound = value;
        }
    }
    EXPECT_EQ(sound.rfind("airstrike-thunder-", 0), 0u) << sound;

    // b's app takes the message in: the sound plays and the banner names a.
    Player("b");
    const engine::JsonValue bFeed = Document("users/" + b + "/data/notifications").value();
    EXPECT_EQ(bFeed.begin().value()["Type"], "received");
    EXPECT_EQ(bFeed.begin().value()["Display Name"], aName);
    Bridge().OnMessageReceived(arrived[0]);
    EXPECT_EQ(Layer().txt->text(),
              aName + " " + Localizer::GetLocalizedString("airstrike-notification-in-game"));
    EXPECT_EQ(SaveManager::GetCurrency(), 200);
}

} // namespace
} // namespace tz

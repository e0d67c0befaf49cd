/*
 * Plays the airstrike screen frame by frame with real touches and checks the view, the panels, the
 * logged events, the save record and the backend profile. A test first sets up what the screen
 * decides on (a ready backend, the seen intro, the Can Receive property, friends, network answers)
 * and calls Open last, because the starting view is chosen when the screen starts. After that,
 * taps change the state, and frames or clock jumps let slides, profile writes and timeouts take
 * effect. The tests cover the start, the first visit, invite links, stealth, switching off and the
 * notification prompt.
 */
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AirstrikeScreenFixture.h"
#include "engine/input/OnScreenKeyboard.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "meta/airstrike/AirstrikeListHeader.h"
#include "platform/ShareSheet.h"
#include "presentation/Localizer.h"

namespace tz {
namespace {

using AirstrikeScreenTest = AirstrikeScreenFixture;

struct StartCase {
    const char* name;
    bool backendReady;
    bool introSeen;
    bool canReceive;
    const char* view;
    // The expected state of the machine. The switch's icons, the profile and dealt-it panels and
    // the hand are all expected to follow it.
    bool machineOn;
};

class AirstrikeStartTest : public AirstrikeScreenFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(AirstrikeStartTest, TheStartingViewFollowsTheBackendTheIntroAndTheSwitch)
{
    const StartCase& c = GetParam();
    if (c.backendReady) {
        Player("a");
        Bridge().SetUserProfile("Can Receive", c.canReceive);
    } else {
        // Starts a run without waiting for the bridge, which leaves the backend not ready when the
        // screen opens.
        NewRun("a");
        UseDataFolder("a");
    }
    if (c.introSeen) {
        AirstrikeSaveManager::AddSeen(AirstrikeCanvas::IntroKey);
    }
    AirstrikeCanvas& screen = Open();
    EXPECT_EQ(screen.CurrentViewName(), c.view);
    EXPECT_EQ(screen.machineEnabled, c.machineOn);
    // The switch depends on the backend alone: it can be pressed in the intro and off views, where
    // the machine is still off.
    EXPECT_EQ(screen.SwitchBtn->interactable(), c.backendReady);
    EXPECT_EQ(screen.SwitchBtn->transform()->Find("On")->gameObject()->activeSelf(), c.machineOn);
    EXPECT_EQ(screen.SwitchBtn->transform()->Find("Off")->gameObject()->activeSelf(), !c.machineOn);
    EXPECT_EQ(screen.isProfileShowing, c.machineOn);
    EXPECT_EQ(Visible(screen.DealtItPanel.Get()), c.machineOn);
    EXPECT_FLOAT_EQ(screen.Hand->anchoredPosition().x,
                    c.machineOn ? AirstrikeCanvas::ShownHandX : AirstrikeCanvas::HiddenHandX);
    // Only the named view is seen and touched.
    for (const auto& view : screen.Views) {
        // Goes through every view, so a second one left visible fails as surely as the wrong one.
        EXPECT_EQ(Visible(view.Get()), view->gameObject()->name() == c.view) << view->gameObject()->name();
    }
    // The start never writes the switch.
    EXPECT_EQ(EventNames({"airstrike_machine_on", "airstrike_machine_off"}), std::vector<std::string>{});
}

// The order of the decisions shows in the values: BackendNotReady has seen the intro and still
// gets BrokenView, and IntroUnseen has Can Receive set and still starts in IntroView with the
// machine off. Only when both hurdles are passed does Can Receive choose between OffView and
// FriendsView.
INSTANTIATE_TEST_SUITE_P(
    Starts, AirstrikeStartTest,
    ::testing::Values(StartCase{"BackendNotReady", false, true, true, "BrokenView", false},
                      StartCase{"IntroUnseen", true, false, true, "IntroView", false},
                      StartCase{"SwitchedOffOnTheBackend", true, true, false, "OffView", false},
                      StartCase{"SwitchedOn", true, true, true, "FriendsView", true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The list views' builder hands each its header's group: putting a list view in place shows its own
// header and hides the other's; views without a list have none.
TEST_F(AirstrikeScreenTest, EachListViewShowsItsOwnHandedHeader)
{
    AirstrikeCanvas& screen = Open();
    std::vector<const engine::CanvasGroup*> headers;
    for (const auto& view : screen.Views) {
        ASSERT_NE(view.Get(), nullptr);
        const std::string name = view->gameObject()->name();
        SCOPED_TRACE(name);
        auto* list = view->gameObject()->GetComponent<AirstrikeListHeader>();
        const bool isList = name == "FriendsView" || name == "FartsView";
        ASSERT_EQ(list != nullptr, isList);
        if (list != nullptr) {
            // Looks the header up by its path, independently of the component, to check that the
            // builder handed over the group of this very view.
            engine::Transform* image = view->transform()->Find("Scroll View/Top/Image");
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(list->header.Get(), image->gameObject()->GetComponent<engine::CanvasGroup>());
            headers.push_back(list->header.Get());
        }
    }
    ASSERT_EQ(headers.size(), 2u);
    // With one shared group, showing the header of one list would also show that of the other.
    EXPECT_NE(headers[0], headers[1]);
    for (const char* shown : {"FriendsView", "FartsView"}) {
        SCOPED_TRACE(shown);
        // The second round also has to hide the header that the first one showed.
        screen.SetView(shown);
        for (const auto& view : screen.Views) {
            if (auto* list = view->gameObject()->GetComponent<AirstrikeListHeader>()) {
                // No frame runs after SetView, so the header must change at once and not by a
                // fade.
                EXPECT_EQ(list->header->alpha(), view->gameObject()->name() == shown ? 1.0f : 0.0f)
                    << view->gameObject()->name();
            }
        }
    }
}

TEST_F(AirstrikeScreenTest, NameLabelsSayLoadingUntilTheProfileHoldsAName)
{
    NewRun("a");
    UseDataFolder("a");
    AirstrikeCanvas& screen = Open();
    EXPECT_EQ(screen.NameCreateText->text(), "LOADING");
    EXPECT_EQ(screen.ProfileNameText->text(), "LOADING");
    // Setting the name works before the backend is ready; the labels pick it up on the next frame.
    Bridge().SetUserProfile("Display Name", "Sly Fox");
    driver->Step(1);
    EXPECT_EQ(screen.NameCreateText->text(), "Sly Fox");
    EXPECT_EQ(screen.ProfileNameText->text(), "Sly Fox");
}

TEST_F(AirstrikeScreenTest, StealthIsForcedOffAtTheStartAndFullVolumeReturnsWhenLeaving)
{
    Player("a");
    AirstrikeSaveManager::SetStealthMode(true);
    // Stealth is on in the record and on disk before the screen opens, so the false read
    // afterwards can only come from the screen's start.
    AirstrikeSaveManager::SaveGame(false);
    AirstrikeCanvas& screen = Open();
    EXPECT_FALSE(AirstrikeSaveManager::GetStealthMode());
    EXPECT_NE(AirstrikeSaveManager::SaveJSON.dump().find("\"stealth\":false"), std::string::npos);
    EXPECT_FLOAT_EQ(ListenerVolume(), 1.0f);
    EXPECT_FALSE(screen.StealthPanel->activeSelf());

    Tap(screen.StealthBtn.Get());
    EXPECT_TRUE(AirstrikeSaveManager::GetStealthMode());
    EXPECT_FLOAT_EQ(ListenerVolume(), 0.0f);
    engine::GameObject* holder = screen.StealthBtn->gameObject()->parent();
    // The icons run opposite to the setting: with stealth on, "On" is hidden and "Off" is shown.
    EXPECT_FALSE(holder->transform()->Find("On")->gameObject()->activeSelf());
    EXPECT_TRUE(holder->transform()->Find("Off")->gameObject()->activeSelf());
    // Only the tap is logged. Forcing stealth off at the start leaves no event.
    EXPECT_EQ(EventNames({"airstrike_stealth_on", "airstrike_stealth_off"}),
              std::vector<std::string>{"airstrike_stealth_on"});

    Eng().LoadScene("Title");
    // The listener volume belongs to an engine service that outlives the scene, so a volume left
    // at 0 would mute the title scene too.
    driver->Step(2);
    EXPECT_EQ(AirstrikeCanvas::instance.Get(), nullptr);
    EXPECT_FLOAT_EQ(ListenerVolume(), 1.0f);
}

TEST_F(AirstrikeScreenTest, TheFirstVisitSwitchesOnNamesTheMachineAndInvites)
{
    Player("a");
    AirstrikeCanvas& screen = Open();
    ASSERT_TRUE(Shown("IntroView"));
    Tap(screen.SwitchBtn.Get());
    EXPECT_TRUE(screen.machineEnabled);
    EXPECT_TRUE(Shown("NameCreateView"));
    EXPECT_EQ(Plays("airstrike-machine-power-on"), 1);
    // Tap aims at the middle of a button's present rectangle, so the sliding view has to come to
    // rest before its edit button is touched. The extra frames give the switch's profile write
    // time to arrive.
    Settle();
    driver->Step(5);
    EXPECT_TRUE(Bridge().GetUserProperty("Can Receive", false));

    // The switch is ignored while the machine gets its name.
    Tap(screen.SwitchBtn.Get());
    EXPECT_TRUE(screen.machineEnabled);
    EXPECT_TRUE(Shown("NameCreateView"));

    // The keyboard opens with the name, the placeholder and the limit; done types the new name.
    Tap(screen.EditBtns.front().Get());
    ASSERT_NE(screen.mobileKeyboard, nullptr);
    // Keeps the keyboard alive for the test, since the screen lets go of its own pointer once the
    // keyboard has closed.
    std::shared_ptr<engine::OnScreenKeyboard> keyboard = screen.mobileKeyboard;
    EXPECT_EQ(keyboard->options().text, Bridge().GetUserProperty("Display Name", ""));
    EXPECT_EQ(keyboard->placeholder(), "Enter Display Name...");
    EXPECT_EQ(keyboard->characterLimit(), 16);
    EXPECT_FALSE(keyboard->options().multiline);
    keyboard->SetText("Captain Toot <b>x</b> and more");
    keyboard->Close(engine::KeyboardStatus::Done);
    driver->Step(1);
    EXPECT_EQ(screen.mobileKeyboard, nullptr);
    // Cut at the limit of 16 characters: "Captain Toot " takes 13 and "<b>" the last three. The
    // tag has to appear as plain text, which is why the label must not support rich text.
    EXPECT_EQ(screen.NameCreateText->text(), "Captain Toot <b>");
    EXPECT_FALSE(screen.NameCreateText->supportRichText());
    // The label changes within a frame, but the profile is written through the backend and may
    // take longer.
    ASSERT_TRUE(driver->RunUntil(
        [this] { return Bridge().GetUserProperty("Display Name", "") == "Captain Toot <b>"; }, 1.0));

    // A cancelled keyboard changes nothing.
    Tap(screen.EditBtns.front().Get());
    screen.mobileKeyboard->SetText("Nope");
    screen.mobileKeyboard->Close(engine::KeyboardStatus::Cancelled);
    driver->Step(1);
    EXPECT_EQ(screen.NameCreateText->text(), "Captain Toot <b>");

    Tap(screen.ConfirmBtn.Get());
    EXPECT_TRUE(Shown("InviteView"));
    EXPECT_TRUE(AirstrikeSaveManager::CheckSeen(AirstrikeCanvas::IntroKey));
    Settle();
    Tap(screen.InviteBtns.front().Get());
    EXPECT_TRUE(Shown("FriendsView"));
    EXPECT_TRUE(screen.isProfileShowing);
    // The edit event is there twice although the second keyboard was cancelled, so it does not
    // stand for a changed name. The invite button logs both the initial and the general invite
    // event.
    EXPECT_EQ(EventNames({"airstrike_machine_on", "airstrike_machine_name_editted",
                          "airstrike_machine_name_confirmed", "airstrike_shared_initial_invite",
                          "airstrike_shared_invite"}),
              (std::vector<std::string>{"airstrike_machine_on", "airstrike_machine_name_editted",
                                        "airstrike_machine_name_editted", "airstrike_machine_name_confirmed",
                                        "airstrike_shared_initial_invite", "airstrike_shared_invite"}));
    // The screen takes its input back with the link's answer.
    ASSERT_TRUE(driver->RunUntil([&screen] { return screen.InputOn(); }, 2.0, "the link's answer"));
}

TEST_F(AirstrikeScreenTest, AFirstVisitWithFriendsLeavesTheInviteViewOnTheNextFrame)
{
    const std::string a = Player("a");
    // Written into the store behind the screen's back; the frames after it let the friends reach
    // the running bridge before the screen opens.
    SetFriends(a, {{"friendB", FriendEntry("Bee", true, "tokenB")}});
    driver->Step(3);
    AirstrikeCanvas& screen = Open();
    Tap(screen.SwitchBtn.Get());
    Settle();
    // The invite view gives way within the frame of the confirm tap.
    Tap(screen.ConfirmBtn.Get());
    EXPECT_TRUE(Shown("FriendsView"));
    EXPECT_TRUE(screen.isDealtItShowing);
    EXPECT_TRUE(screen.isHandShowing);
}

TEST_F(AirstrikeScreenTest, AnInviteLinkThatNeverAnswersGivesTheInputBackAfterTenSeconds)
{
    // A negative poll count makes the link route never answer, which leaves the screen's own time
    // limit as the only way out of the wait.
    UseNetwork(-1);
    Player("a");
    AirstrikeSaveManager::AddSeen(AirstrikeCanvas::IntroKey);
    Bridge().SetUserProfile("Can Receive", true);
    AirstrikeCanvas& screen = Open();
    std::vector<bool> answers;
    Bridge().OnCreateDynamicLink.Add([&answers](bool ok) { answers.push_back(ok); });
    Tap(screen.InviteBtns.back().Get());
    EXPECT_FALSE(screen.InputOn());
    // The jumps lie on either side of the ten seconds: 9.5 is still too early, and 0.6 more makes
    // 10.1. Each needs a frame after it, in which the screen can notice the new time.
    driver->JumpRealTime(9.5);
    driver->Step(1);
    EXPECT_FALSE(screen.InputOn());
    driver->JumpRealTime(0.6);
    driver->Step(1);
    EXPECT_TRUE(screen.InputOn());
    // Running out of time returns the input without reporting a failure to the link's listeners.
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(log.Contains("the invite link did not answer in time"));
}

TEST_F(AirstrikeScreenTest, AnInviteLinkThatCannotBeRequestedGivesTheInputBackAtOnce)
{
    UseNetwork(-1);
    // Has to follow UseNetwork, which installs fresh settings and would put the link base back.
    platform::Settings::Get().Set(FirebaseManager::InviteLinkBaseSetting, "");
    Player("a");
    AirstrikeSaveManager::AddSeen(AirstrikeCanvas::IntroKey);
    Bridge().SetUserProfile("Can Receive", true);
    AirstrikeCanvas& screen = Open();
    std::vector<bool> answers;
    Bridge().OnCreateDynamicLink.Add([&answers](bool ok) { answers.push_back(ok); });
    Tap(screen.InviteBtns.back().Get());
    // The two frames of the tap are enough here; no clock jump is needed, unlike for a link that
    // was requested and never answers.
    EXPECT_TRUE(screen.InputOn());
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(log.Contains("Invite links: the invite request cannot be built"));
    EXPECT_TRUE(platform::ShareSheet::Get().Shares().empty());
    // The wait is over: the ten-second guard has nothing left to end.
    driver->JumpRealTime(10.5);
    driver->Step(1);
    EXPECT_FALSE(log.Contains("the invite link did not answer in time"));
}

TEST_F(AirstrikeScreenTest, SwitchingOffClearsTheSelectionStopsTheSoundsAndHidesThePanels)
{
    const std::string a = Player("a");
    SetFriends(a, {{"friendB", FriendEntry("Bee", true, "tokenB")}});
    driver->Step(3);
    AirstrikeSaveManager::AddSeen(AirstrikeCanvas::IntroKey);
    Bridge().SetUserProfile("Can Receive", true);
    AirstrikeCanvas& screen = Open();
    // Choosing a friend leads to the farts view, and choosing a group there brings up the send
    // panel. Without both choices the checks for an empty selection and hidden panels would prove
    // nothing.
    Tap(RowNamed(screen.FriendScroller.Get(), "Bee")->GetComponent<engine::Button>());
    Settle();
    ASSERT_TRUE(Shown("FartsView"));
    Tap(Rows(screen.FartScroller.Get()).front()->GetComponent<engine::Button>());
    driver->Step(1);
    ASSERT_TRUE(screen.isSendShowing);

    Tap(screen.SwitchBtn.Get());
    EXPECT_FALSE(screen.machineEnabled);
    EXPECT_TRUE(Shown("OffView"));
    EXPECT_EQ(screen.selectedFriend.Get(), nullptr);
    EXPECT_EQ(screen.selectedFartGroup.Get(), nullptr);
    EXPECT_FALSE(screen.isSendShowing || screen.isProfileShowing || screen.isDealtItShowing ||
                 screen.isHandShowing);
    // Asks for at least one stop, since it matters that the sound ends and not how often that is
    // requested.
    EXPECT_GE(Plays(AirstrikeCanvas::FartMachineSfx, engine::AudioCall::Stop), 1);
    EXPECT_GE(Plays("airstrike-classic-1", engine::AudioCall::Stop), 1);
    EXPECT_EQ(Plays("airstrike-machine-power-off"), 1);
    // The default of true keeps a missing property from passing as switched off.
    ASSERT_TRUE(driver->RunUntil([this] { return !Bridge().GetUserProperty("Can Receive", true); }, 1.0));
    // No event for switching on: the machine was already on when the screen opened, and only the
    // tap counts.
    EXPECT_EQ(EventNames({"airstrike_machine_on", "airstrike_machine_off"}),
              std::vector<std::string>{"airstrike_machine_off"});
}

TEST_F(AirstrikeScreenTest, WithoutNotificationsTheScreenRecommendsThem)
{
    UseNetwork(0, false);
    Player("a");
    // The pointer is null until UseNetwork has installed the bridge, and the flag must be set
    // before the screen opens and asks about notifications.
    android->android = true;
    Open();
    AirstrikeNotifications& layer = Layer();
    EXPECT_EQ(layer.popupText->text(),
              Localizer::GetLocalizedString("airstrike-recommend-push-notifications"));
    EXPECT_TRUE(layer.popupAcceptBtn->gameObject()->activeSelf());
    EXPECT_TRUE(layer.popupDenyBtn->gameObject()->activeSelf());
    // Counted right before the click, so calls made while the screen opened cannot satisfy the
    // check.
    const std::size_t callsBefore = android->calls.size();
    layer.HandleAcceptClick();
    EXPECT_GT(android->calls.size(), callsBefore) << "the settings page is asked for";
}

} // namespace
} // namespace tz

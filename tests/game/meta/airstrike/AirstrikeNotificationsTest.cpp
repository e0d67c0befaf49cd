/*
 * Tests the layer that shows airstrike banners and popups above the running scene. Banners wait in
 * a queue and show one after another, while a new popup replaces the current one at once, and both
 * keep moving when the game's time is stopped. A button handler runs the popup's callbacks once
 * and slides it out. Most tests call the layer directly; the touch tests send scripted taps
 * through the input system to see what gets past the blocker.
 */
#include "NotificationsFixture.h"

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TapCollider.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TouchBridge.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tz {
namespace {

// The empty subclass gives these tests their own suite name on the shared fixture.
class AirstrikeNotificationsTest : public NotificationsFixture {};

TEST_F(AirstrikeNotificationsTest, TheLayerIsOnePersistentObjectBuiltOnceFromItsTemplate)
{
    engine::GameObject* object = Eng().FindObject("Airstrike Notifications");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->scene(), &Eng().PersistentScene());
    EXPECT_EQ(&AirstrikeNotifications::instance(), layer);
    // Both calls repeat work already done for this layer, and must leave the one canvas in place.
    layer->Setup();
    AirstrikeNotifications::Init();
    ASSERT_EQ(object->children().size(), 1u) << "built once";
    engine::GameObject* canvas = object->children().front().get();
    EXPECT_EQ(canvas->name(), "AirstrikeNotificationCanvas");
    // The parts the layer works with are the ones its builder handed to this copy.
    auto of = [](const auto& handle) -> const engine::Transform* {
        // An unset handle becomes null, so the comparison below reports it by path instead of
        // dereferencing it.
        return handle ? handle->transform() : nullptr;
    };
    const struct {
        const char* path;
        const engine::Transform* handed;
    } parts[] = {
        {"Popup", of(layer->popupGroup)},
        {"Popup/Fade", of(layer->popupFadeGroup)},
        {"Popup/Panel", of(layer->popupPanel)},
        {"Popup/Panel/Text", of(layer->popupText)},
        {"Popup/Panel/Group/AcceptBtn", of(layer->popupAcceptBtn)},
        {"Popup/Panel/Group/DenyBtn", of(layer->popupDenyBtn)},
        {"Blocker", of(layer->popupBlocker)},
        {"SafeArea/Panel", of(layer->panel)},
        {"SafeArea/Panel/Text", of(layer->txt)},
    };
    for (const auto& part : parts) {
        // This is asserted first, as an unset handle and a path that finds nothing would both be
        // null and compare equal.
        ASSERT_NE(canvas->transform()->Find(part.path), nullptr) << part.path;
        EXPECT_EQ(part.handed, canvas->transform()->Find(part.path)) << part.path;
    }

    // At rest: the popup hidden and touch-free, the banner out of sight and empty.
    EXPECT_TRUE(layer->isSetup);
    EXPECT_FALSE(BlockerShown());
    EXPECT_EQ(layer->popupGroup->alpha(), 0.0f);
    // An invisible group can still catch touches, so raycasts are checked apart from alpha.
    EXPECT_FALSE(layer->popupGroup->blocksRaycasts);
    EXPECT_FALSE(layer->isShowing);
    EXPECT_EQ(BannerY(), AirstrikeNotifications::BannerHiddenY);
    EXPECT_EQ(layer->txt->text(), "");

    // It outlives scene changes.
    Eng().RegisterScene("Elsewhere", [](engine::Scene&) {});
    Eng().LoadScene("Elsewhere");
    driver->Step(2);
    EXPECT_EQ(Eng().FindObject("Airstrike Notifications"), object);
    EXPECT_EQ(&AirstrikeNotifications::instance(), layer);
}

TEST_F(AirstrikeNotificationsTest, QueuedBannersShowInOrderThreeSecondsEachWhileGameTimeStands)
{
    // At time scale 0 a slide or wait tied to game time would never finish, so the whole sequence
    // has to run on unscaled time.
    engine::Time::SetTimeScale(0);
    const double gameTime = Eng().clock().gameTime;
    layer->AddNotificationQueue("Ann sent you an airstrike!");
    layer->AddNotificationQueue("Bob sent you an airstrike!");
    layer->AddNotificationQueue("Cy sent you an airstrike!");
    // The first banner shows within the call itself, which leaves two waiting.
    EXPECT_EQ(layer->txt->text(), "Ann sent you an airstrike!");
    EXPECT_EQ(layer->notificationQueue.size(), 2u);

    // The readings fall at 1.0, 2.9, 3.1, 5.9, 6.1 and 9.1 seconds in total. Apart from the first,
    // each is 0.1 s away from a change due at 3, 6 or 9 seconds.
    Seconds(1.0);
    EXPECT_NEAR(BannerY(), AirstrikeNotifications::BannerShownY, 0.01f) << "in after 0.5 s";
    Seconds(1.9);
    EXPECT_EQ(layer->txt->text(), "Ann sent you an airstrike!") << "2.9 s";
    Seconds(0.2);
    EXPECT_EQ(layer->txt->text(), "Bob sent you an airstrike!") << "3.1 s";
    // The hidden position has the larger y, so a value above BannerShownY means the slide has
    // started over; it is 0.1 s into its 0.5 s here.
    EXPECT_GT(BannerY(), AirstrikeNotifications::BannerShownY) << "the next one slides in afresh";
    Seconds(2.8);
    EXPECT_EQ(layer->txt->text(), "Bob sent you an airstrike!") << "5.9 s";
    Seconds(0.2);
    EXPECT_EQ(layer->txt->text(), "Cy sent you an airstrike!") << "6.1 s";
    EXPECT_TRUE(layer->notificationQueue.empty());
    Seconds(3.0);
    EXPECT_FALSE(layer->isShowing);
    EXPECT_NEAR(BannerY(), AirstrikeNotifications::BannerHiddenY, 0.01f);
    EXPECT_EQ(Eng().clock().gameTime, gameTime) << "the game's time stood still throughout";

    // A later banner starts on its own.
    layer->AddNotificationQueue("Dee sent you an airstrike!");
    EXPECT_TRUE(layer->isShowing);
    EXPECT_EQ(layer->txt->text(), "Dee sent you an airstrike!");
}

// GoogleTest uses name as the test's suffix, so it must be unique and made of letters, digits or
// underscores.
struct ButtonCase {
    const char* name;
    bool accept;
};

class AirstrikePopupButtonTest : public NotificationsFixture,
                                 public ::testing::WithParamInterface<ButtonCase> {
protected:
    // This calls the handler directly, without a touch or a button component in between.
    void Click()
    {
        if (GetParam().accept) {
            layer->HandleAcceptClick();
        } else {
            layer->HandleDenyClick();
        }
    }
};

TEST_P(AirstrikePopupButtonTest, RunsItsCallbacksOnceThenALaterPopupCallsNothing)
{
    int accepted = 0;
    int denied = 0;
    layer->CleanPopupCallbacks();
    layer->OnPopupAccept.Add([&] { ++accepted; });
    layer->OnPopupDeny.Add([&] { ++denied; });
    layer->ShowPopup("Remove Bob from your friends?", true, true);
    Seconds(0.5);

    Click();
    EXPECT_EQ(accepted, GetParam().accept ? 1 : 0);
    EXPECT_EQ(denied, GetParam().accept ? 0 : 1);
    // Both lists are emptied whichever button was pressed, so the callback not taken cannot fire
    // for a later popup.
    EXPECT_TRUE(layer->OnPopupAccept.Empty());
    EXPECT_TRUE(layer->OnPopupDeny.Empty());
    // The callbacks have run within the click, but the sound is counted after a frame.
    driver->Step(1);
    EXPECT_EQ(TapSounds(), 1);
    Seconds(0.3);
    EXPECT_FALSE(BlockerShown());
    EXPECT_EQ(layer->popupGroup->alpha(), 0.0f);
    EXPECT_FALSE(layer->popupGroup->blocksRaycasts);
    EXPECT_NEAR(PopupY(), AirstrikeNotifications::PopupHiddenY, 0.01f);

    // A popup shown without new callbacks closes on either button and calls nothing.
    layer->ShowPopup("You cannot invite yourself.", true, false);
    Seconds(0.5);
    layer->HandleAcceptClick();
    // This popup is shown straight after the accept, with no time for the slide-out to end, and is
    // denied before a frame passes. The total stays at the 1 from the first popup.
    layer->ShowPopup("Your friend list is full.", true, true);
    layer->HandleDenyClick();
    EXPECT_EQ(accepted + denied, 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, AirstrikePopupButtonTest,
                         ::testing::Values(ButtonCase{"Accept", true}, ButtonCase{"Deny", false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(AirstrikeNotificationsTest, ACallbackThatOpensAnotherPopupKeepsItsNewCallbacks)
{
    int second = 0;
    // The callback puts in new callbacks while the old ones are being run. Clearing the lists
    // after that run would lose the new one and leave second at 0, so they have to be emptied
    // beforehand. Closing has the same order: a slide-out begun after the callback would take the
    // new popup away.
    layer->OnPopupAccept.Add([&] {
        layer->CleanPopupCallbacks();
        layer->OnPopupAccept.Add([&] { ++second; });
        layer->ShowPopup("Sure?", true, false);
    });
    layer->ShowPopup("Remove Bob?", true, true);
    Seconds(0.5);
    layer->HandleAcceptClick();
    // Other tests give a slide-out 0.3 s, so after 0.5 s a leftover one would have hidden the
    // blocker.
    Seconds(0.5);
    EXPECT_TRUE(BlockerShown()) << "the slide-out of the first popup no longer hides the second";
    EXPECT_EQ(layer->popupText->text(), "Sure?");
    EXPECT_NEAR(PopupY(), AirstrikeNotifications::PopupShownY, 0.01f);
    layer->HandleAcceptClick();
    EXPECT_EQ(second, 1);
}

TEST_F(AirstrikeNotificationsTest, ASecondShowReplacesTextAndButtonsAndRestartsTheSlide)
{
    layer->ShowPopup("Remove Bob from your friends?", true, true);
    EXPECT_TRUE(BlockerShown());
    // The popup's group is opaque at once, while the fade inside it climbs from 0 to 1 with the
    // slide.
    EXPECT_EQ(layer->popupGroup->alpha(), 1.0f);
    EXPECT_TRUE(layer->popupGroup->blocksRaycasts);
    Seconds(0.5);
    EXPECT_NEAR(PopupY(), AirstrikeNotifications::PopupShownY, 0.01f);
    EXPECT_NEAR(layer->popupFadeGroup->alpha(), 1.0f, 1e-4f);

    layer->ShowPopup("Bob already has 50 friends.", true, false);
    EXPECT_EQ(layer->popupText->text(), "Bob already has 50 friends.");
    EXPECT_TRUE(Shown(layer->popupAcceptBtn.Get()));
    EXPECT_FALSE(Shown(layer->popupDenyBtn.Get()));
    // ShowPopup puts the panel and the fade back at their start before a frame runs, although the
    // popup was fully in.
    EXPECT_EQ(PopupY(), AirstrikeNotifications::PopupHiddenY);
    EXPECT_EQ(layer->popupFadeGroup->alpha(), 0.0f);
    driver->Step(1);
    // After one frame the panel is strictly between its two ends: it has moved but not arrived.
    EXPECT_LT(PopupY(), AirstrikeNotifications::PopupHiddenY);
    EXPECT_GT(PopupY(), AirstrikeNotifications::PopupShownY) << "sliding in again";
    Seconds(0.5);
    EXPECT_NEAR(PopupY(), AirstrikeNotifications::PopupShownY, 0.01f);

    // The popup works while the game's time stands, as the banners do.
    engine::Time::SetTimeScale(0);
    layer->HidePopup();
    Seconds(0.3);
    EXPECT_FALSE(BlockerShown());
}

TEST_F(AirstrikeNotificationsTest, TextsArePlainAndLongOnesAreClippedToTheirPanel)
{
    const std::string name = "<color=#ff0000><size=300%>Bob</size></color>";
    layer->ShowPopup(name + " wants to be friends", true, false);
    // The run of 400 letters is there to overfill the banner, which the last check depends on.
    layer->AddNotificationQueue(name + " sent you an airstrike! " + std::string(400, 'W'));
    Seconds(1.0);

    for (engine::Text* text : {layer->popupText.Get(), layer->txt.Get()}) {
        EXPECT_FALSE(text->supportRichText());
        const std::string shown = text->text();
        // The texts are ASCII, so size() counts characters as well as bytes. A tag taken as markup
        // would leave fewer characters than the string has.
        EXPECT_EQ(text->characters().size(), shown.size()) << "every tag character is shown as typed";
        const engine::TextLayoutResult& result = text->layout();
        EXPECT_LE(result.height, text->rectTransform()->rect().height + 0.01f) << shown;
    }
    EXPECT_FALSE(layer->txt->layout().fits) << "the long banner is cut";
}

// ---- Touches under the popup --------------------------------------------------------------------

class AirstrikePopupTouchTest : public NotificationsFixture {
protected:
    // Both scene targets sit at this one point, so a single tap tries the toolkit and the canvas
    // together.
    static constexpr engine::Vec2 Below{200, 600};

    void SetUp() override
    {
        // The base goes first, because Eng() and the layer come from it.
        NotificationsFixture::SetUp();
        Eng().Service<engine::InputSystem>();
        Eng().Service<engine::TouchBridge>();
        Eng().Service<engine::RenderService>();
        Eng().CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
        engine::Camera* camera = Eng().CreateObject("Camera")->AddComponent<engine::Camera>();
        camera->transform()->SetLocalPosition({0, 0, -10});

        // A toolkit item and a canvas button of the scene, both under the same screen point.
        engine::GameObject* item = Eng().CreateObject("SceneItem");
        // The screen point is turned into world space and its depth replaced by 0, which puts the
        // item under Below in the plane ten units in front of the camera.
        item->transform()->SetPosition({camera->ScreenToWorldPoint({Below, 0}).xy(), 0});
        item->AddComponent<engine::TapCollider>()->size = {1, 1};
        item->AddComponent<engine::TappableItem>()->clicked.Add(
            [this](engine::TappableItem&) { ++toolkitClicks; });

        engine::GameObject* canvas = Eng().CreateObject("SceneCanvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        engine::GameObject* button = Eng().CreateObject("SceneButton", canvas);
        auto* rect = button->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({120, 120});
        // The anchored position counts from the centre of the 1280x720 screen, so Below becomes
        // (-440, 240).
        rect->SetAnchoredPosition(Below - engine::Vec2(640, 360));
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>()->onClick.Add([this] { ++canvasClicks; });
        // The new objects get two frames before the first tap.
        driver->Step(2);
    }

    // Plays a whole touch through the input system, so that it meets the blocker and the raycaster
    // as a player's would. The four frames give the press and the release time to be handled.
    void Tap(engine::Vec2 at)
    {
        engine::ScriptedInput script;
        script.Tap(0, at);
        Eng().Service<engine::InputSystem>().SetScript(script);
        driver->Step(4);
    }

    // The result is used as a tap position, which relies on the layer's world rects being in
    // screen pixels.
    engine::Vec2 ScreenCentre(engine::Component* part)
    {
        return part->gameObject()->GetComponent<engine::RectTransform>()->WorldRect().center();
    }

    int toolkitClicks = 0;
    int canvasClicks = 0;
};

TEST_F(AirstrikePopupTouchTest, TheBlockerStopsTouchesBelowUntilThePopupHasGone)
{
    // A first tap without a popup proves that both targets can be reached; otherwise unchanged
    // counts later on would prove nothing.
    Tap(Below);
    ASSERT_EQ(toolkitClicks, 1);
    ASSERT_EQ(canvasClicks, 1);

    int accepted = 0;
    layer->OnPopupAccept.Add([&] { ++accepted; });
    layer->ShowPopup("Remove Bob from your friends?", true, true);
    Seconds(0.5);
    // Toolkit items and canvas buttons are separate targets with their own counters, and the popup
    // has to keep the touch from both.
    Tap(Below);
    EXPECT_EQ(toolkitClicks, 1) << "toolkit tap under the popup";
    EXPECT_EQ(canvasClicks, 1) << "canvas tap under the popup";

    Tap(ScreenCentre(layer->popupAcceptBtn.Get()));
    EXPECT_EQ(accepted, 1) << "the popup's own button takes the touch";
    EXPECT_EQ(TapSounds(), 1);
    // The popup needs this time to slide out, as touches below stay blocked until it has gone.
    Seconds(0.3);

    Tap(Below);
    EXPECT_EQ(toolkitClicks, 2);
    EXPECT_EQ(canvasClicks, 2);
}

TEST_F(AirstrikePopupTouchTest, BannersLetCanvasTouchesThrough)
{
    layer->AddNotificationQueue("Bob sent you an airstrike!");
    Seconds(1.0);
    const engine::Vec2 banner = ScreenCentre(layer->panel.Get());
    // An empty result means that neither the panel nor its text is a raycast target, so a canvas
    // button beneath the banner would still get the touch.
    EXPECT_TRUE(Eng().FindObjectOfType<engine::EventSystem>()->RaycastAll(banner).empty());
}

} // namespace
} // namespace tz

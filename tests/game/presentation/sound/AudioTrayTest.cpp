/*
 * Drives the sound tray through opening, shutting and toggling by raising its buttons' events
 * directly, then reads back positions, alphas, active states and colliders once simulated time has
 * passed. The fixture builds the holder and its five buttons by hand, installs in-memory
 * preferences and connects SaveManager's mute callbacks to SoundManager. That lets a test follow
 * one tap to the saved flag, the stored integer, the sound service and the picture. SaveManager,
 * SoundManager and Preferences are static state shared between tests, so the fixture has to set up
 * and clear what it uses.
 */
#include "SoundFixture.h"

#include "core/SaveManager.h"
#include "core/StringConst.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/toolkit/TapCollider.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "platform/MemoryPreferences.h"
#include "platform/Preferences.h"
#include "presentation/AudioTray.h"

namespace tz {
namespace {

using engine::AudioCall;
using engine::GameObject;
using engine::TappableItem;
using engine::ToolkitSprite;

// The on and off names are the ones the tray's toggles are expected to show; "button" is the
// neutral picture each sprite starts with.
std::shared_ptr<engine::SpriteCollection> TrayCollection()
{
    std::vector<engine::SpriteDefinition> sprites(4);
    sprites[0].name = "sound-circle-on";
    sprites[1].name = "sound-circle-off";
    sprites[2].name = "button";
    sprites[3].name = "missing";
    return std::make_shared<engine::SpriteCollection>("Tray", std::move(sprites), 1, nullptr);
}

// The tray of the end screen: a holder with the five buttons, each a sprite with a tap collider.
class AudioTrayTest : public SoundFixture {
protected:
    // The base fixture must run first, because the driver and the clip and service helpers used
    // below come from it.
    void SetUp() override
    {
        SoundFixture::SetUp();
        Clip("Sounds/SFX/ui_button-tap.wav", 0.1);
        // An empty store means no saved settings, which gives the tests their fresh-install
        // defaults.
        platform::Preferences::Install(std::make_unique<platform::MemoryPreferences>());
        SaveManager::ResetState();
        // These callbacks carry a changed flag on to the sound service. Vibration has none, which
        // is why its case in the toggle test has no service flag.
        SaveManager::services.muteMusic = [](bool muted) { SoundManager::MuteMusic(muted); };
        SaveManager::services.muteSFX = [](bool muted) { SoundManager::MuteSFX(muted); };
        MakeService();

        collection = TrayCollection();
        GameObject* trayObject = driver->engine().CreateObject("SoundTray");
        // The tray's depth of -2 differs from the holder's 4, so a test can tell which of the two
        // the holder ends up with.
        trayObject->transform()->SetLocalPosition(engine::Vec3(0, 0, -2));
        holder = driver->engine().CreateObject("Holder", trayObject);
        // This matches neither the in nor the out position, so finding the holder at (-3, 1) later
        // proves that the tray moved it there.
        holder->transform()->SetLocalPosition(engine::Vec3(7, 7, 4));
        tray = trayObject->AddComponent<AudioTray>();
        tray->soundTrayHolder = holder;
        // "In" is the shut position and "out" the open one.
        tray->soundTrayInPos = engine::Vec2(-3, 1);
        tray->soundTrayOutPos = engine::Vec2(2, 1);
        tray->openButton = Button("SoundTrayOpen", "TrayToggleCircle");
        tray->closeButton = Button("SoundTrayClose", "");
        tray->musicButton = Button("MuteMusicButton", "Icon");
        tray->sfxButton = Button("MuteSFXButton", "Icon");
        tray->vibrateButton = Button("VibrateButton", "Icon");
        // The tray subscribes to its buttons when enabled, so enable it again now they are set.
        tray->SetEnabled(false);
        tray->SetEnabled(true);
        driver->Step(2);
    }

    // Both the saved flags and the installed preferences would outlive this fixture, so they are
    // cleared before the base tears down.
    void TearDown() override
    {
        SaveManager::ResetState();
        platform::Preferences::Install(nullptr);
        SoundFixture::TearDown();
    }

    // Creates a button under the holder, so it moves along when the tray slides. An empty child
    // name leaves out the inner sprite, as for the close button.
    TappableItem* Button(const std::string& name, const std::string& child)
    {
        GameObject* object = driver->engine().CreateObject(name, holder);
        object->AddComponent<ToolkitSprite>()->SetSprite(collection, "button");
        object->AddComponent<engine::TapCollider>();
        if (!child.empty()) {
            GameObject* part = driver->engine().CreateObject(child, object);
            part->AddComponent<ToolkitSprite>()->SetSprite(collection, "button");
        }
        return object->AddComponent<TappableItem>();
    }

    static GameObject* ObjectOf(const engine::Handle<TappableItem>& item) { return item->gameObject(); }
    static float Alpha(GameObject* object) { return object->GetComponent<ToolkitSprite>()->color().a; }
    // The child must exist under that name, since the result of Find is used directly.
    static float ChildAlpha(GameObject* object, const std::string& child)
    {
        return Alpha(object->transform()->Find(child)->gameObject());
    }
    // Looks only at the collider, which is separate from being active: during a fade a button can
    // be shown and still refuse taps.
    static bool Tappable(GameObject* object)
    {
        return object->GetComponent<engine::TapCollider>()->enabled();
    }
    static std::string Picture(GameObject* object)
    {
        return object->GetComponent<ToolkitSprite>()->spriteName();
    }

    // Raises the event without going through the collider, so a click arrives even when the button
    // is not tappable. Tests therefore check Tappable separately.
    void Click(const engine::Handle<TappableItem>& item) { item->clicked.Raise(*item); }

    std::shared_ptr<engine::SpriteCollection> collection;
    GameObject* holder = nullptr;
    AudioTray* tray = nullptr;
};

// Nothing is clicked here: the position, pictures and hidden buttons all come from the tray's own
// start-up during the fixture's two frames.
TEST_F(AudioTrayTest, StartsShutWithTheSavedPicturesHidden)
{
    GameObject* close = ObjectOf(tray->closeButton);
    EXPECT_FALSE(close->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(close), 0.0f);
    EXPECT_FALSE(Tappable(close));
    const engine::Vec3 at = holder->transform()->localPosition();
    EXPECT_FLOAT_EQ(at.x, -3.0f);
    EXPECT_FLOAT_EQ(at.y, 1.0f);
    EXPECT_FLOAT_EQ(at.z, 4.0f);
    // Fresh install: music and effects on, vibration off.
    EXPECT_EQ(Picture(ObjectOf(tray->musicButton)), "sound-circle-on");
    EXPECT_EQ(Picture(ObjectOf(tray->sfxButton)), "sound-circle-on");
    EXPECT_EQ(Picture(ObjectOf(tray->vibrateButton)), "sound-circle-off");
    for (const auto* toggle : {&tray->musicButton, &tray->sfxButton, &tray->vibrateButton}) {
        EXPECT_FALSE(ObjectOf(*toggle)->activeSelf());
        EXPECT_FLOAT_EQ(ChildAlpha(ObjectOf(*toggle), "Icon"), 0.0f);
    }
    EXPECT_TRUE(ObjectOf(tray->openButton)->activeSelf());
}

TEST_F(AudioTrayTest, OpenAndShutSlideTheHolderAndSwapTheButtons)
{
    Click(tray->openButton);
    EXPECT_EQ(Recorder().Count(AudioCall::PlayOneShot, "ui_button-tap"), 1);
    GameObject* open = ObjectOf(tray->openButton);
    GameObject* close = ObjectOf(tray->closeButton);
    GameObject* music = ObjectOf(tray->musicButton);
    // Checked before any frame has run: the click itself blocks the open button and activates the
    // close button, so a second tap cannot land during the slide.
    EXPECT_FALSE(Tappable(open));
    EXPECT_TRUE(close->activeSelf());
    driver->Step(5);
    // Mid-fade the newly shown buttons do not take taps yet.
    EXPECT_FALSE(Tappable(close));
    EXPECT_FALSE(Tappable(music));
    // Longer than the slide and fade together, so the checks below see final values.
    driver->RunFor(0.3);
    const engine::Vec3 at = holder->transform()->localPosition();
    EXPECT_NEAR(at.x, 2.0f, 1e-4f);
    EXPECT_NEAR(at.y, 1.0f, 1e-4f);
    EXPECT_NEAR(at.z, -2.0f, 1e-4f); // the tray's own depth
    EXPECT_FALSE(open->activeSelf());
    EXPECT_FLOAT_EQ(ChildAlpha(open, "TrayToggleCircle"), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(close), 1.0f);
    EXPECT_TRUE(Tappable(close));
    for (const auto* toggle : {&tray->musicButton, &tray->sfxButton, &tray->vibrateButton}) {
        EXPECT_TRUE(ObjectOf(*toggle)->activeSelf());
        EXPECT_FLOAT_EQ(Alpha(ObjectOf(*toggle)), 1.0f);
        EXPECT_FLOAT_EQ(ChildAlpha(ObjectOf(*toggle), "Icon"), 1.0f);
        EXPECT_TRUE(Tappable(ObjectOf(*toggle)));
    }

    // Shutting must mirror opening, including giving the open button its collider and full alpha
    // back.
    Click(tray->closeButton);
    driver->RunFor(0.3);
    EXPECT_NEAR(holder->transform()->localPosition().x, -3.0f, 1e-4f);
    EXPECT_FALSE(close->activeSelf());
    EXPECT_TRUE(open->activeSelf());
    EXPECT_TRUE(Tappable(open));
    EXPECT_FLOAT_EQ(ChildAlpha(open, "TrayToggleCircle"), 1.0f);
    EXPECT_FALSE(music->activeSelf());
}

TEST_F(AudioTrayTest, TogglesFlipTheSavedSettingsAndPictures)
{
    struct Case {
        // A pointer to member lets one loop pick each button from the tray, next to the saved
        // flag, preference key and service flag it should change.
        engine::Handle<TappableItem> AudioTray::*button;
        bool* flag;
        const char* key;
        bool* serviceFlag;
    };
    const std::vector<Case> cases = {
        {&AudioTray::musicButton, &SaveManager::muteMusic, StringConst::Prefs::MuteMusic,
         &SoundManager::musicMuted},
        {&AudioTray::sfxButton, &SaveManager::muteSFX, StringConst::Prefs::MuteSFX, &SoundManager::sfxMuted},
        {&AudioTray::vibrateButton, &SaveManager::muteVibrate, StringConst::Prefs::MuteVibrate, nullptr},
    };
    Click(tray->openButton);
    driver->RunFor(0.3);
    for (const Case& c : cases) {
        const engine::Handle<TappableItem>& button = tray->*c.button;
        SCOPED_TRACE(ObjectOf(button)->name());
        const bool initial = *c.flag;
        // Two taps cover both directions. Music starts unmuted, so the first tap gives true, 1 and
        // the off picture, and the second gives false, 0 and the on picture; vibration starts
        // muted and runs the other way.
        for (int tap = 1; tap <= 2; ++tap) {
            Click(button);
            const bool expected = tap == 1 ? !initial : initial;
            EXPECT_EQ(*c.flag, expected);
            // The default of -1 separates a key that was never written from a stored 0.
            EXPECT_EQ(platform::Preferences::Get().GetInt(c.key, -1), expected ? 1 : 0);
            EXPECT_EQ(Picture(ObjectOf(button)), expected ? "sound-circle-off" : "sound-circle-on");
            if (c.serviceFlag != nullptr) {
                EXPECT_EQ(*c.serviceFlag, expected);
            }
        }
    }
    // Using the toggles must not shut the tray.
    EXPECT_TRUE(ObjectOf(tray->musicButton)->activeSelf());
}

TEST_F(AudioTrayTest, OtherItemsAndADisabledTrayDoNothing)
{
    // The stray button shares the holder but is not one of the tray's five. It is passed straight
    // to HandleClick because the tray never subscribed to it.
    TappableItem* stray = Button("SomethingElse", "");
    tray->HandleClick(*stray);
    EXPECT_FALSE(SaveManager::muteMusic);
    EXPECT_FALSE(ObjectOf(tray->closeButton)->activeSelf());

    // A disabled tray no longer listens to its buttons, so the raised click must not activate the
    // close button.
    tray->SetEnabled(false);
    Click(tray->openButton);
    driver->RunFor(0.3);
    EXPECT_FALSE(ObjectOf(tray->closeButton)->activeSelf());
}

TEST_F(AudioTrayTest, ButtonsGetThePressFeedbackOnlyWhileTheTrayIsEnabled)
{
    const engine::Handle<TappableItem> buttons[] = {tray->openButton, tray->closeButton, tray->musicButton,
                                                    tray->sfxButton, tray->vibrateButton};
    auto scaleOf = [](const engine::Handle<TappableItem>& item) { return item->transform()->localScale().x; };
    for (const auto& button : buttons) {
        SCOPED_TRACE(button->gameObject()->name());
        // A press shrinks the button to 0.9 and a release restores 1.0; each wait gives the
        // scaling time to finish.
        button->pressed.Raise(*button);
        driver->RunFor(0.3);
        EXPECT_NEAR(scaleOf(button), 0.9f, 1e-4f);
        button->released.Raise(*button);
        driver->RunFor(0.3);
        EXPECT_NEAR(scaleOf(button), 1.0f, 1e-4f);
    }

    tray->SetEnabled(false);
    for (const auto& button : buttons) {
        SCOPED_TRACE(button->gameObject()->name());
        // A count of zero shows the handlers are really gone, not merely ignoring events. The
        // press is raised anyway, and one wait afterwards covers all five buttons before their
        // scales are checked.
        EXPECT_EQ(button->pressed.Count(), 0u);
        EXPECT_EQ(button->released.Count(), 0u);
        button->pressed.Raise(*button);
    }
    driver->RunFor(0.3);
    for (const auto& button : buttons) {
        EXPECT_FLOAT_EQ(scaleOf(button), 1.0f);
    }

    // Enabled again, each button has the feedback once, not twice.
    tray->SetEnabled(true);
    for (const auto& button : buttons) {
        EXPECT_EQ(button->pressed.Count(), 1u);
    }
}

} // namespace
} // namespace tz

/*
 * Checks the title's settings popup: opening, toggles, links, layout and closing. A test opens the
 * title, waits for the popup chain to end, opens the settings and then reads the popup's parts or
 * raises clicks on its buttons. A toggle is followed through the places that must agree, which are
 * the flag in SaveManager, the stored preference and the button's sprite, and muting has to reach
 * SoundManager too. The addresses behind the link buttons are filled in before each test, and a
 * test that wants them empty clears them before opening the popup.
 */
#include "TitleFixture.h"

#include "core/BuildVersionData.h"
#include "core/StringConst.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "meta/SettingsPopup.h"

namespace tz {
namespace {

constexpr const char* PopupPath = "MiddleContainer/SettingsPopup";

class SettingsPopupTest : public TitleFixture {
protected:
    void SetUp() override
    {
        TitleFixture::SetUp();
        platform::Settings::Get().Set("privacy_url", "https://maker.test/privacy");
        platform::Settings::Get().Set("support_email", "help@maker.test");
    }
    // Opens the title and the settings through its button; runs until the panel is in.
    void OpenSettings()
    {
        OpenTitle(false);
        // The settings are tapped only once the chain has ended, so no popup of the chain is in
        // the way.
        driver->RunUntil([this] { return ChainEnded(); }, 2.0, "the end of the chain");
        Tap("SettingsButton");
        driver->Step(1);
        ASSERT_NE(Popup(), nullptr);
        driver->RunFor(0.6);
    }
    SettingsPopup* Popup() const
    {
        engine::GameObject* object = Find(PopupPath);
        return object != nullptr ? object->GetComponent<SettingsPopup>() : nullptr;
    }
    engine::GameObject* Part(const std::string& path) const
    {
        return Find(std::string(PopupPath) + "/Parallax/Container/" + path);
    }
    // Looks in the toggle row first and then in the container itself, so a test can name a button
    // without knowing which of the two holds it.
    engine::GameObject* Button(const std::string& name) const
    {
        engine::GameObject* inRow = Part("OptionGroup/" + name);
        return inRow != nullptr ? inRow : Part(name);
    }
    void TapButton(const std::string& name)
    {
        engine::GameObject* button = Button(name);
        ASSERT_NE(button, nullptr) << name;
        auto* item = button->GetComponent<engine::TappableItem>();
        // Raises the click on the item itself, without a hit test. Position and visibility play no
        // part, so even a hidden button can be tapped this way.
        item->clicked.Raise(*item);
    }
    std::string Art(const std::string& name) const
    {
        return Button(name)->GetComponent<engine::ToolkitSprite>()->spriteName();
    }
    // The default of -1 tells a preference that was never stored from a stored 0 or 1.
    int Pref(const char* key) const { return platform::Preferences::Get().GetInt(key, -1); }
};

TEST_F(SettingsPopupTest, TheSettingsButtonOpensThePopupUnderTheMiddleContainer)
{
    OpenSettings();
    engine::GameObject* popup = Find(PopupPath);
    EXPECT_FLOAT_EQ(popup->transform()->localPosition().z, -15.0f);
    EXPECT_EQ(Title()->settingsPopup.Get(), popup);
    EXPECT_EQ(Popup()->manager.Get(), Title());
    // By the end of OpenSettings the panel has come to rest at height 0 and the fade has reached
    // its full alpha. Both are animated, hence the tolerances.
    EXPECT_NEAR(popup->transform()->Find("Parallax/Container")->localPosition().y, 0.0f, 0.5f);
    EXPECT_NEAR(
        popup->transform()->Find("Fade")->gameObject()->GetComponent<engine::ToolkitSprite>()->alpha(),
        TitlePopup::FadeAlpha, 0.01f);
}

TEST_F(SettingsPopupTest, ATouchOnTheCornerOpensItAndTheMusicToggleSitsLeftOfTheMiddle)
{
    OpenTitle(false);
    driver->RunUntil([this] { return ChainEnded(); }, 2.0, "the end of the chain");
    engine::TapDispatcher& taps = driver->engine().Service<engine::TapDispatcher>();
    // First makes sure that the button is what lies under the point, then sends a real touch
    // through the dispatcher, which TapButton leaves out.
    EXPECT_EQ(taps.HitTest({1210.0f, 650.0f}), Item("SettingsButton"));
    taps.TouchDown(0, {1210.0f, 650.0f});
    taps.TouchUp(0, {1210.0f, 650.0f});
    driver->Step(1);
    ASSERT_NE(Popup(), nullptr);
    driver->RunFor(0.6);
    EXPECT_EQ(taps.HitTest({440.0f, 400.0f}),
              Button("MuteMusicButton")->GetComponent<engine::TappableItem>());
    taps.TouchDown(0, {440.0f, 400.0f});
    taps.TouchUp(0, {440.0f, 400.0f});
    // Read without running a frame: the release of the touch raises the click at once.
    EXPECT_EQ(Pref(StringConst::Prefs::MuteMusic), 1);
}

TEST_F(SettingsPopupTest, AFreshInstallShowsSoundOnAndVibrationOff)
{
    OpenSettings();
    EXPECT_EQ(Art("MuteMusicButton"), "sound-circle-on");
    EXPECT_EQ(Art("MuteSFXButton"), "sound-circle-on");
    // The off art stands for a set mute flag, so muteVibrate starts out true while the other two
    // start false.
    EXPECT_EQ(Art("VibrateButton"), "sound-circle-off");
}

struct ToggleCase {
    std::string button;
    const char* preference;
    // Points at the live flag in SaveManager, so the test sees its value after each tap and not a
    // copy.
    bool* flag;
};

void PrintTo(const ToggleCase& c, std::ostream* os)
{
    *os << c.button;
}

class SettingsToggleTest : public SettingsPopupTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(SettingsToggleTest, EachTapFlipsThePreferenceAndTheArtAndTwoTapsRestoreBoth)
{
    const ToggleCase& c = GetParam();
    OpenSettings();
    // The start value is read because it differs between the toggles. For vibration it is true:
    // the first tap gives false, preference 0 and the on art, the second gives true, 1 and the off
    // art again.
    const bool before = *c.flag;
    const std::string art = Art(c.button);
    const int sounds = TapSounds();
    TapButton(c.button);
    EXPECT_EQ(TapSounds(), sounds + 1);
    EXPECT_EQ(*c.flag, !before);
    EXPECT_EQ(Pref(c.preference), before ? 0 : 1);
    EXPECT_EQ(Art(c.button), before ? "sound-circle-on" : "sound-circle-off");
    TapButton(c.button);
    EXPECT_EQ(*c.flag, before);
    EXPECT_EQ(Pref(c.preference), before ? 1 : 0);
    EXPECT_EQ(Art(c.button), art);
}

// The button's name is also the test's name, so it has to stay unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Toggles, SettingsToggleTest,
    ::testing::Values(ToggleCase{"MuteMusicButton", StringConst::Prefs::MuteMusic, &SaveManager::muteMusic},
                      ToggleCase{"MuteSFXButton", StringConst::Prefs::MuteSFX, &SaveManager::muteSFX},
                      ToggleCase{"VibrateButton", StringConst::Prefs::MuteVibrate,
                                 &SaveManager::muteVibrate}),
    [](const ::testing::TestParamInfo<ToggleCase>& param) { return param.param.button; });

TEST_F(SettingsPopupTest, MutingTakesEffectAtOnce)
{
    OpenSettings();
    TapButton("MuteMusicButton");
    // No frame runs between the tap and this check, so the change has to reach SoundManager within
    // the click.
    EXPECT_TRUE(SoundManager::musicMuted);
    TapButton("MuteSFXButton");
    EXPECT_TRUE(SoundManager::sfxMuted);
    TapButton("MuteMusicButton");
    EXPECT_FALSE(SoundManager::musicMuted);
}

TEST_F(SettingsPopupTest, ThePanelAndItsRowAreLaidOutByTheActiveCount)
{
    OpenSettings();
    EXPECT_FLOAT_EQ(Part("OptionGroup")->transform()->localPosition().y, 165.0f);
    EXPECT_FLOAT_EQ(Part("SupportButton")->transform()->localPosition().y, -25.0f);
    EXPECT_FLOAT_EQ(Part("PrivacyButton")->transform()->localPosition().y, -200.0f);
    // Four shown (sign-in is hidden here): -300 to 300, the hidden one after them.
    const std::vector<std::pair<std::string, float>> four{{"MuteMusicButton", -300.0f},
                                                          {"MuteSFXButton", -100.0f},
                                                          {"VibrateButton", 100.0f},
                                                          {"MoreAppsButton", 300.0f},
                                                          {"SignInButton", 500.0f}};
    // Neighbours are 200 apart and the shown buttons are centred on 0, so four start at -300. The
    // hidden one takes the next place, 300 + 200 = 500, and does not shift the others.
    for (const auto& [name, x] : four) {
        EXPECT_FLOAT_EQ(Button(name)->transform()->localPosition().x, x) << name;
    }

    // With sign-in shown, five: -400 to 400.
    engine::GameObject* other = driver->engine().Instantiate("SettingsPopup");
    // Turned on before the first frame of this second popup, so that its layout counts five
    // buttons.
    other->transform()->Find("Parallax/Container/OptionGroup/SignInButton")->gameObject()->SetActive(true);
    driver->Step(1);
    const float five[] = {-400.0f, -200.0f, 0.0f, 200.0f, 400.0f};
    engine::Transform* row = other->transform()->Find("Parallax/Container/OptionGroup");
    ASSERT_EQ(row->childCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(row->GetChild(i)->localPosition().x, five[i]);
    }
    // The first argument is two less than the number of shown buttons: 3 means five shown, whose
    // first place is -400, and 2 means four shown, whose second place is -300 + 200 = -100.
    EXPECT_FLOAT_EQ(SettingsPopup::ToggleRowX(3, 0), -400.0f);
    EXPECT_FLOAT_EQ(SettingsPopup::ToggleRowX(2, 1), -100.0f);
}

TEST_F(SettingsPopupTest, TheBuildTextNeedsBothVersionAndBuild)
{
    OpenSettings();
    const std::optional<BuildVersionData> shipped = BuildVersionData::Load();
    ASSERT_TRUE(shipped.has_value());
    // The expected text is put together from the loaded data, so a new version or build number
    // needs no change here.
    EXPECT_EQ(Part("BuildText")->GetComponent<engine::TextMesh>()->text(),
              "v." + shipped->Version + " b." + shipped->Build);
    EXPECT_EQ(SettingsPopup::BuildText(BuildVersionData{"2.4", "118"}), "v.2.4 b.118");
    // One empty part, or no data at all, empties the whole text; half a label is not shown.
    EXPECT_EQ(SettingsPopup::BuildText(BuildVersionData{"", "118"}), "");
    EXPECT_EQ(SettingsPopup::BuildText(BuildVersionData{"2.4", ""}), "");
    EXPECT_EQ(SettingsPopup::BuildText(std::nullopt), "");
}

TEST_F(SettingsPopupTest, PrivacyAndSupportOpenTheirAddresses)
{
    OpenSettings();
    TapButton("PrivacyButton");
    TapButton("SupportButton");
    // The opener lists the addresses in the order of the taps. The privacy address is used as it
    // stands, the support address gets mailto: in front, and neither tap closes the popup.
    EXPECT_EQ(platform::UrlOpener::Get().Opened(),
              (std::vector<std::string>{"https://maker.test/privacy", "mailto:help@maker.test"}));
    EXPECT_NE(Find(PopupPath), nullptr);
}

TEST_F(SettingsPopupTest, WithoutTheirSettingsPrivacyAndSupportOpenNothingAndSaySoOnce)
{
    platform::Settings::Get().Set("privacy_url", "");
    platform::Settings::Get().Set("support_email", "");
    OpenSettings();
    // Each button is tapped twice while its message is expected once, so the message must not be
    // repeated for each tap.
    for (int i = 0; i < 2; ++i) {
        TapButton("PrivacyButton");
        TapButton("SupportButton");
    }
    EXPECT_TRUE(platform::UrlOpener::Get().Opened().empty());
    EXPECT_EQ(log.Count("Setting \"privacy_url\" is missing: Privacy page is off"), 1);
    EXPECT_EQ(log.Count("Setting \"support_email\" is missing: Support mail is off"), 1);
}

TEST_F(SettingsPopupTest, MoreAppsOpensThePanelAndSignInOnlySounds)
{
    OpenSettings();
    const int sounds = TapSounds();
    // Sign-in is hidden here, but the raised click still reaches it. The tap sound is its one
    // effect that is checked.
    TapButton("SignInButton");
    EXPECT_EQ(TapSounds(), sounds + 1);
    TapButton("MoreAppsButton");
    EXPECT_EQ(TapSounds(), sounds + 2);
    EXPECT_NE(Find("Quarvel More Apps/QuarvelMoreApps_Landscape"), nullptr);
    EXPECT_NE(Find(PopupPath), nullptr);
}

TEST_F(SettingsPopupTest, CloseHidesSlowlyTakesNoTapsMeanwhileAndReportsNothing)
{
    OpenSettings();
    // Taken before the close tap, which still sounds. The two taps after it must be refused, so
    // the count rises by exactly one.
    const int sounds = TapSounds();
    const int musicPref = Pref(StringConst::Prefs::MuteMusic);
    TapButton("CloseButton");
    TapButton("MuteMusicButton");
    TapButton("PrivacyButton");
    EXPECT_EQ(TapSounds(), sounds + 1);
    EXPECT_EQ(Pref(StringConst::Prefs::MuteMusic), musicPref);
    EXPECT_TRUE(platform::UrlOpener::Get().Opened().empty());
    const double start = driver->engine().clock().gameTime;
    driver->RunUntil([this] { return Find(PopupPath) == nullptr; }, 2.0, "the settings gone");
    // The hide lasts 1 s of game time. Two frames are allowed on top, because the popup's absence
    // is noticed only between whole frames.
    EXPECT_NEAR(driver->engine().clock().gameTime - start, 1.0, 2.0 / 60.0);
    EXPECT_FALSE(log.Contains("NextPopup called: SettingsPopup"));
    // This line was logged when the chain ended, before the settings opened. A second one would
    // mean that closing the settings had moved the chain on again.
    EXPECT_EQ(log.Count("NextPopup called: None"), 1);
    // The title's buttons take taps again.
    Tap("SettingsButton");
    driver->Step(1);
    EXPECT_NE(Popup(), nullptr);
}

} // namespace
} // namespace tz

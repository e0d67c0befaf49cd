/*
 * Taps the title's buttons and props and checks what follows: the scene asked of the loading
 * controller, the tap sound, the tracked event, or a wipe of the player's progress. Each
 * TitleTapTest starts with the title already open and one frame run. Taps on props feed a window
 * of the last seven names, which is compared with the wipe code. TitleUIManager::debugTools
 * matters at two moments: when the title is built it decides whether the tutorial reset button
 * exists, and later whether taps on that button and on the props count.
 */
#include "TitleFixture.h"

#include "core/StringConst.h"
#include "engine/scene/Transform.h"

namespace tz {
namespace {

class TitleTapTest : public TitleFixture {
protected:
    void SetUp() override
    {
        TitleFixture::SetUp();
        // Opened with the fixture's settings. A test that needs the title built differently
        // changes the setting and opens it again.
        OpenTitle(false);
        driver->Step(1);
    }
    LoadingController* Loader() const { return LoadingController::instance.Get(); }
    // Taps a prop the given number of times each, in order.
    void TapProps(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            Tap(name);
        }
    }
    // The order matters and has to match the code the title compares with.
    const std::vector<std::string> code{"Wobzel", "Meteor", "Plane", "Plane", "Meteor", "Wobzel", "Wobzel"};
};

// Each button's scene, load kind and track event.
struct SceneCase {
    // The name of the object to tap. It also names the test, so it must be unique.
    std::string button;
    std::string scene;
    bool background; // a hybrid load (background on this device) rather than a plain one
    std::string trackEvent;
};

void PrintTo(const SceneCase& c, std::ostream* os)
{
    *os << c.button;
}

class TitleButtonTest : public TitleTapTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(TitleButtonTest, OpensItsSceneWithTheTapSoundAndItsTrackEvent)
{
    const SceneCase& c = GetParam();
    const int sounds = TapSounds();
    Tap(c.button);
    EXPECT_EQ(TapSounds(), sounds + 1);
    ASSERT_NE(Loader(), nullptr);
    // Read straight after the tap with no frame run between, so this checks the request and not
    // the finished load.
    EXPECT_EQ(Loader()->sceneName, c.scene);
    EXPECT_EQ(Loader()->isBGLoading, c.background);
    EXPECT_FLOAT_EQ(Loader()->loadOverlayTween.Duration(), 0.25f);
    EXPECT_EQ(TrackCount(c.trackEvent), 1);
}

// The last case spells the scene "Theatre" and its event "titleGotoTheater". Both are compared
// letter by letter, so neither can be changed to match the other here alone.
INSTANTIATE_TEST_SUITE_P(
    Buttons, TitleButtonTest,
    ::testing::Values(SceneCase{"PlayButton", "Game", true, "titlePlayGame"},
                      SceneCase{"StoreButton", "Store", true, "titleGotoStore"},
                      SceneCase{"AchievementsButton", "Achievements", false, "titleGotoAchievements"},
                      SceneCase{"AirstrikeButton", "Airstrike", false, "titleGotoAirstrike"},
                      SceneCase{"TheatreButton", "Theatre", false, "titleGotoTheater"}),
    [](const ::testing::TestParamInfo<SceneCase>& param) { return param.param.button; });

TEST_F(TitleTapTest, ATouchOnTheLowerMiddleOfTheScreenReachesPlay)
{
    engine::TapDispatcher& taps = driver->engine().Service<engine::TapDispatcher>();
    // Goes by screen position rather than by name, so an item lying over the play button would
    // make this fail.
    EXPECT_EQ(taps.HitTest({640.0f, 200.0f}), Item("PlayButton"));
    taps.TouchDown(0, {640.0f, 200.0f});
    taps.TouchUp(0, {640.0f, 200.0f});
    EXPECT_EQ(Loader()->sceneName, "Game");
}

TEST_F(TitleTapTest, PlayWorksOnHill2Too)
{
    Tap("HillArrow2");
    driver->RunFor(1.0);
    Tap("PlayButton");
    EXPECT_EQ(Loader()->sceneName, "Game");
    // Goes beyond the request and runs until the scene is really active, for at most 3 s.
    driver->RunUntil([this] { return driver->engine().ActiveSceneName() == "Game"; }, 3.0, "the run's scene");
}

TEST_F(TitleTapTest, PropsAreSilentAndOtherItemsAlwaysSound)
{
    const int sounds = TapSounds();
    TapProps({"Wobzel", "Meteor", "Plane"});
    EXPECT_EQ(TapSounds(), sounds);

    // Items without an action (or whose screen is not built yet) still sound, and change nothing.
    for (const char* name : {"SettingsButton", "MoreAppsButton", "SweepstakesBtn"}) {
        Tap(name);
    }
    engine::GameObject* stranger = driver->engine().CreateObject("Mystery");
    auto* item = stranger->AddComponent<engine::TappableItem>();
    // The title has no action for this object, so it is handed straight to the click handler.
    Title()->HandleClick(*item);
    // Three named items and the stranger make four sounds; the props added none.
    EXPECT_EQ(TapSounds(), sounds + 4);
    EXPECT_TRUE(Loader()->sceneName.empty());
    // No scene is asked for, yet the settings tap does open its popup.
    EXPECT_NE(Find("MiddleContainer/SettingsPopup"), nullptr);
    int posterEvents = 0;
    for (const auto& event : platform::AnalyticsSink::Get().Events()) {
        posterEvents += event.name == "sweepstakes_clicked_main_poster" ? 1 : 0;
    }
    EXPECT_EQ(posterEvents, 1);
}

TEST_F(TitleTapTest, ButtonsShrinkWhenPressedButPropsAndThePosterDoNot)
{
    for (const char* name : {"PlayButton", "StoreButton", "Wobzel", "Plane", "SweepstakesBtn"}) {
        engine::TappableItem* item = Item(name);
        // Only pressed is raised, not clicked, so no button's action runs and the pressed size can
        // be measured.
        item->pressed.Raise(*item);
    }
    driver->RunFor(0.3);
    EXPECT_NEAR(Find("PlayButton")->transform()->localScale().x, 0.9f, 0.01f);
    EXPECT_NEAR(Find("StoreButton")->transform()->localScale().x, 0.9f, 0.01f);
    EXPECT_FLOAT_EQ(Find("Wobzel")->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(Find("Plane")->transform()->localScale().x, 1.0f);
    // 0.85 is the poster's own scale on a 16:9 screen, not a shrink. Pressed down to 0.9 of that,
    // it would read 0.765.
    EXPECT_FLOAT_EQ(Find("SweepstakesBtn")->transform()->localScale().x, 0.85f);
}

TEST_F(TitleTapTest, TheWipeCodeMatchesOnTheLastSevenPropTaps)
{
    BootManagers();
    SaveManager::EarnNormalCurrency(500);
    // A wrong start slides out of the window.
    TapProps({"Plane", "Plane", "Meteor"});
    // Three stray taps and the first six of the code make nine. The window keeps the last seven,
    // the stray "Meteor" and those six, so nothing matches yet.
    TapProps({code.begin(), code.end() - 1});
    EXPECT_EQ(SaveManager::GetCurrency(), 500);
    EXPECT_EQ(Title()->currDeleteCodeSequence.size(), 7u);
    // The last tap pushes the stray "Meteor" out and leaves exactly the code.
    TapProps({code.back()});
    EXPECT_EQ(SaveManager::GetCurrency(), 0);
    EXPECT_TRUE(
        log.Contains("NOTE: All local and cloud variables have been reset. Make sure this was intentional."));
    // After the wipe the title loads itself again.
    EXPECT_EQ(Loader()->sceneName, "Title");
}

TEST_F(TitleTapTest, TheCodeInAnotherOrderWipesNothing)
{
    SaveManager::EarnNormalCurrency(500);
    // Both rows have the right props in the right numbers: the first swaps taps one and two, the
    // second swaps four and five. Run together, they also test the windows that span both rows.
    TapProps({"Meteor", "Wobzel", "Plane", "Plane", "Meteor", "Wobzel", "Wobzel"});
    TapProps({"Wobzel", "Meteor", "Plane", "Meteor", "Plane", "Wobzel", "Wobzel"});
    EXPECT_EQ(SaveManager::GetCurrency(), 500);
    EXPECT_TRUE(Loader()->sceneName.empty());
}

TEST_F(TitleTapTest, WithTheDebugSwitchOffDecorativeTapsNeverWipeProgress)
{
    // Switched off only after SetUp has built the title, so the reset button exists and it is the
    // tap handling that must refuse.
    TitleUIManager::debugTools = false;
    SaveManager::EarnNormalCurrency(500);
    platform::Preferences::Get().SetInt("tutorial1", 1);
    TapProps(code);
    // The taps are not even recorded, so they cannot become the start of a code entered later.
    EXPECT_TRUE(Title()->currDeleteCodeSequence.empty());
    Tap("DebugResetTutorial"); // built while the switch was on
    EXPECT_EQ(SaveManager::GetCurrency(), 500);
    EXPECT_EQ(platform::Preferences::Get().GetInt("tutorial1"), 1);
    EXPECT_TRUE(Loader()->sceneName.empty());
}

TEST_F(TitleTapTest, TheTutorialResetButtonClearsTheTutorials)
{
    platform::Preferences::Get().SetInt("tutorial1", 1);
    // Tutorial progress lives in two places, a device preference and the saved flags. Both start
    // non-zero so that clearing only one would show.
    SaveManager::tutorial_flags.SetValue(6);
    Tap("DebugResetTutorial");
    EXPECT_EQ(platform::Preferences::Get().GetInt("tutorial1"), 0);
    EXPECT_EQ(SaveManager::tutorial_flags.Value(), 0);
}

// The builder sizes a button's label as it makes it: the play button's and the reset button's labels
// carry their own scale.
TEST_F(TitleTapTest, TheTitleButtonsLabelsCarryTheScaleTheirBuilderGave)
{
    const struct {
        const char* button;
        float labelScale;
    } cases[] = {{"PlayButton", 1.6f}, {"DebugResetTutorial", 0.57f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        engine::GameObject* button = Find(c.button);
        ASSERT_NE(button, nullptr);
        engine::Transform* label = button->transform()->Find("Label");
        ASSERT_NE(label, nullptr);
        // This is the label's local scale, so the button's own scale does not enter into it.
        EXPECT_FLOAT_EQ(label->localScale().x, c.labelScale);
        EXPECT_FLOAT_EQ(label->localScale().y, c.labelScale);
    }
}

TEST_F(TitleTapTest, AReleaseTitleHasNoTutorialResetButton)
{
    // Must come before OpenTitle, as the button is left out while the title is built.
    TitleUIManager::debugTools = false;
    OpenTitle(false);
    EXPECT_EQ(Find("DebugResetTutorial"), nullptr);
    // Shows that the title did open, so the missing button is not just the sign of an empty scene.
    EXPECT_NE(Find("PlayButton"), nullptr);
}

TEST(TitleBuildSettingTest, TheWipeCodeIsSevenPropNames)
{
    // The array type fixes the length at seven, so only the names are left to check.
    const std::array<std::string, 7> code = TitleUIManager::DeleteCodeBuildSetting();
    for (const std::string& name : code) {
        EXPECT_TRUE(name == "Wobzel" || name == "Meteor" || name == "Plane") << name;
    }
}

} // namespace
} // namespace tz

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/BitmapFont.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "game/run_ui/EndOfRunFixture.h"
#include "meta/achievements/AchievementManager.h"
#include "platform/Device.h"
#include "support/ScreenLayout.h"

namespace tz {
namespace {

// The run's HUD, its achievement banner and its end screen on each screen shape.
class RunScreenFit : public EndOfRunFixture, public ::testing::WithParamInterface<ScreenShape> {
protected:
    void TearDown() override
    {
        EndOfRunFixture::TearDown();
        platform::Device::Install(nullptr);
    }

    GameUIManager& Open()
    {
        UseScreen(GetParam(), eng());
        return Hud();
    }
    // The run as the game starts it: on the starter bike, its pedal button shown.
    GameUIManager& OpenOnBike()
    {
        UseScreen(GetParam(), eng());
        LoadRunOnBike();
        hud = GameUIManager::instance.Get();
        EXPECT_NE(hud, nullptr);
        return *hud;
    }

    engine::Camera& HudCamera() const { return *driver->Find("UICamera")->GetComponent<engine::Camera>(); }
    // The camera that draws the object's layer last (the nearest to the player's eye).
    engine::Camera* CameraShowing(const engine::GameObject& object) const
    {
        engine::Camera* showing = nullptr;
        for (engine::GameObject* o : driver->engine().AllObjects()) {
            auto* camera = o->GetComponent<engine::Camera>();
            if (camera != nullptr && camera->enabled() && camera->Sees(object.layer()) &&
                (showing == nullptr || camera->depth() > showing->depth())) {
                showing = camera;
            }
        }
        return showing;
    }

    ScreenBox Box(engine::Transform* node, bool tappable) const
    {
        EXPECT_NE(node, nullptr);
        if (node == nullptr) {
            return {"<missing>", {}, tappable};
        }
        return {node->gameObject()->name(), DrawnBox(HudCamera(), *node->gameObject()), tappable};
    }
};

// The pause and help buttons, the counters, the bean can and the pedal button keep to their corners, on
// the screen, apart, and the buttons clear of the notches.
TEST_P(RunScreenFit, TheHudCornersStayApartAndTheirButtonsInsideTheSafeArea)
{
    GameUIManager& hud = OpenOnBike();
    // The can waits off the screen until the launch, its count hidden below until the bean tutorial.
    hud.ShowBeanCount();
    hud.distanceText->SetText("88888");
    hud.StarText->SetText("8888");
    driver->RunFor(0.7);

    ExpectLaidOut({Box(hud.PauseButton.Get(), true), Box(hud.HelpButton.Get(), true),
                   Box(hud.Distance.Get(), false), Box(hud.Stars.Get(), false), Box(hud.Beans.Get(), false),
                   Box(hud.PedalButton.Get(), true)},
                  GetParam());
}

// A dropped banner, signed in or out, stays clear of the pause and help buttons and of the counters.
TEST_P(RunScreenFit, TheAchievementBannerHangsClearOfTheButtonsAndCounters)
{
    GameUIManager& hud = Open();
    AchievementManager* achievements = AchievementManager::instance.Get();
    ASSERT_NE(achievements, nullptr);
    achievements->EarnedAchievement("achievement_hill2unlocks");
    // Its whole slide in: every frame of it, not only where it rests.
    for (int frame = 0; frame < 40; ++frame) {
        driver->Step(1);
        engine::GameObject* banner = achievements->obj.Get();
        ASSERT_NE(banner, nullptr);
        SCOPED_TRACE("frame " + std::to_string(frame));
        engine::Camera* camera = CameraShowing(*banner);
        ASSERT_NE(camera, nullptr);
        ScreenBox shown{"Achievement", DrawnBox(*camera, *banner), false};
        // It slides in from above the screen: only the part on the screen counts.
        shown.pixels =
            engine::Rect::MinMax(shown.pixels.xMin(), shown.pixels.yMin(), shown.pixels.xMax(),
                                 std::min(shown.pixels.yMax(), static_cast<float>(GetParam().height)));
        if (shown.pixels.yMin() >= static_cast<float>(GetParam().height)) {
            continue;
        }
        ExpectLaidOut({shown, Box(hud.PauseButton.Get(), true), Box(hud.HelpButton.Get(), true),
                       Box(hud.Distance.Get(), false), Box(hud.Stars.Get(), false)},
                      GetParam());
    }
}

// With every end button in the row and the video button's star box shown, nothing on the end screen
// overlaps, leaves the screen, or puts a button under a notch.
TEST_P(RunScreenFit, TheEndScreenFitsWithEveryButtonAndTheStarBox)
{
    GameUIManager& h = Open();
    EconomyLoader::DailyScoreMode = false;
    EconomyLoader::endButtonOrder = {"Home", "Restart", "Store", "Ad", "Theatre"};
    // Not a new best: no initials popup over the screen.
    SaveManager::highscore.SetValue(99999);
    EndRun(1806, 40);
    ASSERT_TRUE(driver->RunUntil([&] { return h.didSetupEndScreenButtons; }, 20.0, "the end buttons"));
    driver->RunFor(1.5);
    EndScreenManager& screen = *h.endScreenManager.Get();
    ASSERT_NE(screen.adButtonStarBox.Get(), nullptr);
    screen.adButtonStarBox->SetActive(true);
    driver->Step(1);
    std::vector<ScreenBox> boxes;
    for (const char* name : {"Bottom/HomeButton", "Bottom/RestartButton", "Bottom/StoreButton",
                             "Bottom/AdButton", "Bottom/TheatreButton", "Bottom/ContinueButton"}) {
        boxes.push_back(Box(Screen()->Find(name), true));
    }
    boxes.push_back(Box(Screen()->Find("Header"), false));
    boxes.push_back(Box(Screen()->Find("Center/Container"), false));
    boxes.push_back(Box(Screen()->Find("Center/StarText"), false));
    boxes.push_back(Box(Screen()->Find("Parallax/WobzelIcon"), false));
    ExpectLaidOut(boxes, GetParam());
    engine::Transform* sound =
        h.soundTray.Get() != nullptr ? h.soundTray->transform()->Find("SoundTrayOpen") : nullptr;
    ExpectLaidOut({Box(sound, true)}, GetParam());
}

// The popups of a run: the best-score panel's wheels and buttons lie on the screen, inside the safe area,
// and apart, and the panel on the screen.
TEST_P(RunScreenFit, ThePopupsFitWithTheirButtonsApart)
{
    GameUIManager& h = Open();
    EconomyLoader::DailyScoreMode = false;
    SaveManager::highscore.SetValue(0);
    EndRun(1806, 0);
    ASSERT_TRUE(
        driver->RunUntil([&] { return static_cast<bool>(h.highscorescreen); }, 20.0, "the best panel"));
    driver->RunFor(1.0);
    engine::Transform* panel = h.highscorescreen->transform();
    // Its dark sheet covers the whole screen, however tall or wide.
    const engine::Rect sheet = OnScreen(
        HudCamera(), panel->Find("Fade")->gameObject()->GetComponent<engine::ToolkitSprite>()->WorldBounds());
    EXPECT_TRUE(sheet.xMin() <= 0.0f && sheet.yMin() <= 0.0f &&
                sheet.xMax() >= static_cast<float>(GetParam().width) &&
                sheet.yMax() >= static_cast<float>(GetParam().height))
        << Describe(sheet);
    std::vector<ScreenBox> buttons;
    for (const char* name : {"SubmitButton", "ShareScoreButton", "CloseHighscoreButton"}) {
        buttons.push_back(Box(panel->Find(std::string("Parallax/Container/") + name), true));
    }
    for (const char* wheel : {"Scroll1", "Scroll2", "Scroll3"}) {
        for (const char* arrow : {"UpButton", "DownButton"}) {
            buttons.push_back(
                Box(panel->Find(std::string("Parallax/Container/") + wheel + "/" + arrow), true));
        }
    }
    ExpectLaidOut(buttons, GetParam());
    ExpectLaidOut({{"Container",
                    OnScreen(HudCamera(), panel->Find("Parallax/Container")
                                              ->gameObject()
                                              ->GetComponent<engine::ToolkitSprite>()
                                              ->WorldBounds()),
                    false}},
                  GetParam());
}

// The words the end screen and the best-score panel keep beside their numbers and pictures show capitals
// at least 18 pixels high on the 1280x720 screen, and as high on the others as their fit of that screen
// allows. A one-line text's box is its font's line height; its capitals fill the part of it that the
// ink of "E" reaches above the baseline.
TEST_P(RunScreenFit, TheEndOfRunWordsStayReadable)
{
    GameUIManager& h = Open();
    EconomyLoader::DailyScoreMode = false;
    SaveManager::highscore.SetValue(0);
    EndRun(1806, 40);
    ASSERT_TRUE(
        driver->RunUntil([&] { return static_cast<bool>(h.highscorescreen); }, 20.0, "the best panel"));
    driver->RunFor(1.0);
    const ScreenShape& shape = GetParam();
    const float least = 18.0f * std::min(shape.width / 1280.0f, shape.height / 720.0f);
    engine::Transform* panel = h.highscorescreen->transform();
    for (engine::Transform* node :
         {Screen()->Find("Center/Container/BestLabel"), Screen()->Find("Center/Container/TotalLabel"),
          panel->Find("Parallax/Container/Prompt")}) {
        ASSERT_NE(node, nullptr);
        const auto* text = node->gameObject()->GetComponent<engine::TextMesh>();
        ASSERT_NE(text, nullptr);
        const std::shared_ptr<engine::BitmapFont> font = text->font();
        const engine::BitmapGlyph* capital = font->Glyph(U'E');
        ASSERT_NE(capital, nullptr);
        const ScreenBox word = Box(node, false);
        const float capitals = word.pixels.height * capital->yTop / font->lineHeight();
        EXPECT_GE(capitals, least) << word.name << " " << Describe(word.pixels) << ": capitals " << capitals;
        ExpectLaidOut({word}, shape);
    }
}

// The help screen's buttons are apart and inside the safe area, its panel on the screen.
TEST_P(RunScreenFit, TheHelpScreenKeepsItsButtonsInsideTheSafeArea)
{
    GameUIManager& h = Open();
    h.ShowHelpScreen();
    driver->RunFor(0.5);
    engine::Transform* help = h.HelpOverlay->transform();
    ExpectLaidOut({Box(help->Find("CloseHelpButton"), true), Box(help->Find("ResetTutorialButton"), true)},
                  GetParam());
    ExpectLaidOut({Box(help->Find("Panel"), false)}, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Screens, RunScreenFit, ::testing::ValuesIn(ScreenShapes), ShapeName);

} // namespace
} // namespace tz

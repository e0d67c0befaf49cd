#include "TitleFixture.h"

#include "core/StringConst.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SkeletalFigure.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "presentation/ConstantRotation.h"
#include "store/sweepstakes/SweepstakesView_Entered.h"

namespace tz {
namespace {

class TitleScreenTest : public TitleFixture {
protected:
    engine::Vec3 Position(const std::string& name) const { return Find(name)->transform()->position(); }
    bool Active(const std::string& name) const { return Find(name)->activeInHierarchy(); }
    float Alpha(const std::string& name) const
    {
        return Find(name)->GetComponent<engine::ToolkitSprite>()->alpha();
    }
    std::string Header() const { return Find("WorldText")->GetComponent<engine::TextMesh>()->text(); }
    // Every intro entry stands at its destination.
    void ExpectLaidOut() const
    {
        for (const TitleAnimationData& entry : Title()->TitleAnimation) {
            const engine::Vec3 at = entry.Object->position();
            const engine::Vec3 target = entry.Destination->position();
            EXPECT_NEAR(at.x, target.x, 0.5f) << entry.Object->gameObject()->name();
            EXPECT_NEAR(at.y, target.y, 0.5f) << entry.Object->gameObject()->name();
        }
    }
    bool AnyLaidOut() const
    {
        for (const TitleAnimationData& entry : Title()->TitleAnimation) {
            if (engine::Vec3::Distance(entry.Object->position(), entry.Destination->position()) < 1.0f) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(TitleScreenTest, TheFirstTitleOfTheRunPlaysTheIntroThenStartsTheChain)
{
    OpenTitle(true);
    const double started = driver->engine().clock().gameTime;
    EXPECT_FALSE(SaveManager::FirstLoad);
    EXPECT_TRUE(Active("Fade"));
    EXPECT_FLOAT_EQ(Alpha("Fade"), 1.0f);
    EXPECT_TRUE(Active("InputBlocker"));
    EXPECT_FALSE(AnyLaidOut());
    engine::TapDispatcher& taps = driver->engine().Service<engine::TapDispatcher>();
    EXPECT_FLOAT_EQ(Alpha("HillArrow1"), 0.0f);

    // 0.1 s wait, 0.5 s fade, 1 s hold at 0 stars: nothing has moved yet.
    driver->RunFor(0.7);
    EXPECT_FALSE(Active("Fade"));
    driver->RunFor(0.8);
    EXPECT_FALSE(AnyLaidOut());
    EXPECT_FALSE(log.Contains("NextPopup called: RatePopup"));
    // The blocker keeps the title's items from taps meanwhile.
    driver->RunFor(0.8);
    EXPECT_EQ(taps.HitTest({640.0f, 200.0f}), nullptr);

    // Then 1 s of moves; the chain begins at their end.
    driver->RunUntil([this] { return log.Contains("NextPopup called: RatePopup"); }, 0.5, "chain");
    EXPECT_NEAR(driver->engine().clock().gameTime - started, 0.1 + 0.5 + 1.0 + 1.0, 3.0 / 60.0);
    driver->RunFor(0.8); // entries with a start delay land after the chain began
    ExpectLaidOut();
    EXPECT_NE(taps.HitTest({640.0f, 200.0f}), nullptr);
    EXPECT_FLOAT_EQ(Alpha("HillArrow1"), 1.0f);
    EXPECT_FALSE(Active("InputBlocker"));
    EXPECT_TRUE(ChainEnded());

    // The figure pedals and its wheels spin.
    auto* figure = Find("Wobzel")->GetComponent<engine::SkeletalFigure>();
    EXPECT_EQ(figure->CurrentAnimation(0), "pedaling");
    EXPECT_TRUE(figure->IsLooping());
    EXPECT_FLOAT_EQ(figure->timeScale, TitleUIManager::TitleAnimationBikeSpeed);
    EXPECT_FLOAT_EQ(Find("WheelBack")->GetComponent<ConstantRotation>()->speed,
                    TitleUIManager::TitleAnimationRotateSpeed);
}

TEST_F(TitleScreenTest, LaterVisitsLayOutAtOnceAndStillStartTheChain)
{
    OpenTitle(true);
    driver->RunFor(4.0);
    log.Clear();
    OpenTitle(false);
    ExpectLaidOut();
    EXPECT_FALSE(Active("Fade"));
    EXPECT_FLOAT_EQ(Alpha("HillArrow2"), 1.0f);
    EXPECT_EQ(Find("HillArrowText2")->GetComponent<engine::TextMesh>()->color().a, 1.0f);
    EXPECT_TRUE(log.Contains("NextPopup called: RatePopup"));
    EXPECT_TRUE(ChainEnded());
}

TEST_F(TitleScreenTest, ScreenShapeMovesTheCactusOrTheSettingsAndScalesThePoster)
{
    struct Case {
        int width;
        int height;
        float cactusY;
        float settingsY;
        float posterScale;
        // How far the columns move in from the edges: 7 % of the width beyond 18.5:9, none at 16:9.
        float bump;
    };
    // 2340 x 1080 is at least twice as wide as tall; 1920 x 1080 is not.
    for (const Case& c :
         {Case{2340, 1080, -275.0f, 400.0f, 1.0f, 164.0f}, Case{1920, 1080, -200.0f, 430.0f, 0.85f, 0.0f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        TearDown();
        SetUp();
        SetScreen(c.width, c.height);
        OpenTitle(false);
        EXPECT_FLOAT_EQ(Title()->FrontCactusLeft->localPosition().y, c.cactusY);
        EXPECT_FLOAT_EQ(Title()->settingsBtn->localPosition().y, c.settingsY);
        EXPECT_FLOAT_EQ(Title()->settingsDestBtn->localPosition().y, c.settingsY);
        // The poster keeps the scale the shape gave it, though the layout moves and turns it; it is
        // hidden while the drawing is not available.
        engine::Transform* poster = Find("SweepstakesBtn")->transform();
        EXPECT_FLOAT_EQ(poster->localScale().x, c.posterScale);
        EXPECT_NEAR(poster->eulerAngles().z, 6.0f, 0.01f);
        EXPECT_FALSE(poster->gameObject()->activeSelf());
        // The columns follow the screen's edges, pushed in on screens wider than 16:9.
        EXPECT_NEAR(Position("StoreButton").x, -c.width * 1080.0f / c.height / 2.0f + 220.0f + c.bump, 0.5f);
    }
}

TEST_F(TitleScreenTest, StartMakesBothHillsPlayableAndSavesTheCloud)
{
    OpenTitle(false);
    EXPECT_TRUE(SaveManager::unlocked_hill2.Value());
    EXPECT_GE(cloud->saveCalls, 2); // the title's start, and the newly set flag
    EXPECT_TRUE(Title()->CanShowPlayButton());
    // The sweepstakes' entered view offers a run on the title's word.
    ASSERT_NE(SweepstakesView_Entered::canShowPlayButton, nullptr);
    EXPECT_TRUE(SweepstakesView_Entered::canShowPlayButton());
    SaveManager::currentWorld = 1;
    EXPECT_TRUE(Title()->CheckForCanPlay());
    // The more-apps button is hidden; the menu's music plays.
    EXPECT_FALSE(Find("MoreAppsButton")->activeSelf());
    EXPECT_EQ(SoundManager::currentMusic, "music_main-title");
}

TEST_F(TitleScreenTest, TwoArrowTapsWithinTheTimeoutSwitchOnceAndTrackBoth)
{
    OpenTitle(false);
    EXPECT_EQ(Header(), "HILL 1");
    engine::TextMesh* badge =
        Find("LeftColumn/StoreButton/StoreCounter/Text")->GetComponent<engine::TextMesh>();
    const std::string count = badge->text();
    badge->SetText("stale");

    Tap("HillArrow2");
    driver->RunFor(0.3);
    Tap("HillArrow1");
    EXPECT_EQ(TrackCount("titleSwitchHill"), 2);
    EXPECT_EQ(SaveManager::currentWorld, 1);
    EXPECT_EQ(Header(), "HILL 2");
    // The badge was recounted at the switch.
    EXPECT_EQ(badge->text(), count);

    driver->RunFor(0.5);
    EXPECT_NEAR(Position("BackgroundHill2").x, 0.0f, 0.01f);
    EXPECT_NEAR(Position("BackgroundHill1").x, -TitleScene::BackdropDistance, 0.01f);
    EXPECT_FALSE(Active("BackgroundHill1"));
    EXPECT_FALSE(Active("RotatingHill1"));
    EXPECT_TRUE(Active("RotatingHill2"));
    EXPECT_NEAR(Find("RotatingHill2")->transform()->localEulerAngles().z, 0.0f, 0.01f);
    EXPECT_FALSE(Active("SlidingHill1"));
    EXPECT_NEAR(Find("SlidingHill2")->transform()->localPosition().x, 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(Alpha("HillSprites2/Moon"), 1.0f);
    EXPECT_FLOAT_EQ(Alpha("HillSprites1/Sun"), 0.0f);
    EXPECT_LE(Title()->worldSwitchTimeout, 0.0f);

    // Once the time-out has run out, a tap switches back.
    Tap("HillArrow1");
    EXPECT_EQ(SaveManager::currentWorld, 0);
    EXPECT_EQ(TrackCount("titleSwitchHill"), 3);
    driver->RunFor(1.0);
    EXPECT_EQ(Header(), "HILL 1");
    EXPECT_TRUE(Active("RotatingHill1"));
    EXPECT_FALSE(Active("RotatingHill2"));
    EXPECT_NEAR(Position("BackgroundHill2").x, TitleScene::BackdropDistance, 0.01f);
}

TEST_F(TitleScreenTest, AVisitOnHill2LaysOutHill2)
{
    SaveManager::currentWorld = 1;
    OpenTitle(false);
    EXPECT_EQ(Header(), "HILL 2");
    EXPECT_TRUE(Active("BackgroundHill2"));
    EXPECT_NEAR(Position("BackgroundHill2").x, 0.0f, 0.01f);
    EXPECT_FALSE(Active("BackgroundHill1"));
    EXPECT_NEAR(Position("BackgroundHill1").x, -TitleScene::BackdropDistance, 0.01f);
    EXPECT_FALSE(Active("RotatingHill1"));
    EXPECT_FALSE(Active("SlidingHill1"));
    EXPECT_TRUE(Active("SlidingHill2"));
    EXPECT_FLOAT_EQ(Alpha("HillSprites2/Twinkle1"), 1.0f);
    EXPECT_FLOAT_EQ(Alpha("HillSprites1/Cloud1"), 0.0f);
}

TEST_F(TitleScreenTest, StarTotalCountsUpAndARestoreRefreshesIt)
{
    BootManagers();
    SaveManager::EarnNormalCurrency(12345);
    OpenTitle(false);
    driver->RunFor(0.6);
    EXPECT_EQ(Find("StarText")->GetComponent<engine::TextMesh>()->text(), "12,345");

    // The save manager refreshes the title after a cloud reload.
    SaveManager::EarnNormalCurrency(1000);
    ASSERT_TRUE(SaveManager::services.titleShown());
    SaveManager::services.refreshTitle();
    driver->RunFor(0.6);
    EXPECT_EQ(Find("StarText")->GetComponent<engine::TextMesh>()->text(), "13,345");

    // Without a star counter the text tally counts.
    TitleUIManager::UpdateTally(Find("StarText")->GetComponent<engine::TextMesh>(), 1234567);
    EXPECT_EQ(Find("StarText")->GetComponent<engine::TextMesh>()->text(), "1,234,567");
}

TEST_F(TitleScreenTest, ReturningToTheAppReloadsTheCloudBehindTheOverlayAndRefreshesTheTitle)
{
    OpenTitle(false);
    driver->RunFor(0.6);
    cloud->script.load = FakeCloudSave::Answer::Manual;
    driver->engine().BroadcastApplicationPause(true);
    driver->engine().BroadcastApplicationPause(false);
    driver->Step(2);
    // While the copy reloads, input is off and the save manager's overlay stays up.
    engine::GameObject* overlay = SaveManager::instance->BlockFade.Get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_FALSE(driver->engine().Service<engine::TapDispatcher>().InputEnabled());

    // The cloud brought stars from another device.
    platform::CloudSaveRecord& stars = cloud->cloud.records["stars"];
    stars.kind = platform::CloudSaveKind::Currency;
    stars.deltas["other-device"] = {700, clock->utcMillis};
    cloud->AnswerLoad(true);
    driver->Step(2);
    EXPECT_FALSE(overlay->activeSelf());
    driver->RunFor(0.6);
    EXPECT_EQ(Find("StarText")->GetComponent<engine::TextMesh>()->text(),
              std::to_string(SaveManager::GetCurrency()));
    EXPECT_EQ(SaveManager::GetCurrency(), 700);

    // Any overlay shown while input is on is hidden at the next frame.
    overlay->SetActive(true);
    Find("BlockFade")->SetActive(true);
    driver->Step(1);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_FALSE(Find("BlockFade")->activeSelf());
}

TEST_F(TitleScreenTest, TheTitleIsGoneWithItsScene)
{
    OpenTitle(false);
    driver->engine().LoadScene(StringConst::Scenes::Game);
    driver->Step(1);
    EXPECT_EQ(TitleUIManager::instance.Get(), nullptr);
    EXPECT_FALSE(SaveManager::services.titleShown());
}

} // namespace
} // namespace tz

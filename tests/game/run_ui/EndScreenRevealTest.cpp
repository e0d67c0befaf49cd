/*
 * Plays the end screen's reveal frame by frame and checks its length, its final texts, its flying
 * stars, and that the shown copies use their own parts. Apart from the popup test, which opens its
 * screen directly, each test builds the HUD, ends a run with EndRun(), and steps until
 * didSetupEndScreenButtons is set or, where a best is possible, the best-score panel opens. Saved
 * values that steer the reveal, such as the best distance, are set before EndRun(), because the
 * settlement reads them there.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioService.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TapCollider.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "game/run_ui/EndOfRunFixture.h"
#include "presentation/SoundManager.h"
#include "run_ui/CountBadge.h"
#include "run_ui/EndButtonParts.h"
#include "run_ui/EndScreenManager.h"
#include "run_ui/VideoScreenParts.h"

namespace tz {
namespace {

// Adds a stepping helper to the end-of-run fixture. It reads the fixture's hud pointer, so a HUD
// has to be built before RunReveal() is called.
class EndScreenRevealTest : public EndOfRunFixture {
protected:
    // Steps frames until the end buttons are set up, counting the flying stars made on the way.
    struct Reveal {
        double seconds = 0.0;
        int stars = 0;
        int mostStarsInAFrame = 0;
        int fewestFramesBetweenStars = 1000;
    };
    // Reaching the limit ends the loop without a failure, 1200 frames for the default 20 seconds,
    // so callers assert the end state themselves. The seconds are summed frame times, not
    // wall-clock time.
    Reveal RunReveal(double limitSeconds = 20.0)
    {
        Reveal reveal;
        // A star stays a child of the screen for many frames; remembering instance ids counts it
        // only in the frame it first appears.
        std::set<std::uint64_t> seen;
        // Far enough back that the first star cannot set the smallest gap: at frame 40 it measures
        // 1040, above the starting 1000. Only a second star can lower it, so with fewer than two
        // stars the gap stays 1000.
        int lastStarFrame = -1000;
        for (int frame = 0; frame < static_cast<int>(limitSeconds * 60.0) && !hud->didSetupEndScreenButtons;
             ++frame) {
            driver->Step(1);
            reveal.seconds += TestDriver::FrameTime;
            int made = 0;
            engine::Transform* screen = Screen();
            // Screen() is null while no end screen is up, and such a frame still counts towards
            // the time.
            for (int i = 0; screen != nullptr && i < screen->childCount(); ++i) {
                engine::GameObject* child = screen->GetChild(i)->gameObject();
                if (child->name() == "FlyingStar" && seen.insert(child->GetInstanceID()).second) {
                    ++made;
                }
            }
            if (made > 0) {
                reveal.fewestFramesBetweenStars =
                    std::min(reveal.fewestFramesBetweenStars, frame - lastStarFrame);
                lastStarFrame = frame;
            }
            reveal.stars += made;
            reveal.mostStarsInAFrame = std::max(reveal.mostStarsInAFrame, made);
        }
        return reveal;
    }
};

TEST_F(EndScreenRevealTest, ANothingRunGoesFromTheIconsStraightToTheEndButtons)
{
    GameUIManager& h = HudWithoutHill();
    EconomyLoader::DailyScoreMode = false;
    EndRun(0, 0);
    EXPECT_EQ(TextOf("Header/DistanceText"), "0");
    EXPECT_EQ(TextOf("Center/StarText"), "+0");
    const Reveal reveal = RunReveal();
    ASSERT_TRUE(h.didSetupEndScreenButtons);
    // Header 0.5 s, icons 0.75 s, the final wait 0.5 s.
    EXPECT_NEAR(reveal.seconds, 1.75, 0.1);
    EXPECT_EQ(reveal.stars, 0);
    // Plain digits match only while the balance is below 1,000, as the counters group thousands.
    EXPECT_EQ(TextOf("Center/Container/TotalStarText"), std::to_string(SaveManager::GetCurrency()));
}

TEST_F(EndScreenRevealTest, StarsWithoutDistanceCountTheRunStarsAndFlyThemIntoTheTotal)
{
    GameUIManager& h = HudWithoutHill();
    // The app's sound service, as the first scene makes it, so the stars' sounds reach the mixer.
    struct SoundService {
        ~SoundService() { SoundManager::ResetState(); }
    } soundService;
    eng().CreateObject("SoundManager")->AddComponent<SoundManager>();
    driver->Step(1);
    // Taken before the run ends, because the settlement pays the stars at once and the screen only
    // counts up to the new balance afterwards.
    const int before = SaveManager::GetCurrency();
    EndRun(0, 20);
    engine::AudioRecorder& sounds = driver->engine().Service<engine::AudioService>().recorder();
    // Cleared after the run has ended, so the count below covers only sounds played during the
    // reveal.
    sounds.Clear();
    const Reveal reveal = RunReveal();
    ASSERT_TRUE(h.didSetupEndScreenButtons);
    EXPECT_EQ(sounds.Count(engine::AudioCall::PlayOneShot, "collect-star"), reveal.stars)
        << "each flying star plays \"collect-star\" as it leaves";
    // Header, icons, the run stars' count and its wait, the total's count and the final wait.
    EXPECT_NEAR(reveal.seconds, 0.5 + 0.75 + 0.5 + 0.3 + 0.5 + 0.5, 0.1);
    EXPECT_EQ(TextOf("Header/DistanceText"), "0") << "no distance step";
    EXPECT_EQ(TextOf("Center/StarText"), "+20");
    EXPECT_EQ(TextOf("Center/Container/TotalStarText"), std::to_string(before + 20));
    // Not one star for each of the twenty earned: with at least 0.05 s between them, about ten fit
    // into the 0.5 s in which the total counts up.
    EXPECT_GE(reveal.stars, 8);
    EXPECT_LE(reveal.stars, 11);
}

TEST_F(EndScreenRevealTest, ANewBestCountsTheBestTextAndAnOtherRunKeepsIt)
{
    struct Case {
        int best;
        bool celebrated;
        const char* bestAfter;
    };
    for (Case c : {Case{100, true, "300"}, Case{1000, false, "1,000"}}) {
        SCOPED_TRACE(c.best);
        // Has to come before the HUD is built. From the second case on it tears the fixture down
        // and sets it up again, which would discard a HUD or a saved best made earlier.
        StartCase();
        GameUIManager& h = HudWithoutHill();
        EconomyLoader::DailyScoreMode = false;
        SaveManager::highscore.SetValue(c.best);
        EndRun(300, 0);
        EXPECT_EQ(h.isHighscoreRun, c.celebrated);
        // At first the screen shows the best from before the run. For the old best of 100 it then
        // counts up to 300, while 1,000 stays.
        EXPECT_EQ(TextOf("Center/Container/BestDistanceText"), c.best == 100 ? "100" : "1,000");
        // Waits for either ending, since a celebrated best opens its panel and leaves the end
        // buttons not set up at that point.
        driver->RunUntil([&h] { return h.didSetupEndScreenButtons || h.highscorescreen; }, 20.0,
                         "the reveal's end");
        EXPECT_EQ(TextOf("Header/DistanceText"), "300");
        EXPECT_EQ(TextOf("Center/Container/BestDistanceText"), c.bestAfter);
        EXPECT_EQ(TextOf("Center/StarText"), "+6") << "six distance stars";
        EXPECT_EQ(static_cast<bool>(h.highscorescreen), c.celebrated) << "a best opens the panel instead";
        EXPECT_EQ(h.didSetupEndScreenButtons, !c.celebrated);
    }
}

TEST_F(EndScreenRevealTest, ManyStarsFlyAtMostOneAFrameAndOneEachTwentiethYetTheCountersReachTheTotals)
{
    GameUIManager& h = HudWithoutHill();
    const int before = SaveManager::GetCurrency();
    // At one star for every 50 feet the distance earns 2000 stars, and the 7 collected ones make
    // 2007. Both counts are far more than can fly one by one, so the counters must not depend on
    // the number of flying stars.
    EndRun(100000, 7);
    const Reveal reveal = RunReveal();
    // A run this long may be a new best, in which case the panel takes the place of the end
    // buttons.
    ASSERT_TRUE(h.didSetupEndScreenButtons || h.highscorescreen);
    EXPECT_EQ(reveal.mostStarsInAFrame, 1);
    EXPECT_GE(reveal.fewestFramesBetweenStars, 3) << "0.05 s at 60 frames a second";
    // About ten stars in each 0.5 s phase, of 2000 and 2007 to show.
    EXPECT_GE(reveal.stars, 16);
    EXPECT_LE(reveal.stars, 22);
    EXPECT_EQ(TextOf("Center/StarText"), "+2,007");
    EXPECT_EQ(TextOf("Center/Container/TotalStarText"), EndScreenManager::Grouped(before + 2007));
    EXPECT_EQ(TextOf("Header/DistanceText"), "100,000") << "grouped while no localiser exists";
}

TEST_F(EndScreenRevealTest, EndButtonsPopInOnceWithTheShareButtonAndTheVideoButtonStaysOff)
{
    GameUIManager& h = HudWithoutHill();
    // With daily mode on, beating only the day's best would celebrate too and open the panel
    // instead of the end buttons. With it off, the best of 1000 set below is enough to keep a
    // 10-foot run plain.
    EconomyLoader::DailyScoreMode = false;
    SaveManager::highscore.SetValue(1000);
    EndRun(10, 0);
    RunReveal();
    ASSERT_TRUE(h.didSetupEndScreenButtons);
    // Leaves the pop-in time to finish, so the scale read next is the resting one.
    driver->RunFor(1.5);
    engine::Transform* home = Screen()->Find("Bottom/HomeButton");
    ASSERT_NE(home, nullptr);
    EXPECT_NEAR(home->localScale().x, 1.0f, 1e-3f);
    h.ShowEndButtons();
    // Two frames are enough to catch a pop that started again, as the scale would then be away
    // from 1.
    driver->Step(2);
    EXPECT_NEAR(home->localScale().x, 1.0f, 1e-3f) << "a second call pops nothing again";
    engine::Transform* share = Screen()->Find("Center/ShareEndButton");
    ASSERT_NE(share, nullptr);
    EXPECT_TRUE(share->gameObject()->activeSelf());
    EXPECT_NEAR(share->localPosition().y, -705.0f, 1.0f);
    EndScreenManager& screen = *h.endScreenManager.Get();
    ASSERT_NE(screen.adButtonRef.Get(), nullptr);
    // The video button is still there but off: it takes no taps, is faded to a quarter, and its
    // star box is hidden.
    EXPECT_FALSE(screen.adButtonRef->enabled());
    EXPECT_FALSE(screen.adButtonCollider->enabled());
    EXPECT_NEAR(screen.adButtonSprite->color().a, 0.25f, 1e-4f);
    EXPECT_FALSE(screen.adButtonStarBox->activeSelf());
    EXPECT_TRUE(h.soundTray->activeSelf());
}

// The end screen shown is a copy of its template, and its row buttons copies of the button template:
// every part the builders handed over is the shown copy's own, so the reveal moves and fills the screen
// the player sees, and each button's badge and star box are that button's.
TEST_F(EndScreenRevealTest, TheShownScreenAndItsButtonsUseTheirOwnHandedParts)
{
    GameUIManager& h = HudWithoutHill();
    EconomyLoader::DailyScoreMode = false;
    SaveManager::highscore.SetValue(1000);
    SaveManager::postersunlocked.SetValue(2);
    EndRun(10, 0);
    RunReveal();
    ASSERT_TRUE(h.didSetupEndScreenButtons);
    EndScreenManager& screen = *h.endScreenManager.Get();
    engine::Transform* root = Screen();
    ASSERT_EQ(screen.transform(), root);
    // Turns a handle to a component or object into its transform, so that it can be compared with
    // what Find() returns. An empty handle gives null.
    auto of = [](const auto& handle) -> const engine::Transform* {
        return handle ? handle->transform() : nullptr;
    };
    // Asserted first because the table below indexes both wheels.
    ASSERT_EQ(screen.bikeWheels.size(), 2u);
    const struct {
        const char* path;
        const engine::Transform* handed;
    } cases[] = {
        {"Parallax/WobzelIcon", screen.wobzelIcon.Get()},
        {"Parallax/BikeIcon", screen.bikeIcon.Get()},
        {"Parallax/BikeIcon/Rocket", screen.bikeRocket.Get()},
        {"Parallax/BikeIcon/Wheel-Front", of(screen.bikeWheels[0])},
        {"Parallax/BikeIcon/Wheel-Back", of(screen.bikeWheels[1])},
        {"Header", screen.headerBanner.Get()},
        {"Header/DistanceText", of(screen.distanceText)},
        {"Center/StarText", of(screen.starText)},
        {"Center/StarText/StarIcon", screen.starTextIcon.Get()},
        {"Center/Stars1", screen.stars1.Get()},
        {"Center/Stars2", screen.stars2.Get()},
        {"Center/ShareEndButton", screen.shareEndButton.Get()},
        {"Center/Container", screen.totals.Get()},
        {"Center/Container/BestDistanceText", of(screen.bestDistanceText)},
        {"Center/Container/TotalStarText", of(screen.totalStarText)},
        {"Center/Container/StarIcon", screen.totalStarIcon.Get()},
        {"Bottom/AdButton/Icon", of(screen.adButtonStarBox)},
        {"Bottom/AdButton/Icon/Text", of(screen.adButtonStarBoxText)},
        {"Bottom/ContinueButton", of(screen.continueButton)},
    };
    for (const auto& c : cases) {
        // Checked on its own, since an unset handle and a path that finds nothing are both null
        // and would compare as equal.
        ASSERT_NE(c.handed, nullptr) << c.path;
        // The template has the same paths, so only comparing pointers under the shown root tells
        // the copy's part from the template's.
        EXPECT_EQ(c.handed, root->Find(c.path)) << c.path;
    }
    EXPECT_EQ(screen.totalStarText->text(), EndScreenManager::Grouped(SaveManager::GetCurrency()));
    // The theatre badge shows on the theatre button's own counter, not the template's or the store's.
    engine::Transform* theatre = root->Find("Bottom/TheatreButton");
    ASSERT_NE(theatre, nullptr);
    auto* parts = theatre->gameObject()->GetComponent<EndButtonParts>();
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(parts->counter.Get(), theatre->Find("Counter")->gameObject());
    EXPECT_TRUE(parts->counter->activeSelf());
    // Each button's badge holds its own count and gift icon.
    auto* badge = parts->counter->GetComponent<CountBadge>();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(of(badge->text), theatre->Find("Counter/Text"));
    EXPECT_EQ(of(badge->giftIcon), theatre->Find("Counter/Icon"));
    EXPECT_TRUE(badge->text->gameObject()->activeSelf()) << "the count shows on the button's own badge";
    engine::Transform* templateCounter = root->Find("Bottom/ButtonTemplate/Counter");
    ASSERT_NE(templateCounter, nullptr);
    // If the badge had been switched on through a handle still pointing at the template, it would
    // show up here.
    EXPECT_FALSE(templateCounter->gameObject()->activeSelf());
}

// The episode popup shown is a copy of its template: the parts its builder handed over are the copy's
// own, so the copy's panel and buttons scale in, its close button is the wired one and closes it, and
// the template is left as built.
TEST_F(EndScreenRevealTest, TheShownEpisodePopupUsesItsOwnHandedParts)
{
    GameUIManager& h = HudWithoutHill();
    // No run ends in this test, so the flag that a settlement sets for a new episode is set by
    // hand.
    h.didUnlockVideo = true;
    h.ShowVideoScreen();
    engine::GameObject* popup = h.videoscreen.Get();
    ASSERT_NE(popup, nullptr);
    auto* parts = popup->GetComponent<VideoScreenParts>();
    ASSERT_NE(parts, nullptr);
    engine::Transform* root = popup->transform();
    auto of = [](const auto& handle) -> const engine::Transform* {
        return handle ? handle->transform() : nullptr;
    };
    const struct {
        const char* path;
        const engine::Transform* handed;
    } cases[] = {
        {"Fade", of(parts->fade)},
        {"Screen", parts->screen.Get()},
        {"Screen/WatchVideoButton", of(parts->watchButton)},
        {"Screen/CloseVideoButton", of(parts->closeButton)},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.handed, nullptr) << c.path;
        EXPECT_EQ(c.handed, root->Find(c.path)) << c.path;
    }
    driver->RunFor(1.5);
    EXPECT_NEAR(parts->screen->localScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(parts->closeButton->transform()->localScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(parts->fade->color().a, 0.95f, 1e-3f);
    auto* original = h.VideoScreenTemplate->GetComponent<VideoScreenParts>();
    ASSERT_NE(original, nullptr);
    EXPECT_NE(original->closeButton.Get(), parts->closeButton.Get());

    engine::TappableItem* close = parts->closeButton.Get();
    // Raised on the button itself instead of going through Click(), which makes an object of its
    // own and so would not show that this button is wired.
    close->clicked.Raise(*close);
    driver->RunFor(1.0);
    // Goes through the HUD's handle, which reads as null once the popup is gone; the raw pointers
    // taken from the popup must not be used after this.
    EXPECT_EQ(h.videoscreen.Get(), nullptr) << "the copy's own close button closed it";
}

TEST_F(EndScreenRevealTest, TheFirstDropHandNeedsAContinueButtonWhateverTheRow)
{
    struct Case {
        const char* what;
        std::vector<std::string> order;
        bool templateKeepsItsButton;
        bool hand;
    };
    // The whole list is built before the first pass. The third case therefore holds its own copy
    // of the built-in order, although the second pass replaces the static one.
    for (const Case& c : {Case{"the built-in order", EconomyLoader::endButtonOrder, true, true},
                          Case{"an order of the continue button alone", {"ContinueButton"}, false, true},
                          Case{"no continue button anywhere", EconomyLoader::endButtonOrder, false, false}}) {
        SCOPED_TRACE(c.what);
        StartCase();
        GameUIManager& h = HudWithoutHill();
        EconomyLoader::endButtonOrder = c.order;
        EconomyLoader::DailyScoreMode = false;
        SaveManager::highscore.SetValue(1000);
        // The continue button can come from the row or from the template. The second case removes
        // the template's and relies on the row's; the third has neither.
        if (!c.templateKeepsItsButton) {
            engine::Transform* own = h.EndScreenTemplate->transform()->Find("Bottom/ContinueButton");
            ASSERT_NE(own, nullptr) << "the screen brings its own continue button";
            eng().Destroy(own->gameObject());
            // The template has to be without its button before EndRun() shows a copy of it.
            driver->Step(1);
        }
        EndRun(0, 0);
        RunReveal();
        ASSERT_TRUE(h.didSetupEndScreenButtons);
        EXPECT_EQ(SaveManager::isFirstDropTutorial, c.hand);
        EXPECT_EQ(h.endScreenManager->TutorialHand->activeSelf(), c.hand);
        // StartCase() clears the log, so the count belongs to this case alone.
        EXPECT_EQ(LogCount("the first-drop hand is skipped"), c.hand ? 0 : 1);
        if (c.hand) {
            // While the hand is up the share button must do nothing, so the share sheet stays
            // empty.
            Click("ShareEndButton");
            EXPECT_TRUE(platform::ShareSheet::Get().Shares().empty()) << "only the continue button answers";
        }
    }
}

TEST_F(EndScreenRevealTest, AnUnlockedEpisodeOpensItsPopupWithTheEndButtonsAndItsCloseRemovesIt)
{
    GameUIManager& h = HudWithoutHill();
    EconomyLoader::DailyScoreMode = false;
    // Far above the 3000 feet of this run, so no best-score panel gets in the way of the end
    // buttons.
    SaveManager::highscore.SetValue(100000);
    // Exactly the distance that unlocks the first episode.
    EndRun(3000, 0);
    ASSERT_TRUE(h.didUnlockVideo);
    driver->RunUntil([&h] { return h.didSetupEndScreenButtons; }, 20.0, "the end buttons");
    ASSERT_TRUE(h.videoscreen);
    // The settlement sets the flag and opening the popup clears it, so the popup is not due a
    // second time.
    EXPECT_FALSE(h.didUnlockVideo);
    driver->RunFor(1.0);
    Click("CloseVideoButton");
    driver->RunFor(1.0);
    EXPECT_FALSE(h.videoscreen);
}

} // namespace
} // namespace tz

/*
 * Plays a new player's first drop from the title through the run to the store, and checks the hand
 * shown on the end screen. DropFromTheTitle does the shared work: it starts a run, forces its
 * distance, opens the end screen and sets hud, so EndNode and TapEnd can be used only after it.
 * One test follows the hand, the buttons it blocks and the way to the store; the parameterised one
 * covers two players who must not get the hand. SaveManager::isFirstDropTutorial is static and
 * outlives a scene, so it is cleared before and after each test.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/LoadingController.h"
#include "core/SaveManager.h"
#include "core/StringConst.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TappableItem.h"
#include "game/meta/title/TitleFixture.h"
#include "gameplay/GameManager.h"
#include "gameplay/character/Wobzel.h"
#include "platform/Preferences.h"
#include "run_ui/EndScreenManager.h"
#include "run_ui/GameUIManager.h"
#include "run_ui/TutorialProgress.h"
#include "store/StoreCanvasManager.h"
#include "store/StoreFunctions.h"
#include "store/StoreSaveKeys.h"

namespace tz {
namespace {

// A new player's first drop, from the title's play button to the end screen, as the shipped scenes
// build it: the hand that points at the continue button, the buttons it holds back and the store it
// leads to.
class FirstDropHandTest : public TitleFixture {
protected:
    void SetUp() override
    {
        TitleFixture::SetUp();
        // The first test counts this event, so it is registered before the title opens and before
        // any tap can raise it.
        EconomyLoader::trackedEvents.push_back("endGotoStore");
        SaveManager::isFirstDropTutorial = false;
        OpenTitle(false);
        driver->Step(1);
    }

    void TearDown() override
    {
        SaveManager::isFirstDropTutorial = false;
        TitleFixture::TearDown();
    }

    // From the title's play button to the end buttons of a drop of `feet`. The
    // run's opening tip was dismissed on an earlier try; while it shows the run stands still.
    void DropFromTheTitle(int feet)
    {
        // The saved best lies 1000 ft above the drop, 1300 for a drop of 300, so the run cannot
        // set a new all-time record.
        SaveManager::highscore.SetValue(feet + 1000);
        platform::Preferences::Get().SetInt(StringConst::Prefs::Tutorial1, 1);
        Tap("PlayButton");
        // The helper returns void because gtest's ASSERT macros leave the enclosing function with
        // a plain return.
        ASSERT_TRUE(driver->RunUntil(
            [] { return GameUIManager::instance.Get() != nullptr && GameManager::instance.Get() != nullptr; },
            30.0, "the run scene"));
        driver->Step(2);
        hud = GameUIManager::instance.Get();
        // Writes the distance straight into the ledger instead of moving the character, and passes
        // the current offset back unchanged.
        GameManager::instance->ledger.Restore(feet, GameManager::instance->distanceTraveledOffset());
        hud->ShowEndScreen(0.0f);
        // A first drop is the day's best, so the best-score panel comes first; closing it brings the buttons.
        ASSERT_TRUE(driver->RunUntil([this] { return hud->didSetupEndScreenButtons || hud->highscorescreen; },
                                     20.0, "the end of the reveal"));
        if (engine::GameObject* panel = hud->highscorescreen.Get()) {
            driver->RunFor(1.0);
            engine::Transform* close = panel->transform()->Find("Parallax/Container/CloseHighscoreButton");
            ASSERT_NE(close, nullptr);
            auto* item = close->gameObject()->GetComponent<engine::TappableItem>();
            item->clicked.Raise(*item);
        }
        // Passes at once when no panel came up, because the first wait then ended on this same
        // flag.
        ASSERT_TRUE(
            driver->RunUntil([this] { return hud->didSetupEndScreenButtons; }, 20.0, "the end buttons"));
        // Past the buttons' pop-in and the hand's rise.
        driver->RunFor(1.5);
    }

    // Gives null when there is no end screen or the path is not found, so callers assert before
    // they use the result. It reads hud without a check.
    engine::Transform* EndNode(const std::string& path) const
    {
        return hud->endscreen ? hud->endscreen->transform()->Find(path) : nullptr;
    }

    // Taps an end-screen button as a finished touch would.
    void TapEnd(const std::string& path)
    {
        engine::Transform* node = EndNode(path);
        ASSERT_NE(node, nullptr) << path;
        auto* item = node->gameObject()->GetComponent<engine::TappableItem>();
        ASSERT_NE(item, nullptr) << path;
        // Raising the event skips hit testing. A held-back button therefore has to be refused by
        // the code that answers the click; being covered on screen would not be enough to pass.
        item->clicked.Raise(*item);
        driver->Step(1);
    }

    LoadingController* Loader() const { return LoadingController::instance.Get(); }
    // Raw pointer into the run scene, set by DropFromTheTitle. Once the store has loaded, the
    // tests read static state instead.
    GameUIManager* hud = nullptr;
};

} // namespace

TEST_F(FirstDropHandTest, TheHandRisesToTheContinueButtonHoldsTheOthersBackAndTheStoreClearsIt)
{
    // The two conditions of a first drop: bean at tier 0 and tutorial16 not cleared. Each free
    // case further down breaks one of them.
    ASSERT_EQ(StoreFunctions::GetCurrentTier("bean"), 0);
    ASSERT_FALSE(TutorialProgress::HasClearedTutorial("tutorial16"));
    DropFromTheTitle(300);
    EXPECT_EQ(log.Count("the first-drop hand is skipped"), 0);
    ASSERT_TRUE(SaveManager::isFirstDropTutorial);

    engine::Transform* continueButton = EndNode("Bottom/ContinueButton");
    ASSERT_NE(continueButton, nullptr) << "the end screen carries its own continue button";
    EXPECT_NEAR(continueButton->localScale().x, 1.0f, 1e-3f) << "it popped in with the others";
    engine::GameObject* hand = hud->endScreenManager->TutorialHand.Get();
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->activeInHierarchy());
    // World positions are compared, so the result does not depend on which parents the hand and
    // the button have. A smaller z is nearer to the viewer.
    const engine::Vec3 handAt = hand->transform()->position();
    const engine::Vec3 buttonAt = continueButton->position();
    EXPECT_NEAR(handAt.x, buttonAt.x, 1e-3f) << "the hand points at the button on screen";
    EXPECT_NEAR(handAt.y, buttonAt.y, 1e-3f);
    EXPECT_LT(handAt.z, buttonAt.z) << "in front of it";

    // Every other end button is held back while the hand shows.
    for (const char* held : {"Bottom/HomeButton", "Bottom/RestartButton", "Bottom/StoreButton",
                             "Bottom/TheatreButton", "Center/ShareEndButton"}) {
        SCOPED_TRACE(held);
        TapEnd(held);
        // A missing loader also counts as no scene change.
        EXPECT_FALSE(Loader() != nullptr && Loader()->isLoading) << "no scene change";
        // A refused tap must leave the hint on, or the next button in the list would be tested
        // without it.
        EXPECT_TRUE(SaveManager::isFirstDropTutorial);
    }
    // The list above includes the store button, so this shows that a refused tap is not tracked
    // either.
    EXPECT_EQ(TrackCount("endGotoStore"), 0);

    TapEnd("Bottom/ContinueButton");
    // Read one frame after the tap, before the wait for the store.
    EXPECT_EQ(TrackCount("endGotoStore"), 1);
    ASSERT_TRUE(
        driver->RunUntil([] { return StoreCanvasManager::instance.Get() != nullptr; }, 30.0, "the store"));
    driver->Step(2);
    EXPECT_FALSE(SaveManager::isFirstDropTutorial);
    EXPECT_TRUE(TutorialProgress::HasClearedTutorial("tutorial16"));
    EXPECT_NE(SaveManager::tutorial_flags.Value() & (1 << 16), 0) << "the hint's saved bit";
}

// Each case fails just one condition of the hint, so either one alone must be enough to keep the
// hand away.
struct FreeCase {
    const char* what;
    bool hintSeen;
    int beanTier;
};

// gtest finds this by argument-dependent lookup and prints the case's text instead of its raw
// bytes.
void PrintTo(const FreeCase& c, std::ostream* os)
{
    *os << c.what;
}

class FirstDropHandFreeTest : public FirstDropHandTest, public ::testing::WithParamInterface<FreeCase> {};

TEST_P(FirstDropHandFreeTest, ASeenHintOrABoughtBeanLeavesEveryEndButtonFree)
{
    const FreeCase& c = GetParam();
    if (c.hintSeen) {
        // Bit 16 alone marks tutorial16 as seen. It is written before the drop, as is the bean
        // tier, so the end screen is built with both in place.
        SaveManager::tutorial_flags.SetValue(1 << 16);
    }
    StoreUpgradeLevel("bean")->SetValue(c.beanTier);
    DropFromTheTitle(200);
    EXPECT_FALSE(SaveManager::isFirstDropTutorial);
    // The hand object exists in the end screen here too; it is just not switched on.
    EXPECT_FALSE(hud->endScreenManager->TutorialHand->activeSelf());
    // Home is one of the buttons the first test finds blocked, so a started load shows the
    // difference.
    TapEnd("Bottom/HomeButton");
    ASSERT_NE(Loader(), nullptr);
    EXPECT_TRUE(Loader()->isLoading) << "home answers";
}

INSTANTIATE_TEST_SUITE_P(Players, FirstDropHandFreeTest,
                         ::testing::Values(FreeCase{"hint seen", true, 0}, FreeCase{"bean bought", false, 1}),
                         [](const ::testing::TestParamInfo<FreeCase>& param) {
                             // gtest allows no spaces in these names, so "hint seen" cannot be
                             // used as it is. Names must also be unique: a further case with the
                             // same hintSeen value would clash.
                             return std::string(param.param.hintSeen ? "HintSeen" : "BeanBought");
                         });

} // namespace tz

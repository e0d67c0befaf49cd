/*
 * Drives the HUD inside a loaded run scene and checks the distance count, pausing, help screen,
 * truck pedals, bean can, help boost, tutorials and free gift. A scene test first calls Hud(),
 * which loads the run and fills hud; Click depends on that. Clicks reach the HUD by object name,
 * the driver advances frames, and results are read from the HUD, the run and the saved progress.
 * Static flags outlive a scene, so the fixture resets them on both sides of a test. The two
 * RunDistanceRuleTest cases check the distance arithmetic without a scene.
 */
#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/LoadingController.h"
#include "engine/base/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "game/gameplay/RunFixture.h"
#include "hill_objects/rides/MonsterTruck3.h"
#include "platform/Preferences.h"
#include "run_ui/BeanCanParts.h"
#include "run_ui/EndButtonMaker.h"
#include "run_ui/GameUIManager.h"
#include "run_ui/RunOfferTemplates.h"
#include "run_ui/TutorialPopupParts.h"
#include "run_ui/TutorialProgress.h"

namespace tz {
namespace {

// The whole run scene with its HUD, the character held in place so tests move it by hand.
class GameUIManagerTest : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        // Saved here and put back in TearDown, because one test switches this static setting on.
        backKeyEndsRun = GameUIManager::debugEndOnBackKey;
        GameUIManager::resetTutorialNextSession = false;
        SaveManager::isFirstDropTutorial = false;
        Wobzel::hasInfiniteBean = false;
    }

    void TearDown() override
    {
        GameUIManager::resetTutorialNextSession = false;
        SaveManager::isFirstDropTutorial = false;
        Wobzel::hasInfiniteBean = false;
        // A test may end with a screen still open and the world frozen. The time scale is global,
        // so the next test has to start from 1.
        engine::Time::SetTimeScale(1.0f);
        GameUIManager::debugEndOnBackKey = backKeyEndsRun;
        RunFixture::TearDown();
    }

    // Loads the run scene on each call, so a test calls it once and keeps the reference. The null
    // check is an EXPECT because gtest's ASSERT macros do not compile in a function that returns a
    // value.
    GameUIManager& Hud()
    {
        LoadRun();
        hud = GameUIManager::instance.Get();
        EXPECT_NE(hud, nullptr);
        return *hud;
    }

    // Clicks a scene button by its object name through the dispatcher.
    void Click(const std::string& name)
    {
        // The dispatcher picks its action by the object's name, so a throwaway object with that
        // name stands in for the real button. Whether the real button is visible or reachable
        // plays no part in such a click.
        engine::GameObject* object = eng().CreateObject(name);
        hud->HandleClick(*object->AddComponent<engine::TappableItem>());
        eng().Destroy(object);
    }

    void PlaceWobzel(float x)
    {
        engine::Rigidbody2D& body = *Wobzel::instance->GetBody();
        // A kinematic body is not pulled by gravity, so it stays where the test puts it. The
        // single frame that follows lets the run count the new position.
        body.SetBodyType(engine::RigidbodyType2D::Kinematic);
        body.SetPosition({x, 5.0f});
        driver->Step(1);
    }

    int Distance() const { return GameManager::instance->distanceTraveled(); }

    // One frame with the back key pressed.
    void PressBack()
    {
        engine::ScriptedInput script;
        script.Back(0);
        engine::InputSystem::Current().SetScript(std::move(script));
        driver->Step(1);
    }

    GameUIManager* hud = nullptr;
    bool backKeyEndsRun = false;
};

TEST(RunDistanceRuleTest, FloorsFromTheSlopeStartAndMapsTheUnrepresentableToTheSmallestInt)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        float x;
        int offset;
        int feet;
    };
    // The rule is floor((x - start) * 2) + offset. With a start of 30, 30.4 gives floor(0.8) = 0,
    // 29.9 gives floor(-0.2) = -1, and 20 with offset 100 gives -20 + 100 = 80. In the last case
    // the distance itself, about 2.0e9, still fits an int, and only adding INT_MAX overflows.
    for (Case c :
         {Case{"at the start", 30.0f, 0, 0}, Case{"floors", 30.4f, 0, 0}, Case{"one foot", 30.5f, 0, 1},
          Case{"floors toward minus infinity", 29.9f, 0, -1}, Case{"with the offset", 20.0f, 100, 80},
          Case{"infinite", inf, 0, INT_MIN}, Case{"minus infinite", -inf, 0, INT_MIN},
          Case{"not a number", std::nanf(""), 0, INT_MIN}, Case{"beyond int", 3.0e9f, 0, INT_MIN},
          Case{"offset overflowing", 1.0e9f, INT_MAX, INT_MIN}}) {
        EXPECT_EQ(RunLedger::RunDistance(c.x, 30.0f, c.offset), c.feet) << c.what;
    }
}

TEST_F(GameUIManagerTest, DistanceStaysZeroBeforeTheSlopeKeepsItsBestAndShowsIt)
{
    GameUIManager& h = Hud();
    const float slope = ProceduralTerrain::instance->slopeStart;
    // The five frames run from 5 units to 1 unit left of the slope start, so the plain rule would
    // give -10 to -2 and the zero has to come from keeping the greater value.
    for (int frame = 0; frame < 5; ++frame) {
        PlaceWobzel(slope - 5.0f + static_cast<float>(frame));
        EXPECT_EQ(Distance(), 0) << "left of the slope start, frame " << frame;
    }
    PlaceWobzel(slope + 60.2f);
    // 60.2 units at 2 ft each make 120.4, floored to 120.
    EXPECT_EQ(Distance(), 120);
    // This position alone is worth only 20 ft, so an unchanged 120 shows that the count does not
    // fall.
    PlaceWobzel(slope + 10.0f);
    EXPECT_EQ(Distance(), 120) << "moving back keeps the best";
    EXPECT_EQ(h.distanceText->text(), "120");
    // Imitates a re-centring by storing 120 as both distance and offset. At 5 units past the start
    // the count is then 10 + 120 = 130.
    GameManager::instance->ledger.Restore(GameManager::instance->distanceTraveled(), 120);
    PlaceWobzel(slope + 5.0f);
    EXPECT_EQ(Distance(), 130) << "after a re-centring the count goes on with the offset";
}

TEST(RunDistanceRuleTest, EachFrameKeepsTheGreaterValueAndIsZeroBeforeTheSlope)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        float x;
        int offset;
        int before;
        int after;
    };
    // The result is the greater of the old value and the rule's candidate. Re-centred at x = 5 the
    // candidate is -50 + 120 = 70, so 120 stays; at x = 35 it is 10 + 120 = 130. Infinity and
    // not-a-number map to INT_MIN, which loses against any earlier distance, so one bad frame
    // cannot spoil the count.
    for (Case c :
         {Case{"left of the slope start", 10.0f, 0, 0, 0}, Case{"a greater candidate", 90.2f, 0, 0, 120},
          Case{"moving back", 40.0f, 0, 120, 120}, Case{"re-centred, behind the best", 5.0f, 120, 120, 120},
          Case{"re-centred, on past the best", 35.0f, 120, 120, 130}, Case{"infinite x", inf, 0, 130, 130},
          Case{"not a number", std::nanf(""), 0, 130, 130}}) {
        EXPECT_EQ(RunLedger::NextRunDistance(c.x, 30.0f, c.offset, c.before), c.after) << c.what;
    }
}

TEST_F(GameUIManagerTest, PauseIsRefusedWhenPausedSlidOutOrInATutorial)
{
    GameUIManager& h = Hud();
    struct Case {
        const char* what;
        bool viaApp;
        int refusal; // 0 none, 1 paused, 2 slid out, 3 tutorial
    };
    for (Case c :
         {Case{"button", false, 0}, Case{"app", true, 0}, Case{"button, paused", false, 1},
          Case{"app, paused", true, 1}, Case{"button, slid out", false, 2}, Case{"app, slid out", true, 2},
          Case{"button, tutorial", false, 3}, Case{"app, tutorial", true, 3}}) {
        GameManager& run = *GameManager::instance.Get();
        // The HUD's state is set directly, so each case has one reason for refusal and no
        // animation has to run first.
        h.uiHidden = c.refusal == 2;
        h.isTutorial = c.refusal == 3;
        if (c.refusal == 1) {
            run.PauseWorld();
        }
        // Both ways into a pause are tried against the same states: the system sending the app to
        // the background and the player's button.
        c.viaApp ? h.OnApplicationPause(true) : Click("PauseButton");
        EXPECT_EQ(h.PauseOverlay[0]->activeSelf(), c.refusal == 0) << c.what;
        // In the "paused" cases the world was already stopped by PauseWorld, so isPaused stays
        // true and only the overlay shows that the request was refused.
        EXPECT_EQ(run.isPaused, c.refusal != 2 && c.refusal != 3) << c.what;
        // Back to a running, shown HUD for the next case.
        h.uiHidden = false;
        h.isTutorial = false;
        // Resuming ends the pause in the accepted cases and in those that began paused. After the
        // other refusals the run never stopped, and the click must leave it running.
        Click("ResumeButton");
        EXPECT_FALSE(h.PauseOverlay[0]->activeSelf());
        EXPECT_FALSE(run.isPaused) << c.what;
        EXPECT_TRUE(h.PauseButton->gameObject()->activeSelf());
    }
    h.OnApplicationPause(false);
    EXPECT_FALSE(GameManager::instance->isPaused) << "returning to the app does nothing";
}

TEST_F(GameUIManagerTest, FirstDropGateActsOnlyWhileThisRunsEndScreenIsUp)
{
    GameUIManager& h = Hud();
    // The flag is static, so a run can start with it still set.
    SaveManager::isFirstDropTutorial = true;
    Click("PauseButton");
    EXPECT_TRUE(GameManager::instance->isPaused) << "a flag left from an earlier run swallows nothing";
    Click("ResumeButton");
    EXPECT_FALSE(GameManager::instance->isPaused);

    // Together with the flag, this is what makes the gate act.
    h.isEndOfGame = true;
    Click("HelpButton");
    EXPECT_FALSE(h.HelpOverlay->activeSelf()) << "on the end screen the hint lets only its buttons through";
    SaveManager::isFirstDropTutorial = false;
    // The same click now works with only the flag changed, so the flag was what blocked it.
    Click("HelpButton");
    EXPECT_TRUE(h.HelpOverlay->activeSelf());
}

// What a tap does is set as the run screen is built: every button its builders make (the popups that
// are copied later included) must have an action, or it would be dead.
TEST_F(GameUIManagerTest, EveryButtonTheRunScreenBuildsHasAnAction)
{
    GameUIManager& h = Hud();
    std::set<std::string> names;
    auto collect = [&names](engine::GameObject& root) {
        // The argument true includes inactive objects. Popups are hidden until needed, and their
        // buttons would otherwise be missed.
        for (engine::TappableItem* item : root.GetComponentsInChildren<engine::TappableItem>(true)) {
            names.insert(item->gameObject()->name());
        }
    };
    collect(*h.gameObject());
    // The rescue screen is built here on its own object and collected separately from the HUD's
    // own tree.
    engine::GameObject* rescue = eng().CreateObject("RescueScreen");
    RunOfferTemplates::BuildRescueScreen(*rescue);
    collect(*rescue);
    // The end screen's row is made from the economy's button order when the run ends.
    for (const char* entry : {"Home", "Restart", "Store", "Theatre", "Ad", "AdFilm", "Continue", "Share"}) {
        std::optional<EndButtonMaker::ButtonKind> kind = EndButtonMaker::KindOf(entry);
        ASSERT_TRUE(kind.has_value()) << entry;
        // Only the object name matters, since that is how a click finds its action.
        names.insert(kind->objectName);
    }
    // Buttons with handlers of their own (the initials wheels, the sound tray, the truck pedals), the
    // row's template and the tutorial's close button, which a shown tutorial renames.
    const std::set<std::string> ownHandlers{
        "Area",          "UpButton",      "DownButton",  "SoundTrayOpen", "SoundTrayClose", "MuteMusicButton",
        "MuteSFXButton", "VibrateButton", "BrakeButton", "GasButton",     "ButtonTemplate", "CloseButton"};
    // Guards against an empty collection, with which the loop below would check nothing and pass.
    // With 12 names in the list, at least 23 have to be found.
    EXPECT_GT(names.size(), ownHandlers.size() + 10);
    for (const std::string& name : names) {
        if (ownHandlers.count(name) == 0) {
            const GameUIManager::ButtonAction* action = h.ActionOf(name);
            EXPECT_TRUE(action != nullptr && action->onClick) << name;
        }
    }
    // The collected template carries the name CloseButton, which is excluded above, so the name
    // used once a tutorial is shown is looked up directly.
    EXPECT_NE(h.ActionOf("CloseButtonTutorial"), nullptr);
    eng().Destroy(rescue);
}

TEST_F(GameUIManagerTest, HelpScreenFreezesAndResetRestartsOnlyBelowTwoFeet)
{
    GameUIManager& h = Hud();
    // A restart goes through the LoadingController, and its log line is what the test counts.
    eng().CreateObject("Loader")->AddComponent<LoadingController>();
    driver->Step(1);
    const float slope = ProceduralTerrain::instance->slopeStart;
    // One unit is 2 ft: slope + 1 gives 2 ft and no restart, slope + 0.5 gives 1 ft and a restart.
    for (auto [x, restarts] :
         {std::pair{slope + 1.0f, false}, std::pair{slope + 0.5f, true}, std::pair{slope, true}}) {
        // The ledger keeps the best distance, so without this the 2 ft of the first pass would
        // remain and hide the 1 ft of the second.
        GameManager::instance->ledger.Restore(0, GameManager::instance->distanceTraveledOffset());
        PlaceWobzel(x);
        Click("HelpButton");
        EXPECT_TRUE(h.HelpOverlay->activeSelf());
        EXPECT_TRUE(GameManager::instance->isPaused);
        // The log grows over the passes, so a new load shows as a higher count than before this
        // click.
        const int loadsBefore = LogCount("LOADER: Starting");
        Click("ResetTutorialButton");
        EXPECT_TRUE(GameUIManager::resetTutorialNextSession);
        EXPECT_FALSE(h.HelpOverlay->activeSelf());
        EXPECT_FALSE(GameManager::instance->isPaused);
        EXPECT_EQ(LogCount("LOADER: Starting") > loadsBefore, restarts) << "at " << Distance() << " ft";
        if (restarts) {
            break;
        }
    }
}

TEST_F(GameUIManagerTest, TruckPedalsDriveOnlyAnAttachedTruck)
{
    GameUIManager& h = Hud();
    engine::TappableItem& brake = *h.truckBrake.Get();
    engine::TappableItem& gas = *h.truckGas.Get();
    engine::GameObject* truckObject = eng().CreateObject("MonsterTruck");
    auto* truck = truckObject->AddComponent<MonsterTruck3>();
    // A truck exists in the scene at this point but is not being ridden, so the pedals must not
    // reach it.
    h.PedalBtnDown(brake);
    h.PedalBtnDown(gas);
    EXPECT_FALSE(truck->isBraking) << "not riding: the pedal only moves";
    EXPECT_FALSE(truck->isBoosting);

    Wobzel& w = *Wobzel::instance.Get();
    // Riding takes both the flag and the object; the pedals find their truck through the
    // character.
    w.isAttached = true;
    w.AttachedObject = truckObject;
    h.PedalBtnDown(brake);
    h.PedalBtnDown(gas);
    EXPECT_TRUE(truck->isBraking);
    EXPECT_TRUE(truck->isBoosting);
    h.PedalBtnUp(brake);
    h.PedalBtnUp(gas);
    EXPECT_FALSE(truck->isBraking);
    EXPECT_FALSE(truck->isBoosting);
    // Detaches the character again, so it does not hold on to the test's truck during teardown.
    w.isAttached = false;
    w.AttachedObject = nullptr;
}

TEST_F(GameUIManagerTest, BeanCountStarsAndLid)
{
    GameUIManager& h = Hud();
    h.UpdateBeanCount(3);
    EXPECT_EQ(h.BeanText->text(), "x3");
    // Infinite beans win over the number: even a count of 0 shows the sign.
    Wobzel::hasInfiniteBean = true;
    h.UpdateBeanCount(0);
    EXPECT_EQ(h.BeanText->text(), "\u221e");
    Wobzel::hasInfiniteBean = false;

    h.SetStars(1234);
    // The star text is read after 0.4 s rather than straight after the call. It has to end on the
    // exact amount, with a thousands separator.
    driver->RunFor(0.4);
    EXPECT_EQ(h.StarText->text(), "1,234");

    // Only a positive total is divided, so 3 of 6 gives 0.5. A total of 0 or less gives 0, which
    // keeps infinity and not-a-number out of the lid's rotation.
    for (auto [count, total, percent] :
         {std::tuple{3, 6, 0.5f}, std::tuple{0, 0, 0.0f}, std::tuple{5, 0, 0.0f}, std::tuple{2, -4, 0.0f}}) {
        h.UpdateBeanLid(count, total);
        EXPECT_TRUE(std::isfinite(h.BeanLidPercent));
        EXPECT_FLOAT_EQ(h.BeanLidPercent, percent) << count << " / " << total;
    }
    // The last case left the percentage at 0, so after half a second the lid has to rest at its
    // closed angle.
    driver->RunFor(0.5);
    EXPECT_NEAR(h.BeanLid->localEulerAngles().z, 0.0f, 0.5f) << "a total of 0 keeps the lid closed";
}

TEST_F(GameUIManagerTest, EmptyCanBlinksForTwoSecondsThenStaysOpaqueWithTheMarker)
{
    GameUIManager& h = Hud();
    Wobzel::instance->BeanCount = 0;
    engine::Transform* base = h.Beans->Find("Base");
    // Looks the colour up on each call, so every sample shows the current frame.
    auto alpha = [&] { return base->gameObject()->GetComponent<engine::Renderer>()->color().a; };
    h.DoFlashBeans();
    bool dimmed = false;
    // Seven steps of 0.25 s cover 1.75 s, which stays inside the 2 s of flashing. One sample below
    // half opacity is enough, as the others may fall in a bright phase.
    for (int step = 0; step < 7; ++step) {
        driver->RunFor(0.25);
        dimmed = dimmed || alpha() < 0.5f;
    }
    EXPECT_TRUE(dimmed) << "it blinks while flashing";
    // Brings the total to 2.55 s, past the end of the flashing.
    driver->RunFor(0.8);
    EXPECT_FLOAT_EQ(alpha(), 1.0f) << "after 2 s the can is opaque";
    EXPECT_TRUE(h.Beans->Find("NoBean")->gameObject()->activeSelf());
    EXPECT_FALSE(h.isBeanFlashing);
}

// The bean can's builder hands its parts over: the beans that fly copy the handed spawns and stay under
// the can's sprite, and the shake moves the handed sprite and count and puts them back at rest.
TEST_F(GameUIManagerTest, TheBeanCanAnimatesItsOwnHandedParts)
{
    GameUIManager& h = Hud();
    auto* can = h.Beans->gameObject()->GetComponent<BeanCanParts>();
    ASSERT_NE(can, nullptr);
    ASSERT_EQ(can->spawns.size(), 3u);
    engine::Transform* root = h.Beans.Get();
    const struct {
        const char* path;
        const engine::Transform* handed;
    } cases[] = {
        {"Base", can->base.Get()},      {"Text", can->text.Get()},
        {"Base/Spawn1", can->Spawn(1)}, {"Base/Spawn2", can->Spawn(2)},
        {"Base/Spawn3", can->Spawn(3)}, {"Base/EjectSpawn", can->ejectSpawn.Get()},
        {"Base/End", can->end.Get()},   {"NoBean", can->noBean.Get()},
    };
    // Compares pointers, not names: a handed part must be the very transform found at that path
    // under this can.
    for (const auto& c : cases) {
        ASSERT_NE(c.handed, nullptr) << c.path;
        EXPECT_EQ(c.handed, root->Find(c.path)) << c.path;
    }
    // Spawns are numbered from 1, so with three of them 0 and 4 are out of range and give null.
    EXPECT_EQ(can->Spawn(0), nullptr);
    EXPECT_EQ(can->Spawn(4), nullptr);

    h.AnimateBean(true);
    int flying = 0;
    // Stops at the first frame in which a flying bean hangs under the can's sprite, or after 30
    // frames. The count comes from that one frame, so all three beans must appear together.
    for (int frame = 0; frame < 30 && flying == 0; ++frame) {
        driver->Step(1);
        for (int i = 0; i < can->base->childCount(); ++i) {
            flying += can->base->GetChild(i)->gameObject()->name() == "Bean" ? 1 : 0;
        }
    }
    EXPECT_GE(flying, 3) << "one bean from each handed spawn";
    // Gives the beans a second to fly before the shake is measured.
    driver->RunFor(1.0);

    Wobzel::instance->BeanCount = 2;
    // Heights at rest, taken before the shake, because the sprite and the count have different
    // ones.
    const float baseY = can->base->localPosition().y;
    const float textY = can->text->localPosition().y;
    h.ShakeBean();
    driver->RunFor(0.2);
    EXPECT_GT(can->base->localPosition().y, baseY + 1.0f);
    EXPECT_GT(can->text->localPosition().y, textY + 1.0f);
    h.ShakeBeanOff();
    // Checked with no frame in between, so ShakeBeanOff itself must put both parts back instead of
    // easing them home.
    EXPECT_FLOAT_EQ(can->base->localPosition().y, -43.5f);
    EXPECT_FLOAT_EQ(can->text->localPosition().y, -85.0f);
}

TEST_F(GameUIManagerTest, HelpBoostComesOnceAndOnlyUpToTheDistanceLimit)
{
    GameUIManager& h = Hud();
    // A chance of 1 makes the first draw succeed for certain, which leaves the distance as the
    // only reason to refuse.
    EconomyLoader::chanceOfHelpBoost = 1.0f;
    GameManager::instance->ledger.Restore(501, GameManager::instance->distanceTraveledOffset());
    EXPECT_FALSE(h.AttemptHelpBoost());
    // A refusal for distance must not use up the run's single boost.
    EXPECT_FALSE(h.helpBoostedThisRun) << "never at 501 ft";
    GameManager::instance->ledger.Restore(500, GameManager::instance->distanceTraveledOffset());
    // A second draw chooses the kind: 1 always gives the asteroid, 0 always the bomb.
    EconomyLoader::chanceOfBoostBeingMeteor = 1.0f;
    EXPECT_EQ(h.AttemptHelpBoost(), "Asteroid") << "possible at 500 ft";
    EXPECT_FALSE(h.AttemptHelpBoost()) << "never twice";
    // Cleared by hand to allow another attempt within the same run.
    h.helpBoostedThisRun = false;
    EconomyLoader::chanceOfBoostBeingMeteor = 0.0f;
    EXPECT_EQ(h.AttemptHelpBoost(), "RescueBomb") << "the second draw picks the bomb";

    h.helpBoostedThisRun = false;
    eng().Destroy(ProceduralTerrain::instance->gameObject());
    // The destroyed hill has to be gone before the attempt, so a frame passes first.
    driver->Step(1);
    EXPECT_FALSE(h.AttemptHelpBoost());
    // The attempt is spent as soon as the first draw succeeds, before it is known whether a boost
    // can be placed.
    EXPECT_TRUE(h.helpBoostedThisRun) << "the flag is set without a hill";

    h.helpBoostedThisRun = false;
    EconomyLoader::chanceOfHelpBoost = 0.0f;
    EXPECT_FALSE(h.AttemptHelpBoost());
    // Both this attempt and the one without a hill give nothing; the flag tells them apart. After
    // a failed draw it stays clear, so a later attempt in the same run can draw again.
    EXPECT_FALSE(h.helpBoostedThisRun) << "a failed first draw gives nothing";
}

TEST_F(GameUIManagerTest, TutorialShowsOnceFreezesAndClosesWithThePedalButton)
{
    GameUIManager& h = Hud();
    h.RunTutorial("tutorial5", "star-icon", 0.0f, true);
    driver->Step(1);
    // Asked for while the first tutorial is active. It is not queued, so tutorial6 stays unseen
    // and can be used again below.
    h.RunTutorial("tutorial6", "ticket-icon", 0.0f, true);
    driver->RunFor(0.4);
    ASSERT_NE(h.tutorial.Get(), nullptr);
    EXPECT_EQ(h.tutorial->name(), "tutorial5") << "a second request is dropped";
    EXPECT_TRUE(GameManager::instance->isPaused);
    EXPECT_TRUE(h.isTutorialInput);
    auto* title = h.tutorial->transform()->Find("Title")->gameObject()->GetComponent<engine::TextMesh>();
    EXPECT_FALSE(title->text().empty());

    Click("PauseButton");
    EXPECT_FALSE(h.PauseOverlay[0]->activeSelf()) << "no pause over a tutorial";
    // The dispatcher closes the tutorial through this button. The state and the world change at
    // once, while the popup object itself goes a little later.
    Click("PedalButton");
    EXPECT_FALSE(h.isTutorial);
    EXPECT_FALSE(GameManager::instance->isPaused);
    // Closing records the tutorial twice, as a preference under its own name and as the bit with
    // its number, here 1 << 5 = 32.
    EXPECT_EQ(platform::Preferences::Get().GetInt("tutorial5", 0), 1);
    EXPECT_NE(SaveManager::tutorial_flags.Value() & (1 << 5), 0);
    driver->RunFor(0.4);
    EXPECT_EQ(h.tutorial.Get(), nullptr);

    h.RunTutorial("tutorial5", "star-icon", 0.0f, true);
    driver->Step(2);
    EXPECT_FALSE(h.isTutorial) << "seen by preference";
    // Only the bit is written, without a preference for tutorial6, so this shows that either
    // record alone is enough.
    SaveManager::tutorial_flags.SetValue(1 << 6);
    h.RunTutorial("tutorial6", "ticket-icon", 0.0f, true);
    driver->Step(2);
    EXPECT_FALSE(h.isTutorial) << "seen by bit";
}

// The tutorial shown is a copy of its template: the parts its builder handed over are the copy's own, so
// the copy gets the text, the icon and the layout's arrows (and only those), its close button is the
// wired one unless the tutorial closes by swiping, and the template stays as built.
TEST_F(GameUIManagerTest, EveryTutorialCopyDressesItsOwnHandedParts)
{
    GameUIManager& h = Hud();
    const char* const allArrows[] = {"Arrow-Bottom", "Arrow-Left", "Arrow-Large-Left", "Arrow-Large-Right"};
    // Lists for each tutorial the arrows its layout shows and whether it has a close button. The
    // middle one closes by swiping, so it has none.
    const struct {
        const char* type;
        std::set<std::string> arrows;
        bool closes;
    } cases[] = {
        {"tutorial13", {"Arrow-Large-Left", "Arrow-Large-Right"}, true},
        {"tutorial2", {"Arrow-Left"}, false},
        {"tutorial5", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        h.RunTutorial(c.type, "ticket-icon", 0.0f, true);
        driver->RunFor(0.4);
        ASSERT_NE(h.tutorial.Get(), nullptr);
        engine::Transform* root = h.tutorial->transform();
        auto* parts = h.tutorial->GetComponent<TutorialPopupParts>();
        ASSERT_NE(parts, nullptr);
        ASSERT_NE(parts->icon.Get(), nullptr);
        // The copy's reference must lead to a child of the copy. If it still led to the template,
        // the text and icon would be written there and the shown popup would stay blank.
        EXPECT_EQ(parts->icon.Get(), root->Find("Icon"));
        ASSERT_NE(parts->title.Get(), nullptr);
        EXPECT_EQ(parts->title->transform(), root->Find("Title"));
        EXPECT_EQ(parts->body->transform(), root->Find("Body"));
        EXPECT_FALSE(parts->title->text().empty());
        EXPECT_EQ(parts->icon->gameObject()->GetComponent<engine::ToolkitSprite>()->spriteName(),
                  "ticket-icon");
        for (const char* arrow : allArrows) {
            engine::GameObject* handed = parts->Arrow(arrow);
            ASSERT_NE(handed, nullptr) << arrow;
            EXPECT_EQ(handed->transform(), root->Find(arrow)) << arrow;
            // Checked for every arrow, so a wrongly shown one fails as well as a missing one.
            EXPECT_EQ(handed->activeSelf(), c.arrows.count(arrow) == 1) << arrow;
        }
        ASSERT_NE(parts->closeButton.Get(), nullptr);
        EXPECT_EQ(parts->closeButton->gameObject()->activeSelf(), c.closes);
        if (c.closes) {
            engine::TappableItem* close = parts->closeButton.Get();
            // Raised on the copy's real button, not through Click, because the wiring of the copy
            // is what is being tested.
            close->clicked.Raise(*close);
            EXPECT_FALSE(h.isTutorial) << "the copy's own close button closes it";
        } else {
            // With no close button to press, the swiping tutorial is closed by a direct call.
            h.HideTutorial({0.0f, 0.0f});
        }
        // The popup must be gone before the next pass, since a request made while a tutorial is
        // active is dropped.
        driver->RunFor(0.4);
        EXPECT_EQ(h.tutorial.Get(), nullptr);
    }
    // The template keeps its own parts, untouched.
    auto* original = h.TutorialTemplate->GetComponent<TutorialPopupParts>();
    ASSERT_NE(original, nullptr);
    EXPECT_TRUE(original->title->text().empty());
    // The copies were all given ticket-icon, so star-icon here shows that none of them wrote to
    // the template.
    EXPECT_EQ(original->icon->gameObject()->GetComponent<engine::ToolkitSprite>()->spriteName(), "star-icon");
    for (const char* arrow : allArrows) {
        EXPECT_FALSE(original->Arrow(arrow)->activeSelf()) << arrow;
    }
    EXPECT_FALSE(original->closeButton->gameObject()->activeSelf());
    // Arrow answers only for arrows; the name of another child gives null.
    EXPECT_EQ(original->Arrow("Icon"), nullptr);
}

TEST_F(GameUIManagerTest, TheDebugBackKeyClosesATutorialBeforeItEndsTheRun)
{
    GameUIManager& h = Hud();
    GameUIManager::debugEndOnBackKey = true;
    // Still in its delay: the popup would come up over the end screen, so the key waits.
    h.RunTutorial("tutorial7", "tutorial-rescue-shark", 0.5f, true);
    driver->Step(1);
    PressBack();
    EXPECT_FALSE(Wobzel::instance->isGameOver);
    // Outlasts the rest of the 0.5 s delay, so the popup is now really on screen.
    driver->RunFor(0.8);
    ASSERT_NE(h.tutorial.Get(), nullptr);
    // A handle of its own turns null only when the object is destroyed, so it still tells whether
    // the popup is alive even if the HUD lets go of it earlier.
    engine::Handle<engine::GameObject> popup(h.tutorial.Get());

    // A single press does both: it closes the tutorial and, in the same frame, ends the run.
    PressBack();
    EXPECT_FALSE(h.isTutorial);
    EXPECT_TRUE(Wobzel::instance->isGameOver);
    EXPECT_EQ(platform::Preferences::Get().GetInt("tutorial7", 0), 1)
        << "closed as its close button closes it";
    driver->RunFor(0.5);
    EXPECT_EQ(popup.Get(), nullptr) << "no popup stays above the rescue offer and the end screen";
}

TEST_F(GameUIManagerTest, BeanTutorialClosesOnlyOnALongSwipeWithAFreeBoost)
{
    GameUIManager& h = Hud();
    h.RunTutorial("tutorial2", "tutorial-beancan", 0.0f, true);
    driver->RunFor(0.4);
    ASSERT_TRUE(h.isTutorialInput);
    EXPECT_FALSE(h.tutorial->transform()->Find("CloseButton")->gameObject()->activeSelf())
        << "no close button";
    // Read before the swipe, to show afterwards that no bean was spent.
    const int beans = Wobzel::instance->BeanCount;

    Touch(engine::InputEventType::TouchDown, {400.0f, 300.0f});
    driver->Step(1);
    // The finger is now 50 from where it went down, which is too little. The next move makes it
    // 200, which closes the tutorial while the finger is still down.
    Touch(engine::InputEventType::TouchMove, {450.0f, 300.0f});
    driver->Step(1);
    EXPECT_TRUE(h.isTutorial) << "a short swipe does not answer";
    Touch(engine::InputEventType::TouchMove, {600.0f, 300.0f});
    driver->Step(1);
    EXPECT_FALSE(h.isTutorial);
    EXPECT_EQ(Wobzel::instance->BeanCount, beans) << "the boost is free";
    // Lifts the finger so that no touch is left open at the end of the test.
    Touch(engine::InputEventType::TouchUp, {600.0f, 300.0f});
    driver->Step(1);
}

TEST_F(GameUIManagerTest, BeanTutorialTakesAFlickPressedAndReleasedInOneFrame)
{
    GameUIManager& h = Hud();
    h.RunTutorial("tutorial2", "tutorial-beancan", 0.0f, true);
    driver->RunFor(0.4);
    ASSERT_TRUE(h.isTutorialInput);

    // Too short, even in one frame.
    Touch(engine::InputEventType::TouchDown, {400.0f, 300.0f});
    // Press and release are both queued before the single step, so the HUD meets them in one frame
    // and has to take the length from the events, not from a finger still held. 50 is again too
    // short.
    Touch(engine::InputEventType::TouchUp, {450.0f, 300.0f});
    driver->Step(1);
    EXPECT_TRUE(h.isTutorial);

    // The same within one frame, but 200 long. A check made only while a finger is down at the end
    // of the frame would miss it.
    Touch(engine::InputEventType::TouchDown, {400.0f, 300.0f});
    Touch(engine::InputEventType::TouchMove, {500.0f, 300.0f});
    Touch(engine::InputEventType::TouchUp, {600.0f, 300.0f});
    driver->Step(1);
    EXPECT_FALSE(h.isTutorial);
    EXPECT_NE(platform::Preferences::Get().GetInt("tutorial2", 0), 0);
    EXPECT_GT(Wobzel::instance->beanBoost, 0) << "the flick's free boost";
}

TEST_F(GameUIManagerTest, TutorialHandRisesIntoItsPoseAndPlaysItsClipUntilThePopupCloses)
{
    struct Case {
        const char* key;
        const char* icon;
        const char* clip;
        engine::Vec2 at;
        float degrees;
    };
    const Case cases[] = {
        {"tutorial1", "tutorial-ride", "TapAnim", {-490.0f, -680.0f}, -55.0f},
        {"tutorial2", "tutorial-beancan", "SwipeAnim", {367.0f, 672.0f}, 35.0f},
        {"tutorial4", "tap-icon", "TapAnim", {200.0f, 0.0f}, 0.0f},
    };
    GameUIManager& h = Hud();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        h.RunTutorial(c.key, c.icon, 0.0f, true);
        // After 0.1 s the hand must still be below its final height, which shows that it rises
        // instead of appearing in place.
        driver->RunFor(0.1);
        engine::GameObject* hand = h.TutorialHand.Get();
        ASSERT_NE(hand, nullptr);
        EXPECT_TRUE(hand->activeInHierarchy());
        EXPECT_LT(hand->transform()->localPosition().y, c.at.y) << "still rising";

        driver->RunFor(0.4);
        // Local position, because the poses in the table are relative to the hand's parent.
        const engine::Vec3 p = hand->transform()->localPosition();
        EXPECT_NEAR(p.x, c.at.x, 0.01f);
        EXPECT_NEAR(p.y, c.at.y, 0.01f);
        auto* animator = hand->GetComponent<engine::SpriteAnimator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->IsPlaying(c.clip)) << "the world is frozen, the hand is not";
        auto* sprite = hand->GetComponent<engine::ToolkitSprite>();
        ASSERT_NE(sprite, nullptr);
        // A clip may count as playing while its picture stands still. Comparing the sprite 0.3 s
        // later shows that frames really advance while the world is frozen.
        const int first = sprite->spriteId();
        driver->RunFor(0.3);
        EXPECT_NE(sprite->spriteId(), first) << "the hand moves";

        // Works for tutorial2 as well, although its popup shows no close button, because Click
        // goes by name alone.
        Click("PedalButton");
        EXPECT_FALSE(h.isTutorial);
        // The hand is hidden at once, without waiting for the popup to leave.
        EXPECT_FALSE(hand->activeSelf());
        driver->RunFor(0.4);
    }
}

TEST_F(GameUIManagerTest, ResetOnLeavingMakesTheFirstTutorialAndTheHintBitDueAgain)
{
    Hud();
    platform::Preferences::Get().SetInt("tutorial1", 1);
    // Marks both tutorials as seen: bit 1 for the first one and bit 16 for the end-screen hint.
    SaveManager::tutorial_flags.SetValue((1 << 1) | (1 << 16));
    Click("HelpButton");
    GameUIManager::resetTutorialNextSession = true;
    // Destroying the HUD stands for leaving the run. The reset happens as it goes, so a frame
    // passes before anything is read.
    eng().Destroy(hud->gameObject());
    driver->Step(1);
    // The request is used up, so the next run does not reset again.
    EXPECT_FALSE(GameUIManager::resetTutorialNextSession);
    // The first tutorial was recorded as a preference and as a bit, and both must be gone for it
    // to count as unseen.
    EXPECT_FALSE(TutorialProgress::HasClearedTutorial("tutorial1"));
    EXPECT_FALSE(TutorialProgress::HasClearedTutorial("tutorial16"));
}

TEST_F(GameUIManagerTest, GiftWithoutAUsableTimeIsAFailedDownload)
{
    GameUIManager& h = Hud();
    engine::GameObject* counter = eng().CreateObject("Counter");
    // A missing time and a time of 0 are treated alike: the counter is hidden and a failure is
    // logged, which makes the two log lines counted below.
    for (auto [serverTime, shown] :
         {std::pair{std::optional<std::int64_t>{}, false}, std::pair{std::optional<std::int64_t>{0}, false},
          std::pair{std::optional<std::int64_t>{1700000000}, true}}) {
        // Switched on before each call, so a hidden counter can only come from the call.
        counter->SetActive(true);
        h.ApplyGiftTime(counter, serverTime);
        EXPECT_EQ(counter->activeSelf(), shown);
    }
    EXPECT_EQ(LogCount("Failed time download. Not receiving free gift..."), 2);
    // The last gift was 3600 s ago, far less than the 86400 s of a day.
    SaveManager::giftdate.SetValue(1700000000 - 3600);
    // Starts hidden this time: a valid time alone must not show the counter while the gift is not
    // yet due.
    counter->SetActive(false);
    h.ApplyGiftTime(counter, 1700000000);
    EXPECT_FALSE(counter->activeSelf()) << "less than a day since the last gift";
}

} // namespace
} // namespace tz

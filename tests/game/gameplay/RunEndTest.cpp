/*
 * Plays out the end of a run on the loaded run scene: the clock of a still character, the choice
 * between a way back and the end screen, the camera's rise, and the prizes the hill drops. A test
 * puts the character, its stars or the prices into a known state, steps the driver, and reads the
 * outcome from the character, the HUD, the camera and the log. Scene objects are reached through
 * static instances, so a test that loads the run again has to set its state again. The second
 * fixture adds simple templates after the run is loaded, then looks at what SpawnObject puts under
 * the physics container.
 */
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TextMesh.h"
#include "gameplay/FollowTarget.h"
#include "gameplay/GameManager.h"
#include "hill_objects/pickups/Star.h"
#include "hill_objects/rides/Bike.h"
#include "platform/AnalyticsSink.h"
#include "platform/Preferences.h"
#include "run_ui/GameUIManager.h"
#include "store/sweepstakes/SweepstakesGameBar.h"

namespace tz {
namespace {

// The run scene with a launched, free character held still; the end rule runs every 1/60 s frame.
class RunEndTest : public RunFixture {
protected:
    void SetUp() override
    {
        // The base comes first: it installs the empty preferences and resets the economy, which
        // would wipe the popup keys and the drop chance set below.
        RunFixture::SetUp();
        auto sink = std::make_unique<platform::AnalyticsSink>();
        // The raw pointer is taken before the move, because Install takes over ownership; it is
        // good until TearDown installs null.
        analytics = sink.get();
        platform::AnalyticsSink::Install(std::move(sink));
        // Every first-time popup seen: they would freeze the run.
        for (int i = 1; i <= 15; ++i) {
            platform::Preferences::Get().SetInt("tutorial" + std::to_string(i), 1);
        }
        // No help drops: a meteor falling on the held (kinematic) character would knock it free.
        EconomyLoader::chanceOfHelpBoost = 0.0f;
        // Loaded only now, so that the scene starts with the popup keys and the drop chance in
        // place; the character and the hill read below exist from here on.
        LoadRun();
        hill = ProceduralTerrain::instance.Get();
        W().isLaunched = true;
        Hold();
    }

    void TearDown() override
    {
        // Removes the sink before the base takes the engine down. The analytics pointer must not
        // be used after this.
        platform::AnalyticsSink::Install(nullptr);
        RunFixture::TearDown();
    }

    // Looked up on each call rather than kept, because some tests load the run a second time and
    // get a new character.
    Wobzel& W() { return *Wobzel::instance.Get(); }
    GameUIManager& Hud() { return *GameUIManager::instance.Get(); }
    engine::Transform& Camera() { return *W().Follower->transform(); }

    // The character lies still where it is.
    void Hold()
    {
        // A kinematic body ignores gravity and contacts but still moves at its own velocity, so
        // both velocities are cleared as well.
        engine::Rigidbody2D* body = W().GetBody();
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        body->SetVelocity({});
        body->SetAngularVelocity(0.0f);
    }

    // Seconds of frames until the run is over, at most `limit`.
    double SecondsToGameOver(double limit)
    {
        // Returns 0 if the run is already over and about the limit if it never ends, so a caller
        // picks a limit well away from the time it expects.
        int frames = 0;
        while (!W().isGameOver && frames < limit * 60.0) {
            driver->Step(1);
            ++frames;
        }
        return frames / 60.0;
    }

    // True only when the Text child exists, is active and holds some text; a hidden child with an
    // old digit in it does not count.
    bool DigitsShown()
    {
        engine::Transform* text = W().transform()->Find("Text");
        return text != nullptr && text->gameObject()->activeSelf() &&
               !text->gameObject()->GetComponent<engine::TextMesh>()->text().empty();
    }

    // Needs the Text child to exist: unlike DigitsShown, it does not check the result of Find.
    std::string Digits()
    {
        return W().transform()->Find("Text")->gameObject()->GetComponent<engine::TextMesh>()->text();
    }

    int ErrorEvents() const { return ErrorLogEvents(*analytics); }

    ProceduralTerrain* hill = nullptr;
    platform::AnalyticsSink* analytics = nullptr;
};

TEST_F(RunEndTest, AStillCharacterDiesThreeSecondsLater)
{
    // 17 frames are 0.283 s and two more make 0.317 s, so the digits must appear between them, at
    // about 0.3 s.
    driver->Step(17);
    EXPECT_FALSE(DigitsShown()) << "0.28 s";
    driver->Step(2);
    EXPECT_TRUE(DigitsShown()) << "0.32 s";
    EXPECT_EQ(Digits(), "3");
    EXPECT_FALSE(W().isDying);
    // 37 frames in all, or 0.617 s, just past the 0.6 s at which isDying is expected.
    driver->Step(18);
    EXPECT_TRUE(W().isDying) << "the clip stops at 0.6 s";
    // 80 frames in all, or 1.33 s; the 60 frames after them bring the count to 140, or 2.33 s.
    driver->Step(43);
    EXPECT_EQ(Digits(), "2");
    driver->Step(60);
    EXPECT_EQ(Digits(), "1") << "the last digit shows from 2.3 s, the short one";
    EXPECT_FALSE(W().isGameOver);
    // After 140 frames 0.667 s of the three seconds are left. The tolerance of 0.02 s is little
    // more than one frame.
    EXPECT_NEAR(SecondsToGameOver(1.0), 3.0 - 140 / 60.0, 0.02) << "the end at 3 s";
    EXPECT_FALSE(DigitsShown());
    EXPECT_TRUE(GameManager::IsPaused()) << "the world is frozen";
}

// However the character lies, its clock's digits stand upright just above it.
TEST_F(RunEndTest, TheClockDigitsStandUprightAboveTheCharacter)
{
    engine::Transform* body = W().transform();
    // A tilt of 135 degrees would carry a plain child along, sideways and below the body, so the
    // digits pass only if their place and angle are worked out against the world axes.
    body->SetEulerAngles({0.0f, 0.0f, 135.0f});
    driver->Step(20);
    ASSERT_TRUE(DigitsShown());
    const engine::Transform* text = body->Find("Text");
    const engine::Vec3 above = text->position() - body->position();
    EXPECT_NEAR(above.x, 0.0f, 1e-3f);
    EXPECT_NEAR(above.y, 1.1f, 1e-3f);
    // DeltaAngle takes the short way round, so an angle of 359.999 counts as almost upright
    // instead of almost a full turn away.
    EXPECT_NEAR(std::fabs(engine::DeltaAngle(text->eulerAngles().z, 0.0f)), 0.0f, 1e-2f);
}

TEST_F(RunEndTest, MovingWithoutGainDiesAfter22SecondsAndTheClock)
{
    // The sign flips every frame, so the character swings between two points 0.05 apart and its
    // greatest distance stops growing.
    float step = 0.05f;
    int frames = 0;
    while (!W().isGameOver && frames < 30 * 60) {
        // Back and forth: it moves every frame but gains no distance.
        engine::Transform* t = W().transform();
        t->SetPosition(t->position() + engine::Vec3{step, 0.0f, 0.0f});
        step = -step;
        driver->Step(1);
        ++frames;
    }
    // 22 s without gain plus the 3 s clock. The loop gives up at 30 s, which would miss this
    // range.
    EXPECT_NEAR(frames / 60.0, 25.0, 0.1);
}

TEST_F(RunEndTest, ARiderNeverDiesUnlessForced)
{
    engine::GameObject* ride = eng().CreateObject("Cart");
    ride->transform()->SetPosition(W().transform()->position());
    W().AttachWobzel(ride);
    // Held again after attaching, so the rider is as still as the free character that dies after 3
    // s; 5 s are then enough to show the difference.
    Hold();
    driver->RunFor(5.0);
    EXPECT_FALSE(W().isGameOver);
    W().forceDeath = true;
    // The three seconds count from the moment the death is forced; the 5 s spent riding before it
    // take nothing off them.
    EXPECT_NEAR(SecondsToGameOver(5.0), 3.0, 0.05);
}

TEST_F(RunEndTest, ARideLettingGoMidClockLeavesItFull)
{
    // One second is well past the 0.3 s at which the digits appear, so the clock is running when
    // the ride catches the character.
    driver->RunFor(1.0);
    ASSERT_TRUE(W().isDeathClock);
    engine::GameObject* ride = eng().CreateObject("Cart");
    ride->transform()->SetPosition(W().transform()->position());
    W().AttachWobzel(ride);
    // What a ride does when it catches the character.
    W().ExitDeathClock();
    EXPECT_FALSE(W().isDeathClock);
    EXPECT_FALSE(DigitsShown());
    // Leaving the clock refills the timer instead of stopping it at what was left.
    EXPECT_EQ(W().deathTimer, W().deathTime);
    W().DetachWobzel();
    Hold();
    // The refilled timer buys no new three seconds here: a single frame after the ride lets go,
    // the run is over.
    driver->Step(1);
    EXPECT_TRUE(W().isGameOver) << "still in its first free frame: the run ends at once";
}

TEST_F(RunEndTest, TheCameraRisesAfterOneSecondForTwo)
{
    // With no stars against a price of 50 the rescue cannot be paid for, which leads the decision
    // to the end screen.
    W().RescueCost = 50;
    W().StarCount = 0;
    SecondsToGameOver(4.0);
    ASSERT_TRUE(W().isGameOver);
    EXPECT_TRUE(Hud().isEndOfGame) << "nothing to offer: the end screen is asked for";
    EXPECT_FALSE(W().Follower->isEnabled);
    const float y = Camera().localPosition().y;
    // 59 frames are 0.983 s, just inside the one second wait. The 2.1 s that follow reach 3.08 s,
    // past the end of the two second rise.
    driver->Step(59);
    EXPECT_NEAR(Camera().localPosition().y, y, 0.01f) << "not before 1 s";
    driver->RunFor(2.1);
    EXPECT_NEAR(Camera().localPosition().y, y + 75.0f, 0.01f);
}

// The settled run's distance is the one saved as the best and the one a score post sends, even when the
// character slides on after the end (a run ended by the back key).
TEST_F(RunEndTest, TheDistanceHoldsOnceTheRunIsSettled)
{
    W().RescueCost = 50;
    W().StarCount = 0;
    SecondsToGameOver(4.0);
    ASSERT_TRUE(Hud().isEndOfGame);
    GameManager* run = GameManager::instance.Get();
    ASSERT_NE(run, nullptr);
    const int settled = run->distanceTraveled();
    const float x = W().transform()->position().x;
    // The body is still kinematic, so it glides at 40 units a second without being slowed; the
    // check below asks for only half of that.
    W().GetBody()->SetVelocity({40.0f, 0.0f});
    driver->RunFor(1.0);
    ASSERT_GT(W().transform()->position().x, x + 20.0f) << "the character slid on";
    EXPECT_EQ(run->distanceTraveled(), settled);
}

TEST_F(RunEndTest, TheWhaleBirdsEndComesTwoSecondsLater)
{
    W().FishDeath();
    ASSERT_TRUE(W().isGameOver);
    EXPECT_TRUE(Hud().isEndOfGame);
    const float y = Camera().localPosition().y;
    // The usual wait of 1 s grows by 2 s to 3 s, and 2.9 s stay just inside it. Another 2.2 s make
    // 5.1 s, past the end of the two second rise.
    driver->RunFor(2.9);
    EXPECT_NEAR(Camera().localPosition().y, y, 0.01f) << "the camera waits 3 s";
    driver->RunFor(2.2);
    EXPECT_NEAR(Camera().localPosition().y, y + 75.0f, 0.01f);
}

// Which path the game-over decision takes.
TEST_F(RunEndTest, DecisionOrder)
{
    // One starting state and what must come of it: whether the end screen is asked for, and
    // whether the ticket is still there afterwards.
    struct Case {
        const char* name;
        bool ticket;
        int stars;
        bool skull;
        bool endScreen;
        bool ticketLeft;
    };
    // The price is 50 in each case, so 50 stars are just enough and 49 are not. The skull row has
    // both a ticket and 60 stars, yet goes to the end screen and leaves the ticket unspent.
    const std::vector<Case> cases = {
        {"ticket beats the rescue", true, 60, false, false, false},
        {"stars cover the price", false, 50, false, false, false},
        {"one star short", false, 49, false, true, false},
        {"skull ends at once", true, 60, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh run for each case, since a decision once made would block the next one.
        LoadRun();
        W().isLaunched = true;
        W().hasTicket = c.ticket;
        W().StarCount = c.stars;
        W().RescueCost = 50;
        W().isSkullDeath = c.skull;
        W().CheckEnd();
        EXPECT_TRUE(W().isGameOver);
        EXPECT_EQ(Hud().isEndOfGame, c.endScreen);
        EXPECT_EQ(W().hasTicket, c.ticketLeft);
        // Calling again must leave the run over rather than take the decision anew.
        W().CheckEnd();
        EXPECT_TRUE(W().isGameOver) << "a second decision does nothing";
    }
}

TEST_F(RunEndTest, TheSweepstakesPathRisesTwiceFor112AndAHalf)
{
    // Set on the bar of the loaded scene, so it has to follow the load done in SetUp.
    SweepstakesGameBar::instance->CanShowSweepstakes = true;
    const float y = Camera().localPosition().y;
    W().CheckEnd();
    EXPECT_FALSE(Hud().isEndOfGame) << "the bar shows the run first";
    driver->RunFor(2.05);
    // After the 1 s wait, one of the rise's two seconds has passed: half of 75 is 37.5.
    EXPECT_NEAR(Camera().localPosition().y, y + 37.5f, 0.01f) << "halfway after 1 + 1 s";
    driver->RunFor(2.0);
    // The total is 37.5 + 75, half as much again as the rise of an ordinary end.
    EXPECT_NEAR(Camera().localPosition().y, y + 112.5f, 0.01f);
    EXPECT_TRUE(Hud().isEndOfGame) << "the end screen once the camera is up";
}

TEST_F(RunEndTest, AMissingSweepstakesBarCannotShow)
{
    // DestroyImmediate rather than a delayed destroy, so that the instance already reads as null
    // when the decision asks for it.
    eng().DestroyImmediate(SweepstakesGameBar::instance->gameObject());
    ASSERT_EQ(SweepstakesGameBar::instance.Get(), nullptr);
    W().CheckEnd();
    EXPECT_TRUE(Hud().isEndOfGame);
    // The first decision ended that run; RescueDeath, the other way to the end screen, gets a new
    // one whose bar is removed as well.
    LoadRun();
    eng().DestroyImmediate(SweepstakesGameBar::instance->gameObject());
    W().isGameOver = true;
    W().RescueDeath();
    EXPECT_TRUE(Hud().isEndOfGame);
}

TEST_F(RunEndTest, RescuePricesRiseToTheCapAndOfferNoVideoAfterOne)
{
    // One star below the price: the call must change neither the price nor the end of the run.
    W().RescueCost = 50;
    W().RescueIncrement = 50;
    W().StarCount = 49;
    W().isGameOver = true;
    W().RescueResume(false);
    EXPECT_EQ(W().RescueCost, 50) << "too few stars: ignored";
    EXPECT_FALSE(W().RescueSharkAdSeen);
    EXPECT_TRUE(W().isGameOver);

    // Paying takes 50 of the 60 stars and leaves 10, and the next price is 50 + 50 = 100.
    W().StarCount = 60;
    W().RescueResume(false);
    EXPECT_EQ(W().StarCount, 10);
    EXPECT_EQ(Hud().starsEarned(), 10);
    EXPECT_EQ(W().RescueCost, 100);
    EXPECT_TRUE(W().RescueSharkAdSeen);
    EXPECT_FALSE(W().isGameOver);
    EXPECT_EQ(W().deathDelay, 2.0f);
    EXPECT_EQ(W().numSharks, 1);
    // With true the ten stars left do not stop the price from rising. From 100 in steps of 50, the
    // 18th call would reach 1000 and is held at 999; the other twelve show that it stays there.
    for (int i = 0; i < 30; ++i) {
        W().RescueResume(true);
    }
    EXPECT_EQ(W().RescueCost, 999);
}

TEST_F(RunEndTest, RescueCreatureByTheSavedAnimal)
{
    // The four known animals each have their own template; a name outside them, such as walrus,
    // falls back to the shark.
    for (auto [animal, name] : {std::pair{"shark", "RescueShark"}, std::pair{"hamster", "RescueHamster"},
                                std::pair{"fly", "RescueFly"}, std::pair{"slug", "RescueSlug"},
                                std::pair{"walrus", "RescueShark"}, std::pair{"", "RescueShark"}}) {
        EXPECT_EQ(Wobzel::RescueTemplateFor(animal), name) << animal;
    }
}

TEST_F(RunEndTest, WheelBikeDetachesFirstAndTheRunResumes)
{
    engine::GameObject* ride = eng().CreateObject("Cart");
    ride->transform()->SetPosition(W().transform()->position());
    W().AttachWobzel(ride);
    // The ticket keeps the decision from asking for the end screen, so the run is over but can
    // still be resumed by a prize.
    W().hasTicket = true;
    W().CheckEnd();
    ASSERT_TRUE(W().isGameOver);
    W().CheckReturn("Bike");
    EXPECT_FALSE(W().isGameOver);
    EXPECT_FALSE(W().canDie) << "until the camera is back";
    // Covers the camera's way back, after which the character can die again and the pause is
    // lifted.
    driver->RunFor(2.1);
    EXPECT_TRUE(W().canDie);
    EXPECT_FALSE(GameManager::IsPaused());
    EXPECT_FALSE(W().isAttached);
    EXPECT_GT(W().deathDelay, 1.8f) << "a new pre-delay of 2 s";
    EXPECT_TRUE(W().Follower->isEnabled);
    EXPECT_EQ(LogCount("SpawnObject not able"), 0) << "the bike prize is placed";
}

TEST_F(RunEndTest, WheelNoneOnlyWarns)
{
    // Called while the run is still going, to show that a prize is then ignored without even a
    // warning.
    W().CheckReturn("None");
    EXPECT_EQ(LogCount("SpawnObject not able"), 0) << "ignored unless game over";
    W().hasTicket = true;
    W().CheckEnd();
    W().CheckReturn("None");
    driver->RunFor(2.1);
    EXPECT_EQ(LogCount("SpawnObject not able to spawn object None"), 1);
    // No prize is placed, but the run resumes all the same.
    EXPECT_FALSE(W().isGameOver);
}

TEST_F(RunEndTest, ASkullEndsTheRunThreeSecondsLater)
{
    hill->SpawnObject("Skull");
    EXPECT_TRUE(W().isSkullDeath);
    // The character is scaled to nothing at once, while the end itself is still to come.
    EXPECT_EQ(W().transform()->localScale(), engine::Vec3{});
    EXPECT_FALSE(W().isGameOver);
    // Real time is moved on without stepping the frames between, so the three seconds must be
    // measured on the real clock; the two frames let the end rule notice.
    driver->JumpRealTime(3.1);
    driver->Step(2);
    EXPECT_TRUE(W().isGameOver) << "the skull kills even without its template";
    EXPECT_TRUE(Hud().isEndOfGame);
}

// The prize table of SpawnObject, with stand-in templates.
class SpawnObjectTest : public RunEndTest {
protected:
    void SetUp() override
    {
        // Must come first: the base clears the template listing and creates the engine that the
        // templates are registered with.
        RunEndTest::SetUp();
        for (const char* name : {"Asteroid", "Money", "MoneyEx", "Bomb"}) {
            eng().RegisterTemplate(name, [](engine::GameObject& root) {
                // No gravity, so a dropped object does not fall away from where it was placed.
                root.AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
                root.AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
            });
            ProceduralTerrain::TemplateListing[name] = HillTemplate{name};
        }
        ProceduralTerrain::TemplateListing["StarFall"] = HillTemplate{"StarFall"};
    }

    // Objects under "Physics" of that name.
    std::vector<engine::GameObject*> Made(const std::string& name)
    {
        std::vector<engine::GameObject*> out;
        for (const auto& child : hill->physicsContainer->children()) {
            // Objects already marked for destruction can still hang under the container and are
            // left out. The pointers returned are not owned.
            if (child->name() == name && !child->IsDestroying()) {
                out.push_back(child.get());
            }
        }
        return out;
    }
};

TEST_F(SpawnObjectTest, StarsAreTwentyEvenAtTheBodyLimit)
{
    // A limit of 0 would forbid every body if the prize obeyed it, yet all twenty stars must come.
    hill->objectLimit = 0;
    hill->SpawnObject("Stars");
    const auto stars = Made("StarFall");
    ASSERT_EQ(stars.size(), 20u);
    const engine::Vec3 w = W().transform()->position();
    for (engine::GameObject* star : stars) {
        EXPECT_NE(star->GetComponent<Star>(), nullptr);
        EXPECT_NE(star->GetComponent<engine::Rigidbody2D>(), nullptr);
        // The stars start 15 units above the character, spread by up to 1 unit; the extra 0.01 is
        // for rounding.
        EXPECT_NEAR(star->transform()->position().y, w.y + 15.0f, 1.01f);
    }
}

TEST_F(SpawnObjectTest, AsteroidShowerLandsToTheRight)
{
    EconomyLoader::HillAsteroidShowerMin = 3;
    EconomyLoader::HillAsteroidShowerMax = 6;
    std::set<size_t> counts;
    for (int i = 0; i < 40; ++i) {
        // Made returns a list of its own, so destroying the objects does not disturb this loop.
        // Without the clearing, each shower would be counted together with those before it.
        for (engine::GameObject* old : Made("Asteroid")) {
            eng().DestroyImmediate(old);
        }
        hill->SpawnObject("Asteroid");
        const auto made = Made("Asteroid");
        counts.insert(made.size());
        const float x = W().transform()->position().x;
        for (engine::GameObject* asteroid : made) {
            const float dx = asteroid->transform()->position().x - x;
            // With at most 5 asteroids, 0.8 units for each allow 4 units either side of 12, so a
            // landing lies between 8 and 16 units to the right.
            EXPECT_GE(dx, 12.0f - 0.8f * 5 - 0.01f);
            EXPECT_LE(dx, 12.0f + 0.8f * 5 + 0.01f);
        }
    }
    // The limits 3 and 6 give 2 to 5 asteroids, one fewer than each. If the four sizes are equally
    // likely, 40 showers miss one of them about 4 times in 100,000.
    EXPECT_EQ(counts, (std::set<size_t>{2, 3, 4, 5}));
}

TEST_F(SpawnObjectTest, MoneyByTheFlag)
{
    // The flag is read when the prize is made, so changing it between two calls switches the
    // template without a reload.
    EconomyLoader::DeathWheelMoneyExplodes = false;
    hill->SpawnObject("Money");
    EXPECT_EQ(Made("Money").size(), 1u);
    EXPECT_TRUE(Made("MoneyEx").empty());
    EconomyLoader::DeathWheelMoneyExplodes = true;
    hill->SpawnObject("Money");
    EXPECT_EQ(Made("MoneyEx").size(), 1u);
}

TEST_F(SpawnObjectTest, BikeWithoutItsTemplateReportsAndDoesNotFall)
{
    // Without a listing entry nothing is created, and both the factory and the prize code report
    // it.
    ProceduralTerrain::TemplateListing.erase("Bike");
    hill->SpawnObject("Bike");
    EXPECT_EQ(
        LogCount(
            "SPAWNOBJECT ERROR: Unable to get last spawned object, which should be bike from death wheel"),
        1);
    EXPECT_EQ(ErrorEvents(), 2) << "the factory's and the prize's";
    eng().RegisterTemplate("Plain", [](engine::GameObject&) {});
    // Now an object is created but has no bike component, so the factory is content and only the
    // prize adds an event: 2 + 1 = 3.
    ProceduralTerrain::TemplateListing["Bike"] = HillTemplate{"Plain"};
    hill->SpawnObject("Bike");
    EXPECT_EQ(
        LogCount("SPAWNOBJECT ERROR: Unable to get bike component from last object spawned, which should be "
                 "bike from death wheel"),
        1);
    EXPECT_EQ(ErrorEvents(), 3);
}

TEST_F(SpawnObjectTest, UnknownTypesOnlyWarn)
{
    hill->SpawnObject("Unicorn");
    EXPECT_EQ(LogCount("SpawnObject not able to spawn object Unicorn"), 1);
    const int beans = W().BeanCount;
    // The maximum is set to the present count, so a prize that respected it could add nothing.
    W().MaxBeanCount = beans;
    hill->SpawnObject("Bean");
    EXPECT_EQ(W().BeanCount, beans + 1) << "a bean beyond the maximum";
}

} // namespace
} // namespace tz

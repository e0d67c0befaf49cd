/*
 * Tests the rescue fly: its fly-in and pick-up, the limits that end the ride, the punches it takes
 * and the steering of one physics step. The tests call HaltedRun() first and then Spawn() or
 * PickedUp(), because the creature is spawned into a loaded world with the character held still.
 * Rules with exact numbers are tested by setting fields and calling PunchFly(), PunchWobzel() or
 * Steer() directly, so that no frame in between changes the result. The last test lets a seeded
 * ride run its whole course.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RescueFixture.h"
#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/base/Noise.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/ConstantForce2D.h"
#include "hill_objects/rescue/Fly.h"
#include "hill_objects/rescue/RescueFly.h"

namespace tz {
namespace {

class RescueFlyTest : public RescueFixture {
protected:
    void TearDown() override
    {
        // One test installs a noise function that writes to a vector local to that test, and the
        // vector is gone by the time this runs. The function is therefore removed first, before
        // anything in the base teardown could sample it.
        engine::Noise::Override(nullptr);
        RescueFixture::TearDown();
    }

    // The fly's parts; a loose stand-in (and a failure) once the fly is gone, so a test fails instead
    // of crashing.
    template <class T> T& Part()
    {
        // There is one such object per T and it lives as long as the program, so the returned
        // reference stays valid when the fly is gone. Whatever a failing test writes to it is
        // kept.
        static T gone;
        T* part = creature ? creature->GetComponent<T>() : nullptr;
        if (part == nullptr) {
            ADD_FAILURE() << "the fly is gone";
            return gone;
        }
        return *part;
    }
    RescueFly& Rescue() { return Part<RescueFly>(); }
    Fly& Control() { return Part<Fly>(); }
    engine::Rigidbody2D& Body() { return Part<engine::Rigidbody2D>(); }
    float Height() const { return ProceduralTerrain::instance->GetGroundHeightRelativeWobzel(); }

    // Holds the finger for `seconds` (the character's hold every frame), then lets go for a frame.
    void Hold(double seconds)
    {
        // Rounding gives the nearest whole frame, 66 for 1.1 s, even if the product is a shade
        // off. The loop ends as soon as the fly explodes or is gone, so a hold may be longer than
        // the ride has left.
        const int frames = static_cast<int>(std::lround(seconds * 60.0));
        Touch(engine::InputEventType::TouchDown, {640, 360});
        for (int i = 0; i < frames && Life() != nullptr && !Life()->exploded; ++i) {
            driver->Step(1);
        }
        Touch(engine::InputEventType::TouchUp, {640, 360});
        driver->Step(1);
    }
};

TEST_F(RescueFlyTest, TheEconomyTunesTheFlyAndTheFlyInKeepsItKinematicAndItsRiderHidden)
{
    // The tuning is set before the spawn because the fly takes it over as it starts. The values
    // differ from the 3, 10 and 20 that the steering cases count on, so a fly that ignored them
    // would fail here.
    EconomyLoader::RescueFlyIdleForce = 4.0f;
    EconomyLoader::RescueFlyBoostForce = 12.0f;
    EconomyLoader::RescueFlyWaveHeight = 8.0f;
    EconomyLoader::RescueFlyWaveFreq = 0.5f;
    HaltedRun();
    Spawn("RescueFly");
    EXPECT_EQ(Control().baseSpeed, 4.0f);
    EXPECT_EQ(Control().turboSpeed, 12.0f);
    EXPECT_EQ(Control().speed, 4.0f);
    EXPECT_EQ(Control().noiseAmplitude, 8.0f);
    EXPECT_EQ(Control().noiseFrequency, 0.5f);
    EXPECT_EQ(Control().seatRB.Get(), Rescue().seatRB.Get());
    ASSERT_NE(Rescue().flyHeadRB.Get(), nullptr);
    ASSERT_NE(Rescue().seatRB.Get(), nullptr);
    EXPECT_EQ(Rescue().allBody.size(), 3u);
    for (const auto& body : Rescue().allBody) {
        EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Kinematic);
    }
    for (const auto& renderer : Rescue().wobzelObjects) {
        EXPECT_FALSE(renderer->enabled());
    }
    EXPECT_EQ(Calls(engine::AudioCall::Play, "rescue-fly-buzz-loop"), 1);
    EXPECT_FALSE(Control().activated);

    ASSERT_TRUE(driver->RunUntil([this] { return Rescue().isRiding; }, 1.0, "pick-up"));
    for (const auto& body : Rescue().allBody) {
        EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);
    }
    for (const auto& renderer : Rescue().wobzelObjects) {
        EXPECT_TRUE(renderer->enabled());
    }
    EXPECT_TRUE(Control().activated);
    EXPECT_EQ(Played("rescue-fly-explosion"), 1);
    EXPECT_EQ(W().transform()->parent(), Rescue().seatRB->transform()) << "seated on the seat";
    EXPECT_EQ(W().flyRides, 1);
}

TEST_F(RescueFlyTest, FiveSecondsOfBoostOverSeveralPressesEndTheRide)
{
    HaltedRun();
    PickedUp("RescueFly");
    Hold(2.0);
    EXPECT_EQ(Calls(engine::AudioCall::Play, "rescue-fly-boost-loop"), 1);
    EXPECT_EQ(Control().speed, Control().baseSpeed) << "released";
    driver->RunFor(1.0);
    Hold(2.0);
    driver->RunFor(0.5);
    EXPECT_FALSE(Rescue().exploded);
    // Two holds of 2 s add up to 4 although a second without a press lies between them. The next
    // hold, of 1.1 s, then passes the limit of 5.
    EXPECT_NEAR(Rescue().curBoostTime, 4.0f, 0.05f);
    // Read while the fly still exists. Compared with the idle limit afterwards, it shows that
    // idling had not used up the ride before the last press.
    const float idle = Rescue().curIdleTime;
    Hold(1.1);
    EXPECT_EQ(Life(), nullptr) << "five seconds of boost in total";
    EXPECT_LT(idle, EconomyLoader::RescueFlyIdleTime);
    EXPECT_FALSE(W().isAttached);
    EXPECT_EQ(Played("shark-explode"), 1);
    EXPECT_EQ(LiveCount("FlyWorm"), 25);
    EXPECT_EQ(LiveCount("FlyDebris"), 3);
    for (const std::string& sprite : PiecesUnderPhysics("FlyDebris")) {
        EXPECT_EQ(sprite.rfind("Trash_", 0), 0u) << sprite;
    }
    EXPECT_FALSE(SoundManager::isPlayingSound("rescue-fly-boost-loop"));
    EXPECT_FALSE(SoundManager::isPlayingSound("rescue-fly-buzz-loop"));
}

TEST_F(RescueFlyTest, ADistanceLimitReplacesTheTimeLimits)
{
    EconomyLoader::RescueFlyDist = 1000;
    HaltedRun();
    PickedUp("RescueFly");
    Hold(1.0);
    const int start = Rescue().startDistance;
    // Both timers go to twice their limits, so either one would end the ride at once if the
    // distance limit did not take their place.
    Rescue().curBoostTime = 2.0f * EconomyLoader::RescueFlyBoostTime;
    Rescue().curIdleTime = 2.0f * EconomyLoader::RescueFlyIdleTime;
    driver->Step(2);
    ASSERT_NE(Life(), nullptr) << "time no longer matters";
    // Stopping 10 short leaves room for the ground covered in the next two steps, as the distance
    // goes on counting while the character moves.
    SetRunDistance(start + 990);
    driver->Step(2);
    ASSERT_NE(Life(), nullptr);
    SetRunDistance(start + 1000);
    driver->Step(1);
    EXPECT_EQ(Life(), nullptr) << "1000 past the pick-up";
    EXPECT_EQ(Played("shark-explode"), 1);
}

TEST_F(RescueFlyTest, AnOutsideDetachExplodesTheFlyOnceAndThrowsItsVelocityOn)
{
    HaltedRun();
    PickedUp("RescueFly");
    driver->RunFor(1.0);
    const engine::Vec2 flight = Body().velocity();
    W().DetachWobzel();
    EXPECT_TRUE(Rescue().exploded);
    EXPECT_EQ(Played("shark-explode"), 1);
    EXPECT_GT(W().GetBody()->velocity().x, flight.x * 0.5f) << "the fly's velocity goes to the character";
    // No frame has been stepped since the detach, so the exploded fly can still be reached. This
    // second call must add neither another sound nor another 25 worms.
    Rescue().Explode();
    EXPECT_EQ(Played("shark-explode"), 1) << "once";
    EXPECT_EQ(LiveCount("FlyWorm"), 25);
    EXPECT_TRUE(Gone("RescueFly"));
}

TEST_F(RescueFlyTest, APauseMutesTheLoopWithoutRestartingIt)
{
    HaltedRun();
    PickedUp("RescueFly");
    // Counted before the pause, so that the same count at the end shows the loop was muted and
    // kept running, not stopped and played afresh.
    const int starts = Calls(engine::AudioCall::Play, "rescue-fly-buzz-loop");
    const float idle = Rescue().curIdleTime;
    GameManager::instance->PauseWorld();
    driver->Step(3);
    EXPECT_EQ(SoundManager::getVolume("rescue-fly-buzz-loop"), 0.0f);
    EXPECT_EQ(SoundManager::getVolume("rescue-fly-boost-loop"), 0.0f);
    EXPECT_EQ(Rescue().curIdleTime, idle) << "nothing counts while paused";
    GameManager::instance->ResumeWorld();
    driver->Step(2);
    EXPECT_EQ(SoundManager::getVolume("rescue-fly-buzz-loop"), 1.0f);
    EXPECT_EQ(Calls(engine::AudioCall::Play, "rescue-fly-buzz-loop"), starts) << "not restarted";
    EXPECT_TRUE(SoundManager::isPlayingSound("rescue-fly-buzz-loop"));
}

// A punch's recovery: where the timer stands, the push, where it ends up.
struct PunchCase {
    const char* name;
    float timer;
    engine::Vec2 push;
    float expected;
};

class FlyPunchTest : public RescueFlyTest, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(FlyPunchTest, ThePunchTimer)
{
    const PunchCase c = GetParam();
    HaltedRun();
    PickedUp("RescueFly");
    Control().punchTimer = c.timer;
    // The flight's own speed is cleared, so the velocity read afterwards comes from the punch
    // alone.
    Body().SetVelocity({});
    Control().PunchFly(c.push);
    // The cases all fit one rule: the timer loses 2 and is held at -1 or above. So 1.5 becomes
    // -0.5, while 0 would become -2 and ends at -1.
    EXPECT_FLOAT_EQ(Control().punchTimer, c.expected);
    const bool zero = c.push.x == 0.0f && c.push.y == 0.0f;
    // The push goes on the velocity and, as an impulse, once more through the mass.
    EXPECT_NEAR(Body().velocity().x, c.push.x * Fly::PUNCHFACTOR * (1.0f + 1.0f / Body().mass()), 1e-4f);
    // A push of zero still changes the timer but writes no log line.
    EXPECT_EQ(LogCount("fly punch with force "), zero ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, FlyPunchTest,
                         ::testing::Values(PunchCase{"AtFullControlRestartsAtZero", 2.0f, {1, 0}, 0.0f},
                                           PunchCase{"MidRecoveryPushesBack", 1.5f, {1, 0}, -0.5f},
                                           PunchCase{"RepeatsFloorAtMinusOne", 0.0f, {1, 0}, -1.0f},
                                           PunchCase{"BelowTheFloorStaysThere", -1.0f, {0, 1}, -1.0f},
                                           PunchCase{"AZeroPushStillResets", 2.0f, {0, 0}, 0.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(RescueFlyTest, ARiderPunchShovesTheSeatAndAQuarterOfItTheFly)
{
    HaltedRun();
    PickedUp("RescueFly");
    Body().SetVelocity({});
    Rescue().seatRB->SetVelocity({});
    Control().PunchWobzel({0.0f, 2.0f});
    // The fly's share is a quarter of 2, which is 0.5. Times 11 that is 5.5, added once as it is
    // and once divided by the mass: a mass of 2 would give 5.5 + 2.75 = 8.25.
    EXPECT_NEAR(Body().velocity().y, 2.0f * 0.25f * Fly::PUNCHFACTOR * (1.0f + 1.0f / Body().mass()), 1e-4f);
    EXPECT_NEAR(Rescue().seatRB->velocity().y,
                2.0f * Fly::WOBZELPUNCHFACTOR * (1.0f + 1.0f / Rescue().seatRB->mass()), 1e-3f);
    EXPECT_EQ(LogCount("Wobzel punch with force (0.00, 2.00) x 13"), 1);
    EXPECT_EQ(LogCount("fly punch with force (0.00, 0.50) x 11"), 1);
}

// One steering step: a noise sample (after the 0.5 is taken off), the height over the hill, the
// recovery and the speed, and the velocity and tilt the step leaves.
struct SteerCase {
    const char* name;
    float n;
    float height;
    float punchTimer;
    bool boosting;
    engine::Vec2 velocity;
    float tilt;
};

class FlySteerTest : public RescueFlyTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(FlySteerTest, OnePhysicsStep)
{
    const SteerCase c = GetParam();
    HaltedRun();
    PickedUp("RescueFly");
    Fly& fly = Control();
    fly.speed = c.boosting ? fly.turboSpeed : fly.baseSpeed;
    // The timer sets how much control the fly has. From rest, one step covers a quarter of the
    // timer's value of the way to the target velocity: half of it at 2, a quarter at 1 and nothing
    // at 0.
    fly.punchTimer = c.punchTimer;
    Body().SetVelocity({});
    Body().SetRotation(0.0f);
    Body().SetAngularVelocity(40.0f);
    // Called directly with a chosen noise and height and without stepping the driver, so only this
    // call acts on the body.
    fly.Steer(c.n, c.height);
    // The target's x is the speed plus noise times amplitude: 3 + 0.2 * 20 = 7 in the first case,
    // of which half is 3.5. Its y is the height missing to 5 plus the same noise: 2 + 4 = 6, half
    // of it 3. Above the target height the first term is 0, not negative, so noise of -0.1 leaves
    // -2, half of it -1. A boost uses a tenth of the amplitude: 10 + 0.2 * 2 = 10.4.
    EXPECT_NEAR(Body().velocity().x, c.velocity.x, 1e-4f);
    EXPECT_NEAR(Body().velocity().y, c.velocity.y, 1e-4f);
    // The tilt is 5 * (6 - height) degrees, 6 being the target height plus the rotate offset, held
    // between -35 and 45. Height 3 gives 15, while -10 would give 80 and ends at 45. The punch
    // timer has no part in it: at height 1 the tilt is 25 even with the timer at 0.
    EXPECT_NEAR(Body().rotation(), c.tilt, 1e-3f);
    EXPECT_NEAR(Body().angularVelocity(), 30.0f, 1e-3f) << "spin damped";
}

// Cruise 3, boost 10, amplitude 20, target height 5, rotate offset 1; from rest a full-control step
// goes half the way to the target.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlySteerTest,
    ::testing::Values(
        SteerCase{"CruiseBelowTheTargetClimbs", 0.2f, 3.0f, 2.0f, false, {3.5f, 3.0f}, 15.0f},
        SteerCase{"CruiseAboveTheTargetSinksWithTheNoise", -0.1f, 8.0f, 2.0f, false, {0.5f, -1.0f}, -10.0f},
        SteerCase{"BoostWobblesATenth", 0.2f, 5.0f, 2.0f, true, {5.2f, 0.2f}, 5.0f},
        SteerCase{"HalfRecoveredSteersAQuarter", 0.0f, 5.0f, 1.0f, false, {0.75f, 0.0f}, 5.0f},
        SteerCase{"RightAfterAPunchNoSteering", 0.3f, 1.0f, 0.0f, false, {0.0f, 0.0f}, 25.0f},
        SteerCase{"TiltClampsAtFortyFive", 0.0f, -10.0f, 2.0f, false, {1.5f, 7.5f}, 45.0f},
        SteerCase{"TiltClampsAtMinusThirtyFive", 0.0f, 20.0f, 2.0f, false, {1.5f, 0.0f}, -35.0f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RescueFlyTest, ThePhysicsStepSamplesTheInjectedNoiseAtTheRunsTime)
{
    std::vector<engine::Vec2> samples;
    engine::Noise::Override([&samples](float x, float y) {
        samples.push_back({x, y});
        // Once the 0.5 is taken off, this constant leaves no wobble, so the fly steers by its
        // speed and height alone.
        return 0.5f;
    });
    HaltedRun();
    PickedUp("RescueFly");
    // Drops the samples taken while loading, spawning and flying in, so what remains belongs to a
    // single frame.
    samples.clear();
    driver->Step(1);
    // The hill samples the noise too, along x; the fly's sample lies on the y axis.
    int flights = 0;
    for (const engine::Vec2& sample : samples) {
        if (sample.x == 0.0f && sample.y > 0.0f) {
            ++flights;
            EXPECT_NEAR(sample.y, static_cast<float>(engine::Time::time()) * Control().noiseFrequency, 0.02f);
        }
    }
    EXPECT_EQ(flights, 1) << "one sample a physics step";
    EXPECT_NEAR(Control().distanceFromGround, Height(), 1.0f);
}

TEST_F(RescueFlyTest, AWhaleBirdEarnsItsFeat)
{
    HaltedRun(2.0f, World::WholeRun);
    PickedUp("RescueFly");
    engine::GameObject* whale = eng().CreateObject("WhaleBirdMouth");
    auto* mouth = whale->AddComponent<engine::CircleCollider2D>();
    engine::GameObject* other = eng().CreateObject("Cloud");
    auto* cloud = other->AddComponent<engine::CircleCollider2D>();
    // The cloud goes first, while the feat is still unearned, or the check for false would mean
    // nothing. Both objects carry the same kind of collider and differ in their names.
    Rescue().OnTriggerEnter2D(*cloud);
    EXPECT_FALSE(SaveManager::achievement_fly_whale.Value());
    Rescue().OnTriggerEnter2D(*mouth);
    EXPECT_TRUE(SaveManager::achievement_fly_whale.Value());
}

// A seeded rescue by the factory: the fly holds the character in a band over the hill for 20 s of
// cruise, takes a hazard's punches (logged), and ends with its idle time in worms and trash.
TEST_F(RescueFlyTest, ScenarioASeededRescueFlyGlidesOverTheHillUntilItExplodes)
{
    // Seeding comes before the world is loaded, so that draws from this source during loading
    // repeat from run to run as well.
    engine::Random::Source().Seed(7);
    HaltedRun();
    Spawn("RescueFly");
    driver->RunFor(0.4);
    Shot("fly_fly_in");
    ASSERT_TRUE(driver->RunUntil([this] { return Life() != nullptr && Life()->isRiding; }, 1.0, "pick-up"));
    const double pickedAt = engine::Time::time();
    // The fly gets two seconds after the pick-up to find its height before the band is measured.
    driver->RunFor(2.0);
    float low = 1e9f;
    float high = -1e9f;
    for (int frame = 0; frame < 20 * 60; ++frame) {
        driver->Step(1);
        ASSERT_FALSE(Rescue().exploded) << frame;
        low = std::min(low, Height());
        high = std::max(high, Height());
        // Every 300 frames is every 5 s, so the pictures are numbered 0, 5, 10 and 15.
        if (frame % 300 == 0) {
            Shot("fly_ride_" + std::to_string(frame / 60));
        }
    }
    EXPECT_GE(low, 2.0f);
    EXPECT_LE(high, 10.0f);
    EXPECT_GT(W().transform()->position().x, halted.x + 40.0f) << "it flew on";
    Hold(0.5);
    Control().PunchFly({-1.0f, 1.0f});
    Control().PunchWobzel({0.5f, 0.5f});
    // Two lines from one direct punch, because PunchWobzel() passes a quarter of its push to the
    // fly as well.
    EXPECT_EQ(LogCount("fly punch with force "), 2);
    EXPECT_EQ(LogCount("Wobzel punch with force "), 1);
    Shot("fly_punched");
    ASSERT_TRUE(driver->RunUntil([this] { return Life() == nullptr; }, 10.0, "the idle limit"));
    Shot("fly_end");
    // Only a lower bound is checked, since the half second of boost can put the end off. The 0.05
    // s of slack is three frames.
    EXPECT_GE(engine::Time::time() - pickedAt, EconomyLoader::RescueFlyIdleTime - 0.05);
    EXPECT_FALSE(W().isAttached);
    EXPECT_EQ(LiveCount("FlyWorm"), 25);
    EXPECT_EQ(LogCount("Cannot find sound: "), 0) << "every sound of the ride has its clip";
}

} // namespace
} // namespace tz

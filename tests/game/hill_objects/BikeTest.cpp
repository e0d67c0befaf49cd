/*
 * Checks the starter bike and its wheels in a loaded run: the fitted parts, pedalling, boosters,
 * the tilt limit and the objects that start a launch. LoadWith saves the parts first and then
 * loads, because the bike is fitted during the load. Pushes are measured as the change in velocity
 * times the mass, read before or just after a step so that little else contributes. Wheel contacts
 * are simulated by calling the collision handler directly, which needs no real collision and takes
 * effect at once.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HillObjectsFixture.h"
#include "engine/physics/Collision2D.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "hill_objects/rides/Wheel.h"

namespace tz {
namespace {

// Wraps the two set-up steps these tests share: loading with chosen parts, and telling a wheel
// what it hit.
class BikeTest : public HillObjectsFixture {
protected:
    // The run on the starter bike with this booster and wheel fitted.
    void LoadWith(int rocket, int wheel = 0)
    {
        // Saved before the load; a change made afterwards would not reach the bike already built.
        SaveManager::rocket.SetValue(rocket);
        SaveManager::wheel.SetValue(wheel);
        LoadRunOnBike();
    }

    // Tells a wheel it touched an object of this name.
    void Touch(const std::string& wheelName, const std::string& otherName)
    {
        engine::GameObject* other = eng().CreateObject(otherName);
        // Just the object is filled in, since its name is what the wheel is being told about. The
        // other fields keep their defaults.
        engine::Collision2D collision;
        collision.gameObject = other;
        BikeObject()->transform()->Find(wheelName)->GetComponent<Wheel>()->OnCollisionEnter2D(collision);
    }
};

TEST_F(BikeTest, StarterRoleFitsTheSavedWheelAndBooster)
{
    LoadWith(3, 6);
    Bike& bike = StarterBike();
    EXPECT_TRUE(bike.starterBike);
    EXPECT_FALSE(bike.canAttach);
    EXPECT_TRUE(W().isRidingBike);
    EXPECT_TRUE(bike.isIdle);
    EXPECT_FLOAT_EQ(bike.bikeSpeed, EconomyLoader::Wheel6Speed);
    EXPECT_FALSE(bike.crik) << "only wheels 0 and 4 bump";
    EXPECT_FLOAT_EQ(bike.rocketSpeed, 3.0f);
    // Two seconds of thrust for this booster; the jet test runs 2.1 s to get past it.
    EXPECT_FLOAT_EQ(bike.rocketTime, 2.0f);
    EXPECT_FLOAT_EQ(bike.smokeTime, 0.02f);
    // Both wheels must show the saved design, so fitting just one of them fails.
    for (const char* wheel : {"Wheel-Front", "Wheel-Back"}) {
        auto* sprite = BikeObject()->transform()->Find(wheel)->GetComponent<engine::ToolkitSprite>();
        EXPECT_EQ(SpriteNameOf(sprite), "Wheel_6") << wheel;
    }
    engine::GameObject* rocket = BikeObject()->transform()->Find("Rocket")->gameObject();
    EXPECT_TRUE(rocket->activeSelf());
    EXPECT_EQ(rocket->GetComponent<engine::SpriteAnimator>()->CurrentClip()->name, "Rocket_3");
    EXPECT_FALSE(rocket->GetComponent<engine::SpriteAnimator>()->Playing()) << "held on its first frame";
}

TEST_F(BikeTest, EveryTapPushesButThePedalSoundWaitsAQuarterSecond)
{
    LoadWith(0);
    // Lets the half-second input wait pass before the first stroke.
    driver->RunFor(0.6);
    float before = BikeBody().velocity().x;
    Pedal();
    Pedal();
    // Both strokes come without a step between them, so the whole change in velocity is theirs: 2
    // * 2 = 4, divided by the mass.
    EXPECT_NEAR(BikeBody().velocity().x - before, 2.0f * 2.0f / BikeBody().mass(), 1e-3f)
        << "two strokes of 2";
    EXPECT_EQ(Played("bike-pedal-1"), 1);
    // The second stroke pushes but is silent, and it does not use up a sound, so the next audible
    // stroke plays number 2.
    EXPECT_EQ(Played("bike-pedal-2"), 0);
    // Five more strokes, far enough apart: the sounds go on 2, 3, 4, 5 and back to 1.
    for (int stroke = 0; stroke < 5; ++stroke) {
        // Longer than the quarter-second spacing, so each of these strokes is heard.
        driver->RunFor(0.3);
        Pedal();
    }
    for (int n = 2; n <= 5; ++n) {
        EXPECT_EQ(Played("bike-pedal-" + std::to_string(n)), 1) << n;
    }
    EXPECT_EQ(Played("bike-pedal-1"), 2);
}

TEST_F(BikeTest, AnIdleBikeStandsAndTheFrameRateFollowsTheSpeed)
{
    LoadWith(0);
    float x = BikeObject()->transform()->position().x;
    driver->RunFor(3.5);
    EXPECT_NEAR(BikeObject()->transform()->position().x, x, 0.05f) << "the idle bike stands";
    struct Case {
        float speed;
        float fps;
    };
    // The rate is 60 times the speed within 0.001 and 30: 0.2 gives 12, 0.5 reaches the cap
    // exactly and 1.0 is held there.
    for (Case c : {Case{0.2f, 12.0f}, Case{0.5f, 30.0f}, Case{1.0f, 30.0f}, Case{0.0f, 0.001f}}) {
        StarterBike().SetFrameRate(c.speed);
        EXPECT_NEAR(StarterBike().Frame->ClipFps(), c.fps, 1e-4f) << c.speed;
        EXPECT_NEAR(StarterBike().LegBack->ClipFps(), c.fps, 1e-4f) << c.speed;
    }
}

TEST_F(BikeTest, NoBoosterNeverFires)
{
    // Two values that never fire, for different looks: 0 hides the booster object, while 5 shows
    // it without thrust or smoke.
    for (int rocket : {0, 5}) {
        LoadWith(rocket);
        StarterBike().StartRocket();
        driver->Step(10);
        EXPECT_FALSE(StarterBike().rocketEnabled) << rocket;
        EXPECT_EQ(driver->Find("Smoke"), nullptr) << rocket;
        EXPECT_EQ(BikeObject()->transform()->Find("Rocket")->gameObject()->activeSelf(), rocket != 0)
            << rocket;
    }
}

TEST_F(BikeTest, TheJetPushesForwardThenDiagonallyFromTheSlope)
{
    LoadWith(3);
    Bike& bike = StarterBike();
    // Woken by hand because no stroke is made, and an idle bike is held standing.
    bike.isIdle = false;
    bike.StartRocket();
    EXPECT_EQ(Played("jet-engine"), 1);
    engine::Vec2 before = BikeBody().velocity();
    driver->Step(1);
    engine::Vec2 push = (BikeBody().velocity() - before) * BikeBody().mass();
    // The wide tolerance leaves room for what gravity and ground contact add in the same frame.
    EXPECT_NEAR(push.x, 3.0f, 0.3f) << "3 a frame forward before the slope";
    EXPECT_NE(driver->Find("Smoke"), nullptr) << "the first puff comes in the first frame";
    EXPECT_FALSE(BikeBody().freezeRotation());
    // Past the slope start the push turns diagonal and holds the nose.
    BikeObject()->transform()->SetPosition({ProceduralTerrain::instance->slopeStart + 1.0f, 4.0f, -4.8f});
    // One frame passes before the new reading, so the effect of moving the bike is not counted as
    // thrust.
    driver->Step(1);
    before = BikeBody().velocity();
    driver->Step(1);
    // The bike gains upward speed in spite of gravity, which a purely forward push would not give
    // it in the air.
    EXPECT_GT(BikeBody().velocity().y - before.y, 0.0f) << "pushed up as well";
    EXPECT_TRUE(BikeBody().freezeRotation());
    driver->RunFor(2.1);
    EXPECT_TRUE(bike.rocketEnabled) << "a spent booster stays fired";
    EXPECT_FALSE(bike.isSmoke);
    EXPECT_FALSE(BikeBody().freezeRotation());
    bike.StartRocket();
    EXPECT_EQ(Played("jet-engine"), 1) << "fires once per bike";
}

TEST_F(BikeTest, TheWhoopieCushionBurstsThreeTimes)
{
    LoadWith(4);
    Bike& bike = StarterBike();
    bike.StartRocket();
    std::vector<float> burstTimes;
    int lastBursts = 0;
    // Stepped one frame at a time, so the frame of each burst can be told from the count changing.
    while (bike.rocketTimer < bike.rocketTime) {
        driver->Step(1);
        if (bike.numBurstsMade != lastBursts) {
            EXPECT_FLOAT_EQ(bike.rocketSpeed, 25.0f);
            burstTimes.push_back(bike.rocketTimer);
            lastBursts = bike.numBurstsMade;
        } else if (bike.rocketTimer < bike.rocketTime) {
            EXPECT_FLOAT_EQ(bike.rocketSpeed, 0.01f);
        }
    }
    ASSERT_EQ(burstTimes.size(), 3u);
    const float due[] = {0.01f, 0.45f, 0.75f};
    // A burst fires in the first frame at or after its due time, so it may be late by up to one
    // frame: the one due at 0.45 must come before about 0.467. The small extra allows for
    // rounding.
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(burstTimes[i], due[i]);
        EXPECT_LT(burstTimes[i], due[i] + 1.0f / 60.0f + 1e-4f);
        EXPECT_EQ(Played("whoopie-cushion-" + std::to_string(i + 1)), 1);
    }
}

TEST_F(BikeTest, TheBumpyWheelHopsOncePerTurn)
{
    LoadWith(0, 4);
    Bike& bike = StarterBike();
    EXPECT_TRUE(bike.crik);
    engine::Transform* wheel = BikeObject()->transform()->Find("Wheel-Front");
    auto* sensor = wheel->GetComponent<Wheel>();
    // 30 degrees is outside the bump range and 60 is inside, so the second step is the one that
    // crosses into it.
    wheel->SetLocalRotation(engine::Quat::AngleZ(30.0f));
    driver->Step(1);
    EXPECT_FALSE(sensor->crikTrigger);
    wheel->SetLocalRotation(engine::Quat::AngleZ(60.0f));
    driver->Step(1);
    EXPECT_TRUE(sensor->crikTrigger) << "entering 50..240 hops";
}

TEST_F(BikeTest, TiltingPast80DegreesDropsTheRiderButNotInAPortal)
{
    LoadWith(0);
    driver->RunFor(0.5);
    // Held where it is put, so only the tilt counts (without the spin the hill's bumps gave it).
    StarterBike().PhysLockBike(true);
    BikeBody().SetAngularVelocity(0.0f);
    BikeObject()->transform()->SetRotation(engine::Quat::AngleZ(80.0f));
    driver->Step(1);
    EXPECT_TRUE(W().isAttached) << "80 degrees keeps the rider";
    // 150 degrees would normally drop the rider, so staying attached is due to the portal flag
    // alone.
    W().isPortaling = true;
    BikeObject()->transform()->SetRotation(engine::Quat::AngleZ(150.0f));
    driver->Step(1);
    EXPECT_TRUE(W().isAttached) << "held in the portal";
    W().isPortaling = false;
    // The flag and the angle change before the same step, so 150 degrees is never judged outside
    // the portal and 81 is what drops the rider.
    BikeObject()->transform()->SetRotation(engine::Quat::AngleZ(81.0f));
    driver->Step(1);
    EXPECT_FALSE(W().isAttached) << "81 degrees drops the rider";
}

TEST_F(BikeTest, AStumpDoomsASlowRideAndLaunchesAFastOne)
{
    LoadWith(0);
    driver->RunFor(0.6);
    // Set after the wait, because each frame recomputes the speed. The power is 0.1 * 30 = 3.
    W().CurrentSpeed = 0.1f;
    Touch("Wheel-Front", "Stump");
    EXPECT_TRUE(W().forceDeath) << "power 3 is too slow";
    EXPECT_TRUE(W().isAttached);

    LoadWith(0);
    driver->RunFor(0.6);
    W().CurrentSpeed = 0.12f;
    // Stops the bike so that its own motion adds nothing to the rider's measured impulse.
    BikeBody().SetVelocity({0.0f, 0.0f});
    Touch("Wheel-Back", "Stump");
    EXPECT_FALSE(W().forceDeath);
    EXPECT_FALSE(W().isAttached);
    EXPECT_TRUE(W().isLaunched);
    engine::Vec2 impulse = W().GetBody()->velocity() * W().GetBody()->mass();
    // 0.12 * 30 = 3.6 forward, and 0.6 of that, 2.16, upward.
    EXPECT_NEAR(impulse.x, 3.6f, 0.05f);
    EXPECT_NEAR(impulse.y, 2.16f, 0.05f);
}

TEST_F(BikeTest, WheelsReportStartRampsAndNothingElse)
{
    LoadWith(0);
    driver->RunFor(0.6);
    // Tried before the ramp, because after a launch further start objects do nothing and a wrong
    // match would go unseen.
    Touch("Wheel-Front", "Bomb");
    EXPECT_FALSE(W().isLaunched);
    Touch("Wheel-Front", "Ramp");
    EXPECT_TRUE(W().isLaunched);
    EXPECT_TRUE(W().isRampLaunched);
    EXPECT_TRUE(W().isAttached) << "a plain ramp keeps the rider on";
    // A plain ramp sets half a second, whereas RampOven and a stump launch set a full one.
    EXPECT_NEAR(W().BeanTimer, 0.5f, 1e-4f);
    for (const char* name :
         {"Ramp", "TVStump", "Stump", "TVRamp", "VentRamp", "BigRamp", "RampOven", "RampStickTire"}) {
        EXPECT_TRUE(Wheel::IsStartRamp(name)) << name;
    }
    // These show that names must match exactly and by case: PortalRamp and Trampoline contain a
    // ramp in their spelling, and the lower-case form differs by one letter.
    for (const char* name : {"Trashcan", "ramp", "Chunk", "PortalRamp", "Trampoline"}) {
        EXPECT_FALSE(Wheel::IsStartRamp(name)) << name;
    }
}

} // namespace
} // namespace tz

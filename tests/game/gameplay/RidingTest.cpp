/*
 * Checks how the character takes hold of rides, creatures and hazards, how it leaves them, and how
 * it spends and earns beans. Most tests load a run, make an object at the character's position,
 * attach to it and detach again, then read the flags, counters, parent and body of the character.
 * Attaching picks the behaviour by the kind of object, and detaching hands the body back to the
 * physics. The character is a single shared instance that exists once a run is loaded, so loading
 * comes before any use of it. Bean tests start from fixed amounts set on top of that.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "hill_objects/creatures/Flatchy.h"
#include "hill_objects/creatures/WhaleBird.h"
#include "hill_objects/hazards/Hook.h"
#include "hill_objects/hazards/SpikeBall.h"
#include "hill_objects/rescue/RescueFly.h"
#include "hill_objects/rescue/RescueHamster.h"
#include "hill_objects/rescue/RescueSlug.h"
#include "hill_objects/rides/Bike.h"
#include "hill_objects/rides/MonsterTruck3.h"
#include "hill_objects/rides/RocketShip.h"

namespace tz {
namespace {

class RidingTest : public RunFixture {
protected:
    // Dereferences the shared instance unchecked, so a run must have been loaded first.
    Wobzel& W() { return *Wobzel::instance.Get(); }
    engine::Rigidbody2D& Body() { return *W().GetBody(); }

    // An object of that name at the character, with a "Seat" and a 2D body unless told otherwise.
    engine::GameObject* Make(const std::string& name, bool seat = true, bool rideBody = true)
    {
        engine::GameObject* object = eng().CreateObject(name);
        object->transform()->SetPosition(W().transform()->position());
        if (seat) {
            engine::GameObject* s = eng().CreateObject("Seat", object);
            // The height of 0.6 is what the starter bike test expects as the rider's local
            // position.
            s->transform()->SetLocalPosition({0.1f, 0.6f, -0.1f});
            eng().CreateObject("HatSprite", s);
        }
        if (rideBody) {
            // Without gravity the ride stays where it was made while the test looks at it.
            object->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
        }
        return object;
    }

    // `Make` with the ride component `R` the character asks.
    template <class R> engine::GameObject* MakeRide(const std::string& name, bool seat = true)
    {
        engine::GameObject* object = Make(name, seat);
        object->AddComponent<R>();
        return object;
    }

    // The run on the starter bike with the first ride's tutorial seen: its popup would pause the run.
    void RideStarterBike()
    {
        // Has to be stored before the run is loaded, since the first ride comes with the loading.
        platform::Preferences::Get().SetInt("tutorial1", 1);
        LoadRunOnBike();
    }

    int Destroyed(const std::string& name)
    {
        // The frame lets a pending destruction take effect before the lookup. Another object of
        // the same name would make this report 0.
        driver->Step(1);
        return driver->Find(name) == nullptr ? 1 : 0;
    }
};

TEST_F(RidingTest, StarterBikeCountsNothingAndALaterBikeCountsARide)
{
    LoadRunOnBike();
    Wobzel& w = W();
    ASSERT_TRUE(w.isAttached);
    EXPECT_EQ(w.AttachedObject.Get(), w.StartAttachObject.Get());
    EXPECT_TRUE(w.isRidingBike) << "the starter bike itself marks the ride";
    EXPECT_EQ(w.bikeRides, 0);
    EXPECT_EQ(w.GetBody()->bodyType(), engine::RigidbodyType2D::Kinematic);

    // The starter bike must be left first, so that the next attach is a fresh ride and the counter
    // goes from 0 to 1.
    w.DetachWobzel();
    EXPECT_FALSE(w.isRidingBike);
    engine::GameObject* golden = Make("Bike");
    golden->AddComponent<Bike>();
    w.AttachWobzel(golden);
    EXPECT_TRUE(w.isRidingBike);
    EXPECT_EQ(w.bikeRides, 1);
    // On a bike the character becomes a child of the bike itself and takes over the seat's offset,
    // unlike on the fly, where the seat is the parent.
    EXPECT_EQ(w.transform()->parent(), golden->transform());
    EXPECT_NEAR(w.transform()->localPosition().y, 0.6f, 1e-4f) << "the seat pose";
}

TEST_F(RidingTest, RideCountersStepTheirAchievements)
{
    LoadRun();
    Wobzel& w = W();
    auto rideOnce = [&](engine::GameObject* ride) {
        w.AttachWobzel(ride);
        w.DetachWobzel();
    };
    // The goals lie at one, two and three rides, so each pass checks both that a goal is reached
    // in time and that the next one is not reached early. Each pass makes new objects, and the
    // counters belong to the character, so they add up across them.
    for (int ride = 1; ride <= 3; ++ride) {
        rideOnce(MakeRide<RocketShip>("RocketShip"));
        rideOnce(MakeRide<MonsterTruck3>("MonsterTruck"));
        EXPECT_EQ(SaveManager::achievement_rocket_rides_a.Value(), ride >= 1);
        EXPECT_EQ(SaveManager::achievement_rocket_rides_b.Value(), ride >= 2) << ride;
        EXPECT_EQ(SaveManager::achievement_rocket_rides_c.Value(), ride >= 3) << ride;
        EXPECT_EQ(SaveManager::achievement_truck_rides_b.Value(), ride >= 2) << ride;
        EXPECT_EQ(SaveManager::achievement_truck_rides_c.Value(), ride >= 3) << ride;
    }
    EXPECT_EQ(w.rocketRides, 3);
    EXPECT_EQ(w.truckRides, 3);
    EXPECT_TRUE(w.isLaunched) << "the first detach launched the run";
}

TEST_F(RidingTest, TheFlysAchievementComesAtTheThirdRide)
{
    LoadRun();
    Wobzel& w = W();
    for (int ride = 1; ride <= 3; ++ride) {
        engine::GameObject* fly = Make("RescueFly");
        fly->AddComponent<RescueFly>();
        w.AttachWobzel(fly);
        EXPECT_TRUE(w.isRidingAnimal);
        EXPECT_EQ(w.transform()->parent(), fly->transform()->Find("Seat"));
        EXPECT_NEAR(w.transform()->localEulerAngles().z, 270.0f, 0.01f) << "lying along the fly";
        EXPECT_FLOAT_EQ(Body().gravityScale(), 0.0f);
        EXPECT_EQ(SaveManager::achievement_fly_rides.Value(), ride >= 3) << ride;
        w.DetachWobzel();
        // Leaving the fly destroys it. This frame lets it go before the next one of the same name
        // is made.
        driver->Step(1);
    }
}

TEST_F(RidingTest, FirstDetachIsTheLaunchAndALaunchHoldsBeansLonger)
{
    LoadRun();
    Wobzel& w = W();
    w.AttachWobzel(MakeRide<Flatchy>("Flatchy"));
    EXPECT_EQ(w.flatchyRides, 1);
    w.DetachWobzel();
    EXPECT_TRUE(w.isLaunched);
    // Read before any frame runs, so the timer still holds the full value that the detach gave it.
    EXPECT_FLOAT_EQ(w.BeanTimer, 0.5f);
    EXPECT_EQ(Body().bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_EQ(w.transform()->parent(), GameManager::instance->transform());
    EXPECT_FLOAT_EQ(w.transform()->localPosition().z, -5.0f);
    w.LaunchWobzel(5.0f, 10.0f);
    EXPECT_FLOAT_EQ(w.BeanTimer, 1.0f);
    EXPECT_NEAR(Body().angularVelocity(), -180.0f, 0.01f);

    // The character is already free. A detach that went through would put the timer back to 0.5,
    // so the 1.0 shows that the call ended early.
    w.DetachWobzel();
    EXPECT_FLOAT_EQ(w.BeanTimer, 1.0f) << "a detach while free does nothing";
}

TEST_F(RidingTest, ARideWithoutASeatWarnsAndKeepsTheRestOfItsRow)
{
    LoadRun();
    Wobzel& w = W();
    engine::GameObject* slug = Make("RescueSlug", false);
    slug->AddComponent<RescueSlug>();
    w.AttachWobzel(slug);
    EXPECT_EQ(LogCount("RescueSlug has no Seat"), 1);
    EXPECT_TRUE(w.isRidingAnimal);
    EXPECT_EQ(w.slugRides, 1);
    EXPECT_EQ(w.transform()->parent(), slug->transform()) << "a plain child of the ride";
    EXPECT_EQ(Body().bodyType(), engine::RigidbodyType2D::Kinematic);
}

// The fly, hamster and slug burst when the character leaves them; the burst lets the character go
// once more, before the first detach has finished.
class BurstingRideTest : public RidingTest, public ::testing::WithParamInterface<const char*> {};

// Leaving the creature runs the detach twice, one call inside the other. The test checks that the
// state is cleared and the creature's motion is passed on a single time.
TEST_P(BurstingRideTest, NestedDetachClearsOnceAndHandsOverTheVelocityOnce)
{
    LoadRun();
    Wobzel& w = W();
    const std::string name = GetParam();
    engine::GameObject* creature = Make(name);
    // The parameter is both the object's name and the choice of component. Any name other than the
    // first two gets a slug, so a further creature needs its own branch here.
    if (name == "RescueFly") {
        creature->AddComponent<RescueFly>();
    } else if (name == "RescueHamster") {
        creature->AddComponent<RescueHamster>();
    } else {
        creature->AddComponent<RescueSlug>();
    }
    w.AttachWobzel(creature);
    auto* creatureBody = creature->GetComponent<engine::Rigidbody2D>();
    creatureBody->SetVelocity({6.0f, 2.0f});
    creatureBody->SetAngularVelocity(90.0f);
    w.DetachWobzel();
    EXPECT_FALSE(w.isAttached);
    EXPECT_FALSE(w.isRidingAnimal);
    EXPECT_EQ(w.AttachedObject.Get(), nullptr);
    // If the inner and the outer detach both added the velocity, this would be 12 instead of 6.
    EXPECT_NEAR(Body().velocity().x, 6.0f, 1e-3f) << "the creature's velocity, added once";
    EXPECT_NEAR(Body().velocity().y, 2.0f, 1e-3f);
    EXPECT_NEAR(Body().angularVelocity(), 90.0f, 1e-3f);
    EXPECT_EQ(Destroyed(name), 1);
    w.DetachWobzel();
    // The tolerance is wider than above because a frame of physics has run since. The extra
    // detach, with the creature gone, must leave the motion alone.
    EXPECT_NEAR(Body().velocity().x, 6.0f, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Rescues, BurstingRideTest,
                         ::testing::Values("RescueFly", "RescueHamster", "RescueSlug"));

TEST_F(RidingTest, SpikeBallHoldsByAFixedJointUntilLetGo)
{
    LoadRun();
    Wobzel& w = W();
    // Made without a seat: a spike ball holds the character by a joint between the two bodies, not
    // by a seat pose.
    w.AttachWobzel(MakeRide<SpikeBall>("SpikeBall_Big", false));
    EXPECT_TRUE(w.isSpike);
    EXPECT_EQ(w.spikeBallHit, 1);
    auto* joint = w.gameObject()->GetComponent<engine::FixedJoint2D>();
    ASSERT_NE(joint, nullptr);
    // The bodies overlap while joined, so contacts between them would push against the joint.
    EXPECT_FALSE(joint->enableCollision());
    // Set by hand so that the check below shows the detach clearing it.
    w.forceDeath = true;
    w.DetachWobzel();
    EXPECT_EQ(w.gameObject()->GetComponent<engine::FixedJoint2D>(), nullptr);
    EXPECT_FALSE(w.isSpike);
    EXPECT_FALSE(w.forceDeath);

    w.AttachWobzel(MakeRide<Hook>("Hook", false));
    EXPECT_EQ(w.hookHit, 1);
    EXPECT_EQ(w.gameObject()->GetComponent<engine::FixedJoint2D>(), nullptr) << "the hook adds its own hinge";
}

TEST_F(RidingTest, EscapingTheWhaleBirdCountsAndMakesItBarf)
{
    LoadRun();
    Wobzel& w = W();
    // The bird has no seat either. The character is placed at a fixed offset inside it and hidden.
    engine::GameObject* bird = Make("WhaleBird", false);
    auto* whale = bird->AddComponent<WhaleBird>();
    w.AttachWobzel(bird);
    EXPECT_TRUE(w.isSpike);
    EXPECT_FLOAT_EQ(w.transform()->localPosition().x, -0.5f);
    EXPECT_FALSE(w.selfRenderer->enabled()) << "swallowed";
    w.forceDeath = true;
    // Launched and with beans in hand, the character could boost. The two swipes below differ in
    // direction alone, so the direction decides between refusal and escape.
    w.isLaunched = true;
    w.BeanCount = 2;

    w.UseBean({1.0f, 0.0f}, false);
    EXPECT_TRUE(w.isAttached) << "a swipe along the bird's facing does nothing";
    EXPECT_EQ(w.BeanCount, 2);

    // A swipe against the bird's facing is the way out. It costs one of the two beans, while the
    // refused swipe above cost none.
    w.UseBean({-1.0f, 0.0f}, false);
    EXPECT_FALSE(w.isAttached);
    EXPECT_EQ(whale->barfs, 1);
    EXPECT_EQ(SaveManager::lifetimeW2_WhaleBirdEscape.Value(), 1);
    EXPECT_FALSE(w.forceDeath);
    EXPECT_TRUE(w.selfRenderer->enabled());
    EXPECT_EQ(w.BeanCount, 1);
}

TEST_F(RidingTest, StarterBikePedalsDownTheFlatWithItsRider)
{
    RideStarterBike();
    Wobzel& w = W();
    engine::GameObject* bike = w.StartAttachObject.Get();
    // The bike settles on the ground first, so that the distance measured below comes from the
    // strokes.
    driver->RunFor(0.6);
    float startX = bike->transform()->position().x;
    for (int stroke = 0; stroke < 10; ++stroke) {
        // As a tap does: a stroke that ends the idle.
        bike->GetComponent<Bike>()->Propel();
        bike->GetComponent<Bike>()->isIdle = false;
        // Ten strokes at 0.15 s give 1.5 s of riding.
        driver->RunFor(0.15);
    }
    float moved = bike->transform()->position().x - startX;
    // The starter bike with its wheels over the start's ripple: ten strokes roll it a few units on.
    EXPECT_GT(moved, 2.0f) << "taps roll the bike on";
    EXPECT_TRUE(w.isAttached);
    // The rider follows the seat in world space. The tolerance of 0.5 leaves room for the bike's
    // tilt and movement between updates.
    engine::Vec3 seat = bike->transform()->Find("Seat")->position();
    EXPECT_NEAR(w.transform()->position().x, seat.x, 0.5f) << "the rider stays on the seat";
    EXPECT_NEAR(w.transform()->position().y, seat.y, 0.5f);
}

TEST_F(RidingTest, TippingTheStarterBikeThrowsTheRiderOff)
{
    RideStarterBike();
    Wobzel& w = W();
    engine::GameObject* bike = w.StartAttachObject.Get();
    driver->RunFor(0.5);
    // Landed on its back.
    bike->transform()->SetRotation(engine::Quat::AngleZ(150.0f));
    // Nothing here calls the detach: the run itself has to notice the tipped bike and drop the
    // rider within 3 s.
    ASSERT_TRUE(driver->RunUntil([&] { return !w.isAttached; }, 3.0, "thrown off"));
    EXPECT_TRUE(w.isLaunched);
    EXPECT_EQ(w.GetBody()->bodyType(), engine::RigidbodyType2D::Dynamic);
}

// A spike ball that catches the character the moment they touch, as the character's hazard contacts do.
class CatchOnContact : public engine::Cloneable<CatchOnContact> {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override
    {
        // The ball may touch other colliders too, so the name picks out the character.
        if (collision.gameObject != nullptr && collision.gameObject->name() == "Wobzel") {
            // Attaches from inside a physics callback, which is the situation the test below
            // needs.
            Wobzel::instance->AttachWobzel(gameObject());
        }
    }
};

TEST_F(RidingTest, AHoldStartedFromAContactBuildsItsJointAfterTheStep)
{
    LoadRun();
    Wobzel& w = W();
    engine::GameObject* ball = eng().CreateObject("SpikeBall");
    ball->transform()->SetPosition(w.transform()->position() + engine::Vec3(0.0f, 1.5f, 0.0f));
    // A kinematic ball stays in place 1.5 above the character and is not knocked away by the hit.
    ball->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    ball->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    ball->AddComponent<SpikeBall>();
    ball->AddComponent<CatchOnContact>();
    // Sends the character straight up into the ball.
    Body().SetVelocity({0.0f, 10.0f});
    ASSERT_TRUE(driver->RunUntil([&] { return w.isAttached; }, 2.0, "caught"));
    auto* joint = w.gameObject()->GetComponent<engine::FixedJoint2D>();
    ASSERT_NE(joint, nullptr);
    // The joint component exists as soon as the hold starts, but its physics side is made after
    // the step. This frame makes sure that a step has passed.
    driver->Step(1);
    EXPECT_TRUE(joint->isBuilt());
    EXPECT_EQ(w.spikeBallHit, 1);
}

class BeanTest : public RidingTest {
protected:
    // The run must be loaded before the amounts are set, because they are written to the character
    // that the loading brings. A bean then costs 25 stars, the meter holds 3 and starts with 1.
    void SetUp() override
    {
        RidingTest::SetUp();
        LoadRun();
        W().EarnBean = 25;
        W().MaxBeanCount = 3;
        W().BeanCount = 1;
    }
};

TEST_F(BeanTest, StarsRefillBeansWithTheSurplusCarriedOver)
{
    Wobzel& w = W();
    // 24 stars, one short of a bean, so the count must not have moved yet.
    for (int star = 1; star < 25; ++star) {
        w.CollectStar();
    }
    EXPECT_EQ(w.BeanCount, 1);
    w.CollectStar();
    EXPECT_EQ(w.BeanCount, 2) << "the 25th star";
    EXPECT_EQ(w.EarnedBean, 0);
    EXPECT_EQ(w.StarCount, 25);

    // A grinder doubles each star. 24 + 2 = 26 passes the price of 25 and would leave 1 over, but
    // this bean fills the meter to 3, so the remainder is dropped. The star total goes from 25 to
    // 27.
    w.isGrinder = true;
    w.EarnedBean = 24;
    w.CollectStar();
    EXPECT_EQ(w.BeanCount, 3);
    EXPECT_EQ(w.EarnedBean, 0) << "reaching the maximum empties the lid";
    EXPECT_EQ(w.StarCount, 27);

    // The same 26 stars with room in the meter: the count rises from 1 to 2, below the maximum of
    // 3, so 26 - 25 = 1 is kept.
    w.BeanCount = 1;
    w.EarnedBean = 24;
    w.CollectStar();
    EXPECT_EQ(w.EarnedBean, 1) << "a grinder from 24 to 26 keeps 1";

    w.BeanCount = 3;
    w.EarnedBean = 0;
    w.CollectStar();
    EXPECT_EQ(w.EarnedBean, 0) << "a full meter ignores stars";
    w.CollectBean(true);
    EXPECT_EQ(w.BeanCount, 4) << "a help drop exceeds the maximum";
}

TEST_F(BeanTest, BoostsAreSpacedByTheBeanTimer)
{
    Wobzel& w = W();
    w.isLaunched = true;
    w.BeanCount = 3;
    w.UseBean({0.0f, 1.0f}, false);
    driver->RunFor(0.2);
    // Too soon after the first boost, so it is refused. It spends no bean either: two of the three
    // uses succeed and 1 bean is left.
    w.UseBean({0.0f, 1.0f}, false);
    EXPECT_EQ(w.beanBoost, 1) << "0.2 s apart";
    driver->RunFor(0.1);
    w.UseBean({0.0f, 1.0f}, false);
    EXPECT_EQ(w.beanBoost, 2) << "0.3 s after the first";
    EXPECT_EQ(w.BeanCount, 1);
    EXPECT_TRUE(w.spikeGrace);
    EXPECT_TRUE(w.boostEffectGrace);
    // Both grace periods begin with a boost and must have run out 1.3 s after the second one.
    driver->RunFor(1.3);
    EXPECT_FALSE(w.spikeGrace);
    EXPECT_FALSE(w.boostEffectGrace);

    w.BeanCount = 0;
    // Waits out the spacing, so that the refusal below comes from the empty meter and not from the
    // timer.
    driver->RunFor(0.3);
    w.UseBean({0.0f, 1.0f}, false);
    EXPECT_EQ(w.beanBoost, 2) << "no beans";
    Wobzel::hasInfiniteBean = true;
    w.BeanCount = 1;
    w.UseBean({0.0f, 1.0f}, false);
    EXPECT_EQ(w.BeanCount, 1) << "the infinite bean never spends";
    // The flag is static and outlives this character, so it is put back for the tests that follow.
    Wobzel::hasInfiniteBean = false;
}

TEST_F(BeanTest, ABoostAgainstTheMotionStopsThatComponentFirst)
{
    Wobzel& w = W();
    w.isLaunched = true;
    Body().SetVelocity({30.0f, 4.0f});
    w.UseBean({-1.0f, 0.0f}, false);
    float impulse = EconomyLoader::WobzelBeanBase;
    // The 30 to the right is cleared before the impulse. Without that the result would be 30 -
    // impulse / mass. The vertical speed of 4 is gone as well, although the swipe has no vertical
    // part.
    EXPECT_NEAR(Body().velocity().x, -impulse / Body().mass(), 1e-3f);
    EXPECT_NEAR(Body().velocity().y, 0.0f, 1e-3f);
}

TEST_F(BeanTest, ABoostPuffsCloudsThatGoAfterHalfASecond)
{
    Wobzel& w = W();
    w.isLaunched = true;
    // Level 1 gives 5 + 3 * 1 = 8 clouds.
    SaveManager::atomic.SetValue(1);
    w.UseBean({1.0f, 0.0f}, false);
    auto puffs = [&] {
        int count = 0;
        for (engine::ToolkitSprite* sprite : eng().FindObjectsOfType<engine::ToolkitSprite>()) {
            // Other sprites in the scene are left out by name.
            count += sprite->gameObject()->name() == "Fart" ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(puffs(), 8) << "5 and 3 per atomic level";
    driver->RunFor(0.6);
    EXPECT_EQ(puffs(), 0);
}

TEST_F(BeanTest, TicketsAndTheAsteroidCream)
{
    Wobzel& w = W();
    w.CollectTicket();
    w.CollectTicket();
    EXPECT_TRUE(w.hasTicket);
    EXPECT_EQ(w.ticketCollects, 2);
    // The second ticket reaches goal b, while goal c must still be open.
    EXPECT_TRUE(SaveManager::achievement_ticket_b.Value());
    EXPECT_FALSE(SaveManager::achievement_ticket_c.Value());

    // Two charges: the first use leaves one and keeps the cream active, the second leaves none and
    // ends it. Activating again with no charges must be refused.
    w.asteroidCreamUsesLeft = 2;
    w.asteroidCreamIsActive = true;
    w.UseAsteroidCream();
    EXPECT_TRUE(w.GetAsteroidCreamActive());
    EXPECT_EQ(LogCount("POWERUP: 1 uses left"), 1);
    w.UseAsteroidCream();
    EXPECT_FALSE(w.GetAsteroidCreamActive());
    w.ActivateAsteroidCream();
    EXPECT_FALSE(w.GetAsteroidCreamActive()) << "no charges left";
}

} // namespace
} // namespace tz

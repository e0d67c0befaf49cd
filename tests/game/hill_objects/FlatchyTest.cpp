/*
 * Drives the rideable bird and the shopping cart through their rides, partly by stepping the run
 * and partly by calling their methods directly with no frame in between. Direct calls let a push
 * be read as momentum before gravity or contacts change it. For the bird, LoneBird must come
 * first, since it sets the object the other helpers read, and RiddenBird builds on it by moving
 * the character close. The cart tests use the shared fixture as it is and follow the riding flag,
 * the lifetime count and the analytics events.
 */
#include <string>

#include <gtest/gtest.h>

#include "CreatureFixture.h"
#include "hill_objects/creatures/Flatchy.h"
#include "hill_objects/rides/ShoppingCart.h"
#include "hill_objects/rides/ShoppingCart_Trigger.h"

namespace tz {
namespace {

class FlatchyTest : public CreatureFixture {
protected:
    // The run with a lone bird flying high above the hill, far from the character.
    Flatchy& LoneBird()
    {
        LoadRunPastFirstSecond();
        birdObject = PlaceOnHill("Flatchy", 15.0f, 30.0f);
        driver->Step(1);
        return *birdObject->GetComponent<Flatchy>();
    }

    // The bird with the character taken on: the character comes within reach.
    Flatchy& RiddenBird()
    {
        Flatchy& bird = LoneBird();
        // The bird is already moving, so the character is placed relative to where the bird is
        // now; one unit off on each axis is well within reach.
        W().transform()->SetPosition(birdObject->transform()->position() + engine::Vec3{-1.0f, 1.0f, 0.0f});
        driver->Step(1);
        EXPECT_TRUE(bird.isAttached);
        return bird;
    }

    // Successive flaps play differently numbered sounds, so the count has to add up all four
    // names.
    int FlapSounds() const
    {
        int count = 0;
        for (int i = 1; i <= 4; ++i) {
            count += Played("flatchy-flap-" + std::to_string(i));
        }
        return count;
    }

    // Valid only after LoneBird or RiddenBird has placed the bird.
    engine::Rigidbody2D& BirdBody() { return *birdObject->GetComponent<engine::Rigidbody2D>(); }
    // A flap stops the bird before pushing it, so mass times velocity right after a flap is the
    // push itself, whatever the bird weighs.
    engine::Vec2 BirdMomentum() { return BirdBody().velocity() * BirdBody().mass(); }

    engine::GameObject* birdObject = nullptr;
};

TEST_F(FlatchyTest, ALoneBirdFlapsFromRestEveryTwoAndAHalfSecondsWithoutLosingLife)
{
    Flatchy& bird = LoneBird();
    EXPECT_TRUE(BirdBody().freezeRotation());
    // Starts the count at frame 0, so the flaps fall due near frames 150 and 300, and a third at
    // 7.5 s lies beyond the six seconds watched.
    bird.flapTimer = 0.0f;
    int flaps = 0;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        const float before = bird.flapTimer;
        driver->Step(1);
        // The timer climbs until a flap sets it back, so a drop marks the frame of a flap.
        if (bird.flapTimer < before) {
            ++flaps;
            // The frame's flap: the bird stopped, then pushed right 3 and up 15 (before the step moves it).
            EXPECT_NEAR(BirdMomentum().x, Flatchy::loneFlapRight, 0.05f) << frame;
            EXPECT_NEAR(frame / 60.0f, 2.5f * static_cast<float>(flaps), 0.05f);
        }
    }
    EXPECT_EQ(flaps, 2);
    EXPECT_EQ(bird.life, 8);
    EXPECT_EQ(FlapSounds(), 0) << "only a rider's flaps make the flap sound";

    // No step runs between this flap and the reading, so the upward push can be checked too, and
    // to 1e-3 instead of the 0.05 allowed in the loop.
    bird.Flap(false);
    EXPECT_NEAR(BirdMomentum().x, 3.0f, 1e-3f);
    EXPECT_NEAR(BirdMomentum().y, 15.0f, 1e-3f);
    EXPECT_EQ(bird.life, 8);
}

TEST_F(FlatchyTest, TheBirdTakesTheCharacterOnWhenItComesNear)
{
    Flatchy& bird = LoneBird();
    W().transform()->SetPosition(birdObject->transform()->position() + engine::Vec3{-2.6f, 0.0f, 0.0f});
    driver->Step(1);
    EXPECT_FALSE(bird.isAttached) << "2.6 units off is out of reach";
    // Reach is measured on each axis, not as a radius: this spot is about 3.4 units away in a
    // straight line and still counts, while 2.6 straight to the side did not.
    W().transform()->SetPosition(birdObject->transform()->position() + engine::Vec3{-2.4f, 2.4f, 0.0f});
    driver->Step(1);
    EXPECT_TRUE(bird.isAttached);
    EXPECT_EQ(W().AttachedObject.Get(), birdObject);
    EXPECT_TRUE(W().isRidingAnimal);
    EXPECT_EQ(W().flatchyRides, 1);
    EXPECT_EQ(TrackCount("flatchyRide"), 1);
    const float timer = bird.flapTimer;
    // Three seconds is longer than the 2.5 s between a lone bird's flaps, so a timer still running
    // would show.
    driver->RunFor(3.0);
    EXPECT_FLOAT_EQ(bird.flapTimer, timer) << "a carrying bird flaps only on taps";
}

TEST_F(FlatchyTest, SevenTappedFlapsAndTheEighthTapKillsTheBirdWithAPush)
{
    Flatchy& bird = RiddenBird();
    for (int tap = 1; tap <= 7; ++tap) {
        // The taps follow each other without a step. If a flap did not stop the bird first, the
        // second would already leave twice the momentum.
        bird.Flap(true);
        EXPECT_FALSE(bird.isDead) << tap;
        EXPECT_NEAR(BirdMomentum().x, Flatchy::tapFlapRight, 1e-3f);
        EXPECT_NEAR(BirdMomentum().y, Flatchy::flapUp, 1e-3f);
    }
    // Eight lives less one for each of seven taps leaves one, which the next tap takes.
    EXPECT_EQ(bird.life, 1);
    EXPECT_EQ(FlapSounds(), 7);
    EXPECT_EQ(bird.flapSFX, 4) << "the flap sounds cycle 1 to 4";
    bird.Flap(true);
    EXPECT_TRUE(bird.isDead);
    EXPECT_EQ(FlapSounds(), 7) << "the killing tap makes no flap sound";
    EXPECT_EQ(Played("flatchy-die"), 1);
    EXPECT_FALSE(W().isAttached);
    // The momentum equals the push alone, so the rider carries off none of the bird's speed.
    EXPECT_NEAR(CharacterMomentum().x, Flatchy::killPropelRight, 1e-3f);
    EXPECT_NEAR(CharacterMomentum().y, Flatchy::killPropelUp, 1e-3f);
    EXPECT_EQ(SpriteNameOf(birdObject->GetComponent<engine::ToolkitSprite>()), "Flatchy_bird_06");
    EXPECT_FALSE(BirdBody().freezeRotation()) << "it tumbles";
}

TEST_F(FlatchyTest, OnlyTheCharacterTouchesTheBirdSafely)
{
    Flatchy& bird = RiddenBird();
    bird.OnCollisionEnter2D(ContactFrom(*W().gameObject()));
    EXPECT_FALSE(bird.isDead) << "the character never kills it";
    // The tire lies far from the bird, so the made-up contact below is the one that kills it.
    engine::GameObject* tire = PlaceOnHill("Tire", -20.0f, 2.0f);
    bird.OnCollisionEnter2D(ContactFrom(*tire));
    EXPECT_TRUE(bird.isDead);
    EXPECT_FALSE(W().isAttached) << "the rider is dropped";
    EXPECT_NEAR(W().GetBody()->velocity().Length(), 0.0f, 1e-3f) << "without a push";
}

TEST_F(FlatchyTest, FeathersComeOnEveryOtherFlapAndDriftAway)
{
    Flatchy& bird = LoneBird();
    // Long enough for the first burst to drift away, yet short of the bird's next own flap at 2.5
    // s.
    driver->RunFor(1.1);
    ASSERT_EQ(LiveCount("Feather"), 0) << "the feathers of its first own flap are gone";
    // Taken as a baseline, so that only the sounds of the four flaps below are counted.
    const int sounds = Played("flatchy-fart-2") + Played("flatchy-fart-3");
    ASSERT_EQ(bird.featherShoot, 1) << "its first flap had a burst";
    ASSERT_EQ(bird.fartSFX, 2);
    for (int flap = 1; flap <= 4; ++flap) {
        bird.Flap(false);
    }
    EXPECT_EQ(Played("flatchy-fart-2") + Played("flatchy-fart-3") - sounds, 2)
        << "bursts on every other flap";
    // Two bursts move the number from 2 by way of 3 to 4, which is why sounds 2 and 3 are the ones
    // counted.
    EXPECT_EQ(bird.fartSFX, 4);
    const int feathers = LiveCount("Feather");
    EXPECT_GE(feathers, 8) << "4 to 8 a burst";
    EXPECT_LE(feathers, 16);
    // About 2.2 s have now passed since the first flap, so the bird's own next flap cannot add
    // feathers before the check.
    driver->RunFor(1.1);
    EXPECT_EQ(LiveCount("Feather"), 0) << "each feather goes when its drift ends";
}

TEST_F(FlatchyTest, ABirdWhoseRiderWasTakenDiesWithoutTouchingTheNewRide)
{
    Flatchy& bird = RiddenBird();
    W().DetachWobzel();
    engine::GameObject* other = PlaceOnHill("Flatchy", 40.0f, 30.0f);
    // No frame runs between the detach, the new ride and the kill, so the bird gets no update in
    // which to notice the loss; Kill itself must leave a character alone that now belongs to
    // another ride.
    W().AttachWobzel(other);
    bird.Kill(true);
    EXPECT_TRUE(bird.isDead);
    EXPECT_EQ(W().AttachedObject.Get(), other) << "the character keeps its new ride";
    EXPECT_NEAR(CharacterMomentum().y, 0.0f, 1e-3f) << "and gets no push";
}

class ShoppingCartTest : public CreatureFixture {};

TEST_F(ShoppingCartTest, EachCartCountsItsFirstRideOnceAndTheSecondHillKeepsTheLifetimeCount)
{
    // World 0 is the first hill and world 1 the second. Lifetime and events are the totals
    // expected at the end of a case.
    struct Case {
        const char* name;
        int world;
        bool otherCart;
        int lifetime;
        int events;
    };
    for (Case c : {Case{"hill 1, same cart", 0, false, 0, 1}, Case{"hill 1, other cart", 0, true, 0, 2},
                   Case{"hill 2, same cart", 1, false, 1, 1}, Case{"hill 2, other cart", 1, true, 2, 2}}) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole loop, so counts left by the case before must be cleared
        // here.
        SaveManager::lifetimeW2_CartRide.SetValue(0);
        platform::AnalyticsSink::Get().ClearEvents();
        LoadRunPastFirstSecond();
        SaveManager::currentWorld = c.world;
        ShoppingCart* first = PlaceOnHill("ShoppingCart", 20.0f, 1.0f)->GetComponent<ShoppingCart>();
        ShoppingCart* second = PlaceOnHill("ShoppingCart", 30.0f, 1.0f)->GetComponent<ShoppingCart>();
        driver->Step(1);
        first->StartRide();
        EXPECT_TRUE(W().isRidingCart);
        // Starting again while already riding, and later restarting the same cart after a stop,
        // must add nothing. On hill 2 a different cart brings both totals to 2, while on hill 1
        // the events rise and the lifetime count stays 0.
        first->StartRide();
        first->StopRide();
        EXPECT_FALSE(W().isRidingCart);
        (c.otherCart ? second : first)->StartRide();
        EXPECT_TRUE(W().isRidingCart);
        EXPECT_EQ(SaveManager::lifetimeW2_CartRide.Value(), c.lifetime);
        EXPECT_EQ(TrackCount("cartRide"), c.events);
        // The world is static and would otherwise carry over into the next case's load and into
        // later tests.
        SaveManager::currentWorld = 0;
    }
}

TEST_F(ShoppingCartTest, TheCharacterLandingInTheBasketRidesUntilItLeavesOrTheCartGoes)
{
    LoadRunPastFirstSecond();
    engine::GameObject* cart = PlaceOnHill("ShoppingCart", 8.0f, 1.0f);
    driver->Step(1);
    // The cart moves itself to its own depth by the end of its first frame.
    EXPECT_FLOAT_EQ(cart->transform()->position().z, ShoppingCart::cartDepth);
    auto* trigger = cart->transform()->Find("Inside")->gameObject()->GetComponent<ShoppingCart_Trigger>();
    ASSERT_NE(trigger, nullptr);
    engine::GameObject* tire = PlaceOnHill("Tire", -20.0f, 2.0f);
    // Called directly with the tire's collider, since the tire itself is nowhere near the basket.
    trigger->OnTriggerEnter2D(*tire->GetComponent<engine::Collider2D>());
    EXPECT_FALSE(W().isRidingCart) << "only the character rides";
    // Dropped into the basket from above.
    W().GetBody()->SetVelocity({});
    W().transform()->SetPosition(cart->transform()->position() + engine::Vec3{0.0f, 1.5f, 0.0f});
    // Here the real physics has to deliver the trigger contact, unlike the direct call above.
    EXPECT_TRUE(driver->RunUntil([&] { return W().isRidingCart; }, 1.0));
    EXPECT_EQ(TrackCount("cartRide"), 1);
    eng().Destroy(cart);
    driver->Step(1);
    EXPECT_FALSE(W().isRidingCart) << "a cart that goes away ends the ride";
}

} // namespace
} // namespace tz

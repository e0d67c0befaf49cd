/*
 * Checks the fly-in shared by the rescue creatures and then the shark's ride: flops by tap,
 * re-arming by touch, explosion, sounds and feats. A test halts the run, spawns the creature or
 * has it picked up, and then acts through touches or by calling the collision handlers directly.
 * `creature` and `halted` carry the spawned object and the character's resting place between the
 * helpers. Tests that judge single touches first hang the shark in the air, so that the hill
 * cannot interfere, while the last one leaves the whole ride to physics.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RescueFixture.h"
#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/base/Time.h"
#include "engine/physics/Collision2D.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "hill_objects/rescue/RescueFly.h"
#include "hill_objects/rescue/RescueShark.h"
#include "hill_objects/rescue/RescueSharkPart.h"
#include "hill_objects/rescue/RescueSharkPartSFX.h"

namespace tz {
namespace {

class RescueSharkTest : public RescueFixture {
protected:
    // Looks the component up anew on each call and dereferences it unchecked, so it may be used
    // only while the creature exists.
    RescueShark& Shark() { return *creature->GetComponent<RescueShark>(); }

    // The first part of the shark with its own body (the tail), and a touch of it by `other`.
    RescueSharkPart& Tail()
    {
        for (RescueSharkPart* part : creature->GetComponentsInChildren<RescueSharkPart>()) {
            if (part->GetComponent<engine::Rigidbody2D>() != nullptr) {
                return *part;
            }
        }
        // `ADD_FAILURE` records the failure without leaving the function, so a part still has to
        // be returned as the reference.
        ADD_FAILURE() << "no tail";
        return *creature->GetComponentInChildren<RescueSharkPart>();
    }

    // Builds a touch that carries only the other object. The handlers are called with it directly,
    // so no contact in the physics world is needed.
    static engine::Collision2D TouchBy(engine::GameObject* other)
    {
        engine::Collision2D touch;
        touch.gameObject = other;
        return touch;
    }

    // A tap of the finger: down on one frame, up on the next.
    void Tap()
    {
        Touch(engine::InputEventType::TouchDown, {640, 360});
        driver->Step(1);
        Touch(engine::InputEventType::TouchUp, {640, 360});
        driver->Step(1);
    }

    // Holds the shark still high up, out of reach of the hill, so no real touch happens.
    void HangInTheAir()
    {
        for (const auto& body : Shark().rbList) {
            // Kinematic bodies ignore gravity and contact forces but keep their velocity, so the
            // speed has to be zeroed as well or the shark would drift on.
            body->SetBodyType(engine::RigidbodyType2D::Kinematic);
            body->SetVelocity({});
        }
        engine::Vec3 at = creature->transform()->position();
        creature->transform()->SetPosition({at.x, at.y + 30.0f, at.z});
        driver->Step(1);
    }

    // Counts the flops heard so far by adding up the four tap sounds. They are used in turn, so
    // five flops play 1, 2, 3, 4, 1 and still sum to 5.
    int Taps() const
    {
        int count = 0;
        for (int i = 1; i <= 4; ++i) {
            count += Played("shark-tap-" + std::to_string(i));
        }
        return count;
    }
};

// Where each creature appears and where it lands: from above the character, the fly from behind.
struct SpawnCase {
    const char* type;
    float offsetX;
    bool turns;
};

class RescueSpawnTest : public RescueFixture, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(RescueSpawnTest, FliesInLinearlyFromItsOffsetAndPicksUpAfterThreeQuarters)
{
    const SpawnCase c = GetParam();
    HaltedRun();
    Spawn(c.type);
    // Equal stretches of time cover equal ground: both moves and the turn are linear.
    const engine::Vec3 p0 = creature->transform()->position();
    const double spawned = engine::Time::time();
    // The fly-in takes 45 frames, so one frame covers 8/45 = 0.18 of the shark's offset, inside
    // the allowed 8/40 = 0.2.
    EXPECT_NEAR(p0.x, halted.x + c.offsetX, std::fabs(c.offsetX) / 40.0f) << "one frame of the move at most";
    EXPECT_NEAR(p0.y, halted.y + RescueCreature::spawnHeight, 0.4f);
    driver->Step(11);
    const engine::Vec3 p1 = creature->transform()->position();
    const float turn1 = creature->transform()->eulerAngles().z;
    driver->Step(11);
    const engine::Vec3 p2 = creature->transform()->position();
    EXPECT_NEAR(p1.x - p0.x, p2.x - p1.x, 1e-3f);
    EXPECT_NEAR(p1.y - p0.y, p2.y - p1.y, 1e-3f);
    // Eleven of 45 frames move the shark by -8 * 11/45, about -1.96, and the fly by +3.91, each
    // towards the character.
    EXPECT_NEAR(p2.x - p1.x, -c.offsetX * 11.0f / 45.0f, 1e-3f) << "the whole offset in 0.75 s";
    EXPECT_NEAR(p2.y - p1.y, -(RescueCreature::spawnHeight - RescueCreature::pickupHeight) * 11.0f / 45.0f,
                1e-3f);
    // The share of the path already flown. A shark 6 units away has done (8 - 6) / 8 = 0.25 and
    // should be turned by 90 degrees. Dividing by the signed offset keeps the share positive for
    // the fly too.
    const float progress = (halted.x + c.offsetX - p1.x) / c.offsetX;
    if (c.turns) {
        EXPECT_NEAR(turn1, 360.0f * progress, 1.0f) << "the turn keeps pace";
    } else {
        // Shifting by half a turn keeps angles on both sides of zero together: 359.9 becomes 179.9
        // instead of looking like a full turn away.
        EXPECT_NEAR(std::fmod(turn1 + 180.0f, 360.0f), 180.0f, 0.5f) << "no turn";
    }
    EXPECT_FALSE(Life()->isRiding);
    EXPECT_FALSE(W().isAttached);

    ASSERT_TRUE(driver->RunUntil([this] { return Life()->isRiding; }, 0.5, "pick-up"));
    EXPECT_NEAR(engine::Time::time() - spawned, RescueCreature::flyInTime, 2.5 / 60.0);
    // The fly ends its approach higher than the shark by its own lift, while the horizontal target
    // is the same for both.
    const float seated = std::string(c.type) == "RescueFly" ? RescueFly::seatedLift : 0.0f;
    EXPECT_NEAR(creature->transform()->position().y, halted.y + 1.75f + seated, 0.05f);
    EXPECT_NEAR(creature->transform()->position().x, halted.x, 0.05f);
    EXPECT_TRUE(W().isAttached);
    EXPECT_EQ(W().AttachedObject.Get(), creature.Get());
    EXPECT_TRUE(W().isRidingAnimal);
    EXPECT_EQ(LiveCount("Explosion"), RescueCreature::burstCount) << "the pick-up burst";
}

INSTANTIATE_TEST_SUITE_P(Creatures, RescueSpawnTest,
                         ::testing::Values(SpawnCase{"RescueShark", 8.0f, true},
                                           SpawnCase{"RescueFly", -16.0f, false}),
                         [](const auto& param) { return std::string(param.param.type); });

TEST_F(RescueSharkTest, TheFlyInHidesTheLegsAndFreezesTurningUntilThePickUp)
{
    HaltedRun();
    Spawn("RescueShark");
    EXPECT_EQ(Played("shark-fly-in"), 1);
    ASSERT_FALSE(Shark().rbList.empty());
    for (const auto& body : Shark().rbList) {
        EXPECT_TRUE(body->freezeRotation());
    }
    EXPECT_FALSE(Shark().frontLeg->activeSelf());
    EXPECT_FALSE(Shark().backLeg->activeSelf());
    // The distance is changed in mid-flight, so that a start taken at the spawn would not match
    // the one expected at the pick-up.
    SetRunDistance(250);
    ASSERT_TRUE(driver->RunUntil([this] { return Shark().isRiding; }, 1.0, "pick-up"));
    EXPECT_EQ(Shark().startDistance, GameManager::instance->distanceTraveled()) << "counted from the pick-up";
    EXPECT_EQ(Played("explosion-other"), 1);
    EXPECT_TRUE(Shark().preventRot);
    for (const auto& body : Shark().rbList) {
        EXPECT_FALSE(body->freezeRotation());
    }
    EXPECT_TRUE(Shark().frontLeg->activeSelf());
    EXPECT_TRUE(Shark().backLeg->activeSelf());
    EXPECT_EQ(W().transform()->parent(), creature->transform()) << "the character rides on the shark";
}

TEST_F(RescueSharkTest, TheFirstTapFlopsLaterTapsNeedAForeignTouchAndTheFlopTime)
{
    HaltedRun();
    PickedUp("RescueShark");
    RescueShark& shark = Shark();
    const float before = creature->GetComponent<engine::Rigidbody2D>()->velocity().y;
    // The first flop needs no touch beforehand. It clears `canFlop`, which is why the second tap,
    // two frames later, changes nothing.
    Tap();
    EXPECT_EQ(shark.flops, 1);
    EXPECT_FALSE(shark.canFlop);
    EXPECT_EQ(Played("shark-tap-1"), 1);
    EXPECT_GT(creature->GetComponent<engine::Rigidbody2D>()->velocity().y, before + 10.0f) << "it jumps";
    Tap();
    EXPECT_EQ(shark.flops, 1) << "in the air, no flop";

    // Held up in the air from here on, only the touches the test makes count.
    HangInTheAir();
    // The two objects differ only in their names, so the name is what separates foreign ground
    // from the shark's own parts.
    engine::GameObject* ground = eng().CreateObject("Chunk");
    engine::GameObject* ownPart = eng().CreateObject("Shark");
    driver->RunFor(0.5);
    Tail().OnCollisionEnter2D(TouchBy(ground));
    EXPECT_FALSE(shark.canFlop) << "a touch before the flop time";
    // The first touch came a little over half a second after the flop and was refused. By now more
    // than 1.1 s have passed, so the time no longer blocks and only the kind of object decides.
    driver->RunFor(0.6);
    Tail().OnCollisionStay2D(TouchBy(ownPart));
    EXPECT_FALSE(shark.canFlop) << "its own parts never re-arm it";
    Tail().OnCollisionStay2D(TouchBy(ground));
    EXPECT_TRUE(shark.canFlop);
    Tap();
    EXPECT_EQ(shark.flops, 2);
    EXPECT_EQ(Played("shark-tap-2"), 1);
}

TEST_F(RescueSharkTest, TheFifthFlopExplodesTheSharkAndLaunchesTheCharacter)
{
    HaltedRun();
    PickedUp("RescueShark");
    for (int flop = 1; flop <= 4; ++flop) {
        // Re-armed by hand, so that the test need not wait for a landing and the flop time before
        // each tap.
        Shark().canFlop = true;
        Tap();
        EXPECT_EQ(Played("shark-explode"), 0) << flop;
    }
    EXPECT_EQ(Shark().tapSFX, 1) << "after 4 comes 1";
    Shark().canFlop = true;
    // Bursts from the pick-up may still be alive, so only the increase is compared with the
    // explosion's own count.
    const int explosionsBefore = LiveCount("Explosion");
    // Only the press is sent here, not a whole `Tap`, because the second frame of a tap would let
    // the launched character move on before its speed is read.
    Touch(engine::InputEventType::TouchDown, {640, 360});
    driver->Step(1);
    EXPECT_EQ(Taps(), 5);
    EXPECT_EQ(Played("shark-explode"), 1);
    EXPECT_EQ(Played("explosion-tiny"), 1);
    EXPECT_FALSE(W().isAttached);
    EXPECT_TRUE(W().isLaunched);
    // The launch, before the debris it flies through can touch it.
    const engine::Vec2 v = W().GetBody()->velocity();
    EXPECT_GT(v.x, 5.0f) << "launched (5, 10)";
    EXPECT_GT(v.y, 10.0f);
    EXPECT_FLOAT_EQ(W().GetBody()->angularVelocity(), -180.0f) << "spinning backward";
    EXPECT_EQ(LiveCount("Explosion") - explosionsBefore, RescueCreature::explosionCount);
    const std::vector<std::string> debris = PiecesUnderPhysics("Debris");
    EXPECT_EQ(debris.size(), 12u);
    for (const std::string& sprite : debris) {
        EXPECT_TRUE(sprite == "SharkPart1" || sprite == "SharkPart2" || sprite.rfind("Trash_", 0) == 0)
            << sprite;
    }
    Touch(engine::InputEventType::TouchUp, {640, 360});
    driver->Step(1);
    EXPECT_EQ(driver->Find("RescueShark"), nullptr);
    // With the shark gone a further tap finds nothing to flop, so the sound count stays at five.
    Tap();
    EXPECT_EQ(Taps(), 5) << "no sixth flop";
}

TEST_F(RescueSharkTest, EveryDetachPathExplodesOnceAndTheNestedCallReturns)
{
    HaltedRun();
    PickedUp("RescueShark");
    // The detach comes from outside the shark, yet must set off its explosion. The `exploded` flag
    // then has to turn away both a direct `Explode` and a second detach, so one sound and one set
    // of 12 pieces remain.
    W().DetachWobzel();
    EXPECT_EQ(Played("shark-explode"), 1) << "an outside detach mid-ride";
    EXPECT_TRUE(Shark().exploded);
    Shark().Explode();
    W().DetachWobzel();
    EXPECT_EQ(Played("shark-explode"), 1);
    EXPECT_EQ(PiecesUnderPhysics("Debris").size(), 12u);
    EXPECT_TRUE(Gone("RescueShark"));
}

TEST_F(RescueSharkTest, TheDistanceFeatCountsFromThePickUp)
{
    HaltedRun(2.0f, World::WholeRun);
    SetRunDistance(900);
    PickedUp("RescueShark");
    const int start = Shark().startDistance;
    EXPECT_GE(start, 900);
    // One short of the goal, measured from the start of the ride, must not earn the feat; the
    // exact goal must.
    SetRunDistance(start + RescueShark::goalDistance - 1);
    driver->Step(2);
    EXPECT_FALSE(SaveManager::achievement_shark_flop_dist.Value());
    SetRunDistance(start + RescueShark::goalDistance);
    driver->Step(2);
    EXPECT_TRUE(SaveManager::achievement_shark_flop_dist.Value());
}

TEST_F(RescueSharkTest, TheRideSwitchesBetweenItsIdleAndRideClips)
{
    HaltedRun();
    PickedUp("RescueShark");
    // Reads the clip's name afresh on each call, as the character changes clips while the test
    // runs.
    auto clip = [this] { return W().anim->CurrentClip()->name; };
    EXPECT_EQ(clip(), "Wobzel_RescueShark_Idle");
    Shark().canFlop = true;
    Tap();
    EXPECT_EQ(clip(), "Wobzel_RescueShark_TransitionRide") << "moving";
    // Stops the shark dead so that the ride counts as still. After 0.4 s the idle transition must
    // not have begun, after 0.6 s it must have, which puts the delay between the two.
    creature->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    creature->GetComponent<engine::Rigidbody2D>()->SetVelocity({});
    driver->RunFor(0.4);
    EXPECT_NE(clip(), "Wobzel_RescueShark_TransitionIdle") << "still for less than the ride delay";
    driver->RunFor(0.2);
    EXPECT_EQ(clip(), "Wobzel_RescueShark_TransitionIdle");
}

TEST_F(RescueSharkTest, BounceSoundsAreHalfASecondApartAndCarsMarkTheFeats)
{
    HaltedRun();
    PickedUp("RescueShark");
    HangInTheAir();
    RescueSharkPartSFX& sounds = *Tail().GetComponent<RescueSharkPartSFX>();
    // Clears any wait left from a hit during the pick-up, so the first touch below is sure to be
    // heard.
    sounds.hitSFXDelay = 0.0f;
    const int before = Played("shark-bounce-1") + Played("shark-bounce-2");
    engine::GameObject* car = eng().CreateObject("Car");
    engine::GameObject* cart = eng().CreateObject("ShoppingCart");
    sounds.OnCollisionEnter2D(TouchBy(car));
    sounds.OnCollisionEnter2D(TouchBy(car));
    driver->RunFor(0.4);
    sounds.OnCollisionEnter2D(TouchBy(car));
    EXPECT_EQ(Played("shark-bounce-1") + Played("shark-bounce-2") - before, 1);
    driver->RunFor(0.15);
    // Hits come at 0, 0, 0.4 and 0.55 s, and only the first and the last sound. The silent one at
    // 0.4 must not restart the wait, or this one, 0.15 s later, would be silent too.
    sounds.OnCollisionEnter2D(TouchBy(car));
    EXPECT_EQ(Played("shark-bounce-1") + Played("shark-bounce-2") - before, 2);

    // The car has already touched the sound component several times. The flag is still clear
    // because the feat is marked by the part's own handler, called next.
    EXPECT_FALSE(W().sharkRideCar);
    Tail().OnCollisionEnter2D(TouchBy(car));
    EXPECT_TRUE(W().sharkRideCar);
    EXPECT_FALSE(W().sharkRideCart);
    Tail().OnCollisionEnter2D(TouchBy(cart));
    EXPECT_TRUE(W().sharkRideCart);
}

// From the spawn to the explosion with the character's own taps: the shark lands, re-arms on the
// hill and flops five times.
TEST_F(RescueSharkTest, ScenarioARescueSharkRideFromSpawnToExplosion)
{
    HaltedRun();
    Spawn("RescueShark");
    driver->RunFor(0.4);
    Shot("shark_fly_in");
    ASSERT_TRUE(driver->RunUntil([this] { return Life() != nullptr && Life()->isRiding; }, 1.0, "pick-up"));
    const float startX = creature->transform()->position().x;
    int frames = 0;
    // Runs until the shark is gone, with a limit of 1200 counted frames so that a shark that never
    // re-arms fails the test instead of hanging it.
    while (driver->Find("RescueShark") != nullptr && frames < 60 * 20) {
        // Taps only when a touch of the hill has re-armed the shark. In the other frames the ride
        // simply runs on, so the landings set the pace.
        if (Shark().canFlop && !Shark().exploded) {
            Tap();
            frames += 2;
            // True just once, after the second flop. The ten extra frames let the shark rise
            // before the picture is taken.
            if (Taps() == 2) {
                driver->Step(10);
                Shot("shark_flop");
            }
        } else {
            driver->Step(1);
            ++frames;
        }
    }
    Shot("shark_end");
    EXPECT_EQ(driver->Find("RescueShark"), nullptr) << "five flops within 20 s";
    EXPECT_EQ(Taps(), EconomyLoader::RescueSharkFlops);
    EXPECT_EQ(Played("shark-explode"), 1);
    EXPECT_FALSE(W().isAttached);
    EXPECT_GT(W().transform()->position().x, startX + 10.0f) << "the flops carried the character on";
    EXPECT_EQ(LogCount("Cannot find sound: "), 0) << "every sound of the ride has its clip";
}

} // namespace
} // namespace tz

/*
 * Exercises what falls and flies over the hill: asteroids, trash cans, drifting rocks and a plane.
 * Two tests call plain functions with tables of numbers; the others load a run, place an object
 * near the character, then either step the driver or call the object's own entry point, such as
 * Burst, Fling or Hit, directly. A direct call takes contact timing out of the test, so results
 * can be read at once. The character W() is the shared state: its cream charges and its ride
 * decide how rocks, blasts and the plane behave.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HillObjectsFixture.h"
#include "core/SaveManager.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/Renderer.h"
#include "gameplay/GameManager.h"
#include "hill_objects/hazards/Airplane.h"
#include "hill_objects/hazards/Asteroid.h"
#include "hill_objects/hazards/MeteoriteSky.h"
#include "hill_objects/rescue/Fly.h"

namespace tz {
namespace {

class SkyObjectTest : public HillObjectsFixture {
protected:
    // An asteroid high above the character, held still.
    Asteroid& AsteroidAt(const char* name, engine::Vec3 at)
    {
        // The template must carry an Asteroid, since the component pointer is dereferenced without
        // a check.
        engine::GameObject* object = Place(name, at);
        return *object->GetComponent<Asteroid>();
    }

    // A rock of the sky where the camera cannot see it.
    MeteoriteSky& Rock(engine::Vec3 at) { return *Place("MeteoriteSky", at)->GetComponent<MeteoriteSky>(); }
};

// The push has length 40 * (1 - distance / 10) and points away from the blast. For {3, 4} the
// distance is 5, so the length is 20, shared out as {12, 16}.
TEST_F(SkyObjectTest, TheBlastPushesHardestUpCloseAndFadesToTheRim)
{
    struct Case {
        engine::Vec2 delta;
        engine::Vec2 push;
    };
    // Closer than 0.75 the full 40 applies: 0.5 gives 40 and not 38. At exactly 0.75 the slope
    // already holds, 40 * 0.925 = 37. A zero delta has no direction and has to give a zero push
    // instead of dividing by zero.
    for (Case c : {Case{{0.5f, 0.0f}, {40.0f, 0.0f}}, Case{{0.0f, -0.7f}, {0.0f, -40.0f}},
                   Case{{9.9f, 0.0f}, {0.4f, 0.0f}}, Case{{3.0f, 4.0f}, {12.0f, 16.0f}},
                   Case{{0.75f, 0.0f}, {37.0f, 0.0f}}, Case{{0.0f, 0.0f}, {0.0f, 0.0f}}}) {
        engine::Vec2 push = Asteroid::Push(c.delta);
        EXPECT_NEAR(push.x, c.push.x, 1e-3f) << c.delta.x << "," << c.delta.y;
        EXPECT_NEAR(push.y, c.push.y, 1e-3f) << c.delta.x << "," << c.delta.y;
    }
}

TEST_F(SkyObjectTest, WhatSetsAnAsteroidOff)
{
    struct Case {
        const char* name;
        bool riding, burst;
    };
    // The fly appears twice because riding decides for it: it sets the asteroid off with a rider
    // and is ignored without one. A tire does not set it off even while ridden.
    for (Case c :
         {Case{"Chunk", false, true}, Case{"Wobzel", false, true}, Case{"MonsterTruck3", false, true},
          Case{"RescueFly", false, false}, Case{"RescueFly", true, true}, Case{"wobzel-slug", true, true},
          Case{"RescueHamster", true, true}, Case{"Tire", true, false}}) {
        EXPECT_EQ(Asteroid::SetsOff(c.name, c.riding), c.burst) << c.name << " riding " << c.riding;
    }
}

TEST_F(SkyObjectTest, AnAsteroidFallsDownAndLeftSmokingUntilItLands)
{
    LoadRun();
    const engine::Vec3 w = W().transform()->position();
    // The fall is diagonal, as far left as down. From 25 to the right and 20 up, it comes down
    // about 5 to the right of the character, so the ground height is sampled there.
    const float ground = ProceduralTerrain::instance->GetGroundHeightAbsolute(w.x + 5.0f);
    const engine::Vec3 start{w.x + 25.0f, ground + 20.0f, w.z};
    Asteroid& asteroid = AsteroidAt("Asteroid", start);
    asteroid.transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
    driver->Step(30);
    const engine::Vec3 moved = asteroid.transform()->position() - start;
    // Speed on each axis is 20 + 5 * 0.2 = 21 units per second, and 30 steps are half a second, so
    // the asteroid should have moved 10.5 left and 10.5 down. That is short of the 20 to the
    // ground, so it is still in the air here.
    const float expected = (20.0f + 5.0f * 0.2f) * 0.5f;
    EXPECT_NEAR(moved.x, -expected, 0.5f);
    EXPECT_NEAR(moved.y, -expected, 0.5f);
    EXPECT_NE(driver->Find("Smoke"), nullptr) << "a trail of puffs";
    ASSERT_TRUE(driver->RunUntil([&] { return asteroid.isTriggered; }, 5.0, "lands on the hill"));
    // The collider goes off on landing while the object itself stays until its clip has ended,
    // hence the separate wait for its removal below.
    EXPECT_FALSE(asteroid.GetComponent<engine::Collider2D>()->enabled());
    EXPECT_EQ(Played("explosion-other"), 1);
    ASSERT_TRUE(
        driver->RunUntil([&] { return driver->Find("Asteroid") == nullptr; }, 3.0, "gone with its clip"));
}

TEST_F(SkyObjectTest, AFreeCharacterIsThrownAndTheFlyPunchedAtLeastTwenty)
{
    LoadRun();
    engine::Rigidbody2D* rider = W().GetBody();
    rider->SetGravityScale(0.0f);
    const engine::Vec3 w = rider->transform()->position();
    driver->Step(1);
    // Leftover motion is cleared so that the impulse measured below comes from the blast alone.
    rider->SetVelocity({});
    Asteroid& asteroid = AsteroidAt("Asteroid", w + engine::Vec3{-2, 0, 0});
    // At 9.5 units the plain push would be 40 * 0.05 = 2, far below the minimum of twenty for the
    // fly.
    engine::Rigidbody2D* flyBody = FreeBall("Flier", w + engine::Vec3{-2, 9.5f, 0});
    Fly* fly = flyBody->gameObject()->AddComponent<Fly>();
    engine::Rigidbody2D* near = FreeBall("Crate", w + engine::Vec3{-2.5f, 0, 0});
    asteroid.lastHitWasWobzel = true;
    asteroid.Burst();
    // The rider is 2 units away, so the push is 40 * 0.8 = 32, written as 4 * 8. Times 1.25 at
    // scale 1 that makes an impulse of 40.
    EXPECT_NEAR(TakenImpulse(*rider).x, 4.0f * 8.0f * 1.25f, 1.0f) << "push x 1.25 x scale";
    EXPECT_NEAR(TakenImpulse(*near).x, -40.0f, 0.5f) << "closer than 0.75: the full 40";
    EXPECT_EQ(fly->punches, 1) << "a weak blast still punches the fly";
    EXPECT_GT(flyBody->velocity().y, 0.0f);
    // A second burst must leave the fly's count alone, since a triggered asteroid does nothing
    // more.
    asteroid.Burst();
    EXPECT_EQ(fly->punches, 1) << "an asteroid bursts once";
}

TEST_F(SkyObjectTest, ARiddenVehicleIsPushedButNotItsRider)
{
    LoadRunOnBike();
    driver->RunFor(0.5);
    ASSERT_TRUE(W().isAttached);
    engine::Rigidbody2D& bike = BikeBody();
    // The rider's speed is compared with this value and not with zero, because rider and bike are
    // already moving after half a second of the run.
    const engine::Vec2 riderBefore = W().GetBody()->velocity();
    bike.SetVelocity({});
    Asteroid& asteroid = AsteroidAt("Asteroid", bike.transform()->position() + engine::Vec3{-3, 0, 0});
    // No step follows the burst, so the velocities below show the blast itself, before the joint
    // between bike and rider can pass any of it on.
    asteroid.Burst();
    EXPECT_GT(bike.velocity().x, 1.0f) << "the bike is thrown";
    EXPECT_TRUE(W().isAttached);
    EXPECT_NEAR(W().GetBody()->velocity().x, riderBefore.x, 1e-3f) << "the rider rides on";
}

TEST_F(SkyObjectTest, ABurstingTrashCanScattersTrashAndCountsOnHillTwo)
{
    LoadRun();
    // Worlds count from 0, so 1 is the second hill.
    SaveManager::currentWorld = 1;
    // This is a lifetime counter that may already hold a value, so the test compares against the
    // reading taken here.
    const int before = SaveManager::lifetimeW2_FlamingCanHit.Value();
    Asteroid& can = AsteroidAt("AsteroidTrash", W().transform()->position() + engine::Vec3{30, 30, 0});
    driver->Step(1);
    EXPECT_NEAR(can.transform()->localEulerAngles().z, 315.0f, 0.01f) << "the can falls turned";
    can.lastHitWasWobzel = true;
    can.Burst();
    driver->Step(1);
    std::vector<std::string> debris = PiecesUnderPhysics("Debris");
    EXPECT_GE(debris.size(), 5u);
    EXPECT_LE(debris.size(), 10u);
    for (const std::string& sprite : debris) {
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(sprite.rfind("Trash_", 0), 0u) << sprite;
    }
    EXPECT_EQ(SaveManager::lifetimeW2_FlamingCanHit.Value(), before + 1);
    // The same kind of hit on the first hill must not count. Setting the world back to 0 also
    // leaves the shared value as the other tests expect it.
    SaveManager::currentWorld = 0;
    Asteroid& rock = AsteroidAt("Asteroid", W().transform()->position() + engine::Vec3{-30, 30, 0});
    rock.lastHitWasWobzel = true;
    rock.Burst();
    EXPECT_EQ(SaveManager::lifetimeW2_FlamingCanHit.Value(), before + 1) << "hill 1 leaves the counter";
}

TEST_F(SkyObjectTest, TwoBumpsOfOneRockUseOneCharge)
{
    LoadRun();
    W().asteroidCreamIsActive = true;
    W().asteroidCreamUsesLeft = 5;
    MeteoriteSky& rock = Rock(W().transform()->position() + engine::Vec3{0, 50, 0});
    driver->Step(1);
    EXPECT_NE(rock.selfRB->bodyType(), engine::RigidbodyType2D::Kinematic) << "loose-able with the cream on";
    // The first fling marks the rock as bumped and takes a charge, 5 to 4. The second finds it
    // bumped already and takes none.
    rock.Fling(*W().GetBody());
    rock.Fling(*W().GetBody());
    EXPECT_EQ(W().asteroidCreamUsesLeft, 4);
    EXPECT_TRUE(rock.HasBeenBumped());
    // Which sound of the list is played is not fixed, so the plays are summed over the whole list.
    int bumps = 0;
    for (const char* sound : MeteoriteSky::hitSoundList) {
        bumps += Played(sound);
    }
    EXPECT_EQ(bumps, 1) << "bump sounds are 0.5 s apart";
    EXPECT_FLOAT_EQ(rock.selfRB->drag(), rock.movingLinearDrag);
    // Just past the 0.5 s gap between bump sounds, so the third fling may sound again. The count
    // starts from zero again because Played still includes the first bump, which makes the total
    // 2.
    driver->RunFor(0.6);
    rock.Fling(*W().GetBody());
    bumps = 0;
    for (const char* sound : MeteoriteSky::hitSoundList) {
        bumps += Played(sound);
    }
    EXPECT_EQ(bumps, 2);
    EXPECT_EQ(W().asteroidCreamUsesLeft, 4);
}

TEST_F(SkyObjectTest, UnbumpedRocksFreezeAgainWhenTheCreamEnds)
{
    LoadRun();
    W().asteroidCreamIsActive = true;
    // With a single charge, the one fling below also ends the cream.
    W().asteroidCreamUsesLeft = 1;
    MeteoriteSky& loose = Rock(W().transform()->position() + engine::Vec3{0, 50, 0});
    MeteoriteSky& resting = Rock(W().transform()->position() + engine::Vec3{5, 50, 0});
    driver->Step(1);
    loose.Fling(*W().GetBody());
    EXPECT_FALSE(W().asteroidCreamIsActive) << "the last charge is used";
    // A known sideways speed tells a drifting rock from a held one. The later bound of 0.5 leaves
    // room for drag.
    loose.selfRB->SetVelocity({3.0f, 0.0f});
    driver->Step(2);
    EXPECT_EQ(resting.selfRB->bodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_EQ(resting.selfRB->constraints(), static_cast<uint32_t>(engine::FreezeAll));
    EXPECT_NE(loose.selfRB->bodyType(), engine::RigidbodyType2D::Kinematic) << "a bumped rock drifts on";
    EXPECT_GT(loose.selfRB->velocity().x, 0.5f);
    // The band re-arms the loose rock.
    loose.ResetSpeed();
    loose.ResetCollider();
    EXPECT_FALSE(loose.isBumped);
    // The new spin may go either way, so its size is checked and not its sign.
    EXPECT_GE(std::abs(loose.rotateSpeed), MeteoriteSky::minRot);
    EXPECT_LE(std::abs(loose.rotateSpeed), MeteoriteSky::maxRot);
    // With the bump mark cleared and the cream over, the rock is treated like the resting one and
    // freezes again.
    driver->Step(2);
    EXPECT_EQ(loose.selfRB->bodyType(), engine::RigidbodyType2D::Kinematic);
}

TEST_F(SkyObjectTest, ARockHoldsStillAndCapsItsSpinEvenWhilePaused)
{
    LoadRun();
    W().asteroidCreamIsActive = true;
    MeteoriteSky& rock = Rock(W().transform()->position() + engine::Vec3{0, 50, 0});
    driver->Step(1);
    rock.selfRB->SetVelocity({5.0f, 5.0f});
    rock.selfRB->SetAngularVelocity(400.0f);
    GameManager::instance->PauseWorld();
    // The body is made dynamic and given its speeds again after the pause, so only the rock's own
    // update can bring them down while the world stands still.
    rock.selfRB->SetBodyType(engine::RigidbodyType2D::Dynamic);
    rock.selfRB->SetVelocity({5.0f, 5.0f});
    rock.selfRB->SetAngularVelocity(400.0f);
    driver->Step(1);
    EXPECT_NEAR(rock.selfRB->velocity().Length(), 0.0f, 1e-4f);
    // Drift is stopped altogether, but spin is only limited: 400 has to come down to the cap, not
    // to zero.
    EXPECT_LE(rock.selfRB->angularVelocity(), MeteoriteSky::maxRotCap + 1e-3f);
    GameManager::instance->ResumeWorld();
}

TEST_F(SkyObjectTest, ASmashedRockExplodesAndHides)
{
    LoadRun();
    MeteoriteSky& rock = Rock(W().transform()->position() + engine::Vec3{0, 50, 0});
    driver->Step(1);
    rock.Smash();
    EXPECT_EQ(Played("explosion-other"), 1);
    // Only the renderer is switched off. The object still exists, so the reference stays usable
    // here.
    EXPECT_FALSE(rock.selfRend->enabled());
    EXPECT_NE(driver->Find("Explosion"), nullptr);
}

TEST_F(SkyObjectTest, APlaneExplodesOnceAndPunchesTheFlyOnEveryHit)
{
    LoadRun();
    engine::GameObject* ride = eng().CreateObject("RescueFly");
    Fly* fly = ride->AddComponent<Fly>();
    // The ride is set up by hand, without mounting, because the plane needs just the attached
    // object to find the fly.
    W().isAttached = true;
    W().AttachedObject = ride;
    engine::GameObject* plane = Place("Airplane", W().transform()->position() + engine::Vec3{10, 0, 0});
    driver->Step(1);
    EXPECT_EQ(Played("airplane"), 1);
    auto* airplane = plane->GetComponent<Airplane>();
    // The three hits cover the ride, the character and a bystander. The explosion happens on the
    // first alone, while the fly is punched for the first two and not for the tire.
    airplane->Hit("RescueFly");
    airplane->Hit("Wobzel");
    airplane->Hit("Tire");
    EXPECT_TRUE(airplane->isTriggered);
    EXPECT_EQ(Played("explosion-other"), 1);
    EXPECT_EQ(fly->punches, 2);
    const float x = plane->transform()->position().x;
    // Six steps are 0.1 s, which at 50 units per second is 5 units to the left, unchanged by the
    // explosion.
    driver->Step(6);
    EXPECT_NEAR(plane->transform()->position().x, x - 50.0f * 0.1f, 0.01f) << "it flies on";
    W().isAttached = false;
}

} // namespace
} // namespace tz

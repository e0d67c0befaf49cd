// The rescue hamster ball: its life from the spawn to the explosion, the hold with its stuck boost,
// the limits, the air time, the pellets and the ball under the run's physics.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RescueRideFixture.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "hill_objects/rescue/RescueHamsterShell.h"
#include "presentation/SpriteRendAnim.h"

namespace tz {
namespace {

// Drives the rescue hamster ball through spawn, pick-up, holding, release and explosion, and reads
// the result from its fields, the sound log and the live objects. Most tests call `Ridden()`
// first, which returns once the ride has begun, so economy values have to be set before it. From
// then on `Propel()` stands for a held finger, `Stop()` for its release, and `driver->Step` lets
// the frame run. The last fixture swaps the hill for a chain ground of its own, so that real
// contacts and slope decide the motion.
class RescueHamsterTest : public RescueRideFixture {
protected:
    RescueHamster& Ridden() { return Rescue<RescueHamster>("RescueHamster"); }

    // Holds the finger (the character calls `Propel` every held frame) for `seconds` of frames; a
    // ball kept in place leaves its pellets near the character, out of the hill's clean-up.
    void Hold(RescueHamster& hamster, double seconds, bool keepInPlace = false)
    {
        // Rounds instead of truncating, so that a product such as 0.2 * 60 landing just under 12
        // does not lose a frame.
        const int frames = static_cast<int>(std::lround(seconds * 60.0));
        for (int i = 0; i < frames; ++i) {
            hamster.Propel();
            if (keepInPlace) {
                // Cleared after `Propel` and before the step, so speed gathered in earlier frames
                // never adds up and the ball hardly leaves its place.
                hamster.body->SetVelocity({});
            }
            driver->Step(1);
        }
    }

    int Pellets() const { return LiveCount("HamsterPellet"); }
};

TEST_F(RescueHamsterTest, ThePickUpLetsTheBallRollWithTheCharacterInside)
{
    RescueHamster& hamster = Ridden();
    EXPECT_EQ(RescueHamster::instance.Get(), &hamster);
    EXPECT_EQ(W().AttachedObject.Get(), hamster.gameObject());
    EXPECT_EQ(hamster.body->bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(hamster.torqueHamster, -1000.0f);
    EXPECT_FLOAT_EQ(hamster.maxTimer, 44.0f);
    EXPECT_FLOAT_EQ(hamster.cf->torque, -1000.0f);
    EXPECT_FALSE(hamster.cf->enabled()) << "it coasts until the first hold";
    EXPECT_FALSE(hamster.hamsterCore->activeSelf()) << "the force sits on the ball itself";
    EXPECT_EQ(hamster.spriteAnim->curAnim, hamster.spriteAnim->GetAnimIndex("run"));
    // The ball's arrival is announced with the same sound name as the shark's, so this count does
    // not tell the two creatures apart.
    EXPECT_EQ(Played("shark-fly-in"), 1);
    EXPECT_EQ(Voices("hamster-vo-"), 1);
}

TEST_F(RescueHamsterTest, TheTorqueComesFromTheEconomyAlwaysRollingRight)
{
    // Set ahead of the spawn so that the ball picks the values up. The economy holds a positive
    // 600 and the ball turns it into -600, since a negative torque turns clockwise, which rolls to
    // the right. With 40 s of idle time the limit is 40 + 13 + 1 = 54.
    EconomyLoader::RescueHamsterTorque = 600.0f;
    EconomyLoader::RescueHamsterIdleTime = 40.0f;
    RescueHamster& hamster = Ridden();
    EXPECT_FLOAT_EQ(hamster.torqueHamster, -600.0f);
    EXPECT_FLOAT_EQ(hamster.maxTimer, 54.0f) << "idle + boost + 1";
}

TEST_F(RescueHamsterTest, AStuckBallGainsPushOnEveryHeldFrameUntilItRollsAgain)
{
    RescueHamster& hamster = Ridden();
    engine::ConstantForce2D& cf = *hamster.cf;
    const float dt = 1.0f / 60.0f;
    for (int frame = 1; frame <= 3; ++frame) {
        // The speed is set anew before each `Propel` and no frame is stepped in between, so
        // physics cannot alter what the ball reads. At 1.5 it counts as stuck, and after three
        // calls the push is 3/60 = 0.05 on both axes.
        hamster.body->SetVelocity({1.5f, 0.0f});
        hamster.Propel();
        EXPECT_NEAR(cf.force.x, frame * dt, 1e-5f);
        EXPECT_NEAR(cf.force.y, frame * dt, 1e-5f);
        // The tolerance is wider here because a float near 1000 resolves only about 0.00006, too
        // coarse for the 1e-5 used on the force.
        EXPECT_NEAR(cf.torque, -1000.0f - frame * dt, 1e-3f);
    }
    hamster.body->SetVelocity({2.0f, 0.0f});
    hamster.Propel();
    EXPECT_NEAR(cf.force.x, 4 * dt, 1e-5f) << "2 still counts as stuck";
    // Just above the threshold of 2 the gathered push is dropped at once instead of fading: the
    // force returns to zero and the torque to its plain -1000.
    hamster.body->SetVelocity({2.5f, 0.0f});
    hamster.Propel();
    EXPECT_EQ(cf.force.x, 0.0f);
    EXPECT_EQ(cf.force.y, 0.0f);
    EXPECT_EQ(cf.torque, -1000.0f);
}

TEST_F(RescueHamsterTest, AVoicePerNewPressNoneWhileHeld)
{
    RescueHamster& hamster = Ridden();
    // The pick-up has already spoken one line, so later counts are taken relative to it.
    const int atPickUp = Voices("hamster-vo-");
    Hold(hamster, 0.5);
    EXPECT_EQ(Voices("hamster-vo-"), atPickUp + 1);
    EXPECT_TRUE(hamster.isBoosting);
    EXPECT_EQ(Calls(engine::AudioCall::Play, "hamster-roll-loop"), 1);
    // The release is what makes the next `Hold` a new press. Without it the 12 frames that follow
    // would continue the old one and add no voice.
    hamster.Stop();
    driver->Step(1);
    EXPECT_FALSE(hamster.isBoosting);
    EXPECT_FALSE(hamster.cf->enabled());
    EXPECT_GE(Calls(engine::AudioCall::Stop, "hamster-roll-loop"), 1);
    Hold(hamster, 0.2);
    EXPECT_EQ(Voices("hamster-vo-"), atPickUp + 2);
}

// One limit of the ride: the ball must still be whole after `before` seconds and gone after
// `after` seconds. A `maxDist` of -1 leaves the end to the idle and boost times, a positive one
// selects the distance mode.
struct LimitCase {
    const char* name;
    int maxDist;
    bool hold;
    double before;
    double after;
};

class RescueHamsterLimitTest : public RescueHamsterTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(RescueHamsterLimitTest, TheRideEndsAtItsLimit)
{
    const LimitCase& c = GetParam();
    EconomyLoader::RescueHamsterDist = c.maxDist;
    RescueHamster& hamster = Ridden();
    // The ball is destroyed within the second loop, so it is reached through a handle that tests
    // false afterwards; the plain reference would dangle.
    engine::Handle<RescueHamster> live(&hamster);
    auto frame = [&] {
        if (live && !live->exploded) {
            if (c.hold) {
                live->Propel();
            }
            // Kept in place, so the run distance does not grow.
            live->body->SetVelocity({});
        }
        driver->Step(1);
    };
    // For the idle case this is about 1788 frames, 0.2 s short of the 30 s limit. The second loop
    // adds about 30 more and so crosses it.
    for (int i = 0; i < static_cast<int>(c.before * 60.0); ++i) {
        frame();
    }
    ASSERT_TRUE(live);
    EXPECT_FALSE(live->exploded);
    for (int i = 0; i < static_cast<int>((c.after - c.before) * 60.0); ++i) {
        frame();
    }
    EXPECT_TRUE(Gone("RescueHamster"));
    EXPECT_FALSE(W().isAttached);
}

// The first two cases use up the idle time of 30 s and the boost time of 13 s. In the third the
// ball stands still and never covers its 500, so the overall timer ends the ride at 30 + 13 + 1 =
// 44 s.
INSTANTIATE_TEST_SUITE_P(Limits, RescueHamsterLimitTest,
                         ::testing::Values(LimitCase{"ThirtySecondsIdle", -1, false, 29.8, 30.3},
                                           LimitCase{"ThirteenSecondsHeld", -1, true, 12.8, 13.3},
                                           LimitCase{"DistanceModeCapAt44Seconds", 500, false, 43.8, 44.3}),
                         [](const ::testing::TestParamInfo<LimitCase>& param) { return param.param.name; });

TEST_F(RescueHamsterTest, InDistanceModeFiveHundredPastThePickUpEndsTheRide)
{
    EconomyLoader::RescueHamsterDist = 500;
    RescueHamster& hamster = Ridden();
    GameManager* run = GameManager::instance.Get();
    // The ledger is written directly and `Update` called by hand, so no frame can add distance in
    // between. 499 past the pick-up keeps the ride going and exactly 500 ends it.
    run->ledger.Restore(hamster.startDistance + 499, run->distanceTraveledOffset());
    hamster.Update();
    EXPECT_FALSE(hamster.exploded);
    run->ledger.Restore(hamster.startDistance + 500, run->distanceTraveledOffset());
    hamster.Update();
    EXPECT_TRUE(hamster.exploded);
}

TEST_F(RescueHamsterTest, FiveSecondsOffTheHillEarnTheAirTimeOnceAndLandingResetsIt)
{
    RescueHamster& hamster = Rescue<RescueHamster>("RescueHamster", World::WholeRun);
    hamster.onGround = false;
    hamster.timeOffGround = 0.0f;
    for (int i = 0; i < 4 * 60; ++i) {
        // Set again before each step, because a contact with the hill during the frame could mark
        // the ball as landed and restart the count.
        hamster.onGround = false;
        driver->Step(1);
    }
    EXPECT_FALSE(SaveManager::achievement_hamster_airtime.Value());
    hamster.onGround = true;
    driver->Step(1);
    EXPECT_FLOAT_EQ(hamster.timeOffGround, 0.0f) << "landing resets the count";
    for (int i = 0; i < 4 * 60; ++i) {
        hamster.onGround = false;
        driver->Step(1);
    }
    EXPECT_FALSE(SaveManager::achievement_hamster_airtime.Value())
        << "two short flights are not one long one";
    // 70 more frames make 310 in a row since the landing, about 5.2 s, which passes the five
    // seconds. The earlier flight of 4 s must not count towards it.
    for (int i = 0; i < 70; ++i) {
        hamster.onGround = false;
        driver->Step(1);
    }
    EXPECT_TRUE(SaveManager::achievement_hamster_airtime.Value());
}

TEST_F(RescueHamsterTest, AHeldBallDropsAPelletEveryFifthOfASecondUpToForty)
{
    EconomyLoader::RescueHamsterBoostTime = 20.0f;
    RescueHamster& hamster = Ridden();
    Hold(hamster, 1.0, true);
    EXPECT_NEAR(hamster.pelletsMade, 5, 1);
    EXPECT_EQ(hamster.GetPelletsSpawned(), hamster.pelletsMade);
    // Ten seconds at one pellet per 0.2 s would make 50, so the cap of 40 is reached after about 8
    // s and the rest of the hold drops nothing.
    Hold(hamster, 9.0, true);
    EXPECT_EQ(hamster.pelletsMade, 40);
    EXPECT_EQ(Pellets(), 40);
}

TEST_F(RescueHamsterTest, TheHillCountsOnlyThePelletsStillThere)
{
    EconomyLoader::RescueHamsterBoostTime = 20.0f;
    RescueHamster& hamster = Ridden();
    // Three seconds give about 15 pellets. The check for at least 10 makes sure that some remain
    // after six are destroyed below.
    Hold(hamster, 3.0, true);
    ProceduralTerrain& hill = *ProceduralTerrain::instance;
    const int made = hamster.pelletsMade;
    ASSERT_GE(made, 10);
    const int before = hill.CountLiveBodies();
    // The clean-up behind the character takes some of them.
    int cleaned = 0;
    for (engine::Transform* t : driver->engine().FindObjectsOfType<engine::Transform>()) {
        if (t->gameObject()->name() == "HamsterPellet" && cleaned < 6) {
            eng().Destroy(t->gameObject());
            ++cleaned;
        }
    }
    // Released before the step, so that this frame drops no new pellet and `pelletsMade` can be
    // compared with the earlier value.
    hamster.Stop();
    driver->Step(1);
    EXPECT_EQ(hamster.pelletsMade, made) << "the drop count still caps the ride at 40";
    EXPECT_EQ(hamster.GetPelletsSpawned(), made - cleaned);
    EXPECT_EQ(hill.CountLiveBodies(), before) << "cleaned-up pellets do not lower the count further";
}

TEST_F(RescueHamsterTest, ThePickUpShovesTheNeighboursAway)
{
    // Spawned by hand because `Rescue` returns only after the pick-up, and the box has to stand
    // beside the ball before that moment.
    LoadRunPastFirstSecond();
    ProceduralTerrain::instance->SpawnObject("RescueHamster");
    engine::GameObject* object = driver->Find("RescueHamster");
    ASSERT_NE(object, nullptr);
    driver->Step(44);
    RescueHamster& hamster = *object->GetComponent<RescueHamster>();
    ASSERT_FALSE(hamster.isRiding);
    const engine::Vec3 at = object->transform()->position();
    engine::GameObject* box = eng().CreateObject("Box");
    box->transform()->SetPosition({at.x + 2.0f, at.y, at.z});
    auto* rb = box->AddComponent<engine::Rigidbody2D>();
    // Without gravity the box stays where it was put, so the speed found after the pick-up comes
    // from the shove.
    rb->SetGravityScale(0.0f);
    box->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    ASSERT_TRUE(driver->RunUntil([&] { return hamster.isRiding; }, 1.0));
    EXPECT_GT(rb->velocity().x, 5.0f) << "pushed away from the ball";
    EXPECT_EQ(W().GetBody()->velocity().x, 0.0f) << "the character is not shoved";
}

TEST_F(RescueHamsterTest, FromSpawnToExplosionTheShellsStayOnTheHill)
{
    // A short idle time brings the explosion within the 3 s wait: one second is spent holding,
    // then the released ball uses up its 2 s.
    EconomyLoader::RescueHamsterIdleTime = 2.0f;
    RescueHamster& hamster = Ridden();
    engine::Handle<RescueHamster> live(&hamster);
    Hold(hamster, 1.0);
    hamster.Stop();
    ASSERT_TRUE(driver->RunUntil([&] { return !live || live->exploded; }, 3.0));
    driver->Step(1);
    EXPECT_EQ(RescueHamster::instance.Get(), nullptr);
    EXPECT_FALSE(W().isAttached);
    EXPECT_EQ(LiveCount("HamsterDebris"), 4);
    EXPECT_EQ(LiveCount("left-half-ball"), 1);
    EXPECT_EQ(LiveCount("right-half-ball"), 1);
    engine::GameObject* shell = driver->Find("left-half-ball");
    ASSERT_NE(shell, nullptr);
    EXPECT_TRUE(shell->activeInHierarchy());
    EXPECT_NE(shell->GetComponent<RescueHamsterShell>(), nullptr);
    EXPECT_EQ(Played("hamster-ball-explode"), 1);
    EXPECT_EQ(MissingSounds(), 0);
}

// The ball under the run's physics: a flat run-up, then a rise.
class HamsterPhysicsTest : public RescueRideFixture {
protected:
    // Puts the ball at the start of the flat and picks it up. The ground climbs 15 over 60 units,
    // a slope of one in four, between x = 20 and x = 80. At x = 30 it is 2.5 high, so a ball whose
    // centre starts at 1.65 is then at about 4.15, which is where the test's bounds of 30 and 4
    // come from.
    RescueHamster& OnHill()
    {
        ChainGround("Rise", {{-50, 0}, {20, 0}, {80, 15}, {200, 15}});
        return OnGround<RescueHamster>("RescueHamster", {0, 1.65f, 0});
    }
};

TEST_F(HamsterPhysicsTest, TheBallRollsUphillWhenHeldAndCoastsWhenReleased)
{
    RescueHamster& hamster = OnHill();
    for (int i = 0; i < 6 * 60; ++i) {
        hamster.Propel();
        driver->Step(1);
    }
    const engine::Vec2 held = hamster.body->position();
    EXPECT_GT(held.x, 30.0f) << "up onto the rise";
    EXPECT_GT(held.y, 4.0f);
    const float speed = hamster.body->velocity().x;
    EXPECT_GT(speed, 2.0f);
    // After the release the ball is given half a second: it must have moved further right, yet be
    // slower than at the moment of release.
    hamster.Stop();
    driver->RunFor(0.5);
    EXPECT_GT(hamster.body->position().x, held.x) << "it coasts on";
    EXPECT_LT(hamster.body->velocity().x, speed) << "and slows on the rise";
}

} // namespace
} // namespace tz

/*
 * Takes the ride that swallows the character, swings with it and shoots it out through its whole
 * cycle. HoveringBird sets the scene, and LoadedBird builds on it by putting the character into
 * the bird's box until the bird reports it aboard. Tests that need exact launch timing call
 * LaunchWobzel and FixedUpdate by hand, since a release only arms the shot and later physics steps
 * fire it. The others let the driver run the game and read the bird's state, the character's
 * attachment and the recorded sounds.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "CreatureFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "hill_objects/creatures/BirdCannon.h"
#include "hill_objects/creatures/BirdCannonLeg.h"
#include "hill_objects/rides/RideProtocol.h"

namespace tz {
namespace {

class BirdCannonTest : public CreatureFixture {
protected:
    // The run with a cannon bird hovering well above the hill in front of the character.
    BirdCannon& HoveringBird()
    {
        LoadRunPastFirstSecond();
        birdObject = PlaceOnHill("BirdCannon", 6.0f, 10.0f);
        driver->Step(2);
        return *birdObject->GetComponent<BirdCannon>();
    }

    // The bird with the character flown into it: the character is put against its box.
    BirdCannon& LoadedBird()
    {
        BirdCannon& bird = HoveringBird();
        // Speed left over from the run would carry the character on out of the box, so it is
        // cleared before the move.
        W().GetBody()->SetVelocity({});
        W().transform()->SetPosition(birdObject->transform()->position());
        // The swallow comes from a physics contact and needs some steps, so up to a second is
        // allowed. This is an EXPECT because gtest's ASSERT macros can't be used in a function
        // that returns a value.
        EXPECT_TRUE(driver->RunUntil([&] { return bird.wobzelAttached; }, 1.0)) << "the bird swallows";
        return bird;
    }

    // Null until HoveringBird sets it. Each call overwrites it, so in a test with several cases it
    // points to the latest bird.
    engine::GameObject* birdObject = nullptr;
};

TEST_F(BirdCannonTest, StartTakesThePowerAndMakesAnInactiveBackupMouth)
{
    // Set before the bird exists, because the bird takes the value over when it starts.
    EconomyLoader::HillBirdCannonPowerBase = 140.0f;
    BirdCannon& bird = HoveringBird();
    EXPECT_FLOAT_EQ(bird.launchPower, 140.0f);
    ASSERT_NE(bird.backupMouthSprite.Get(), nullptr);
    EXPECT_EQ(bird.backupMouthSprite->gameObject()->name(), "BackupMouth");
    EXPECT_FALSE(bird.backupMouthSprite->gameObject()->activeSelf());
    EXPECT_EQ(bird.backupMouthSprite->transform()->parent(), birdObject->transform());

    // The mouth goes away: the backup takes its place, once.
    eng().DestroyImmediate(bird.mouthSprite->gameObject());
    // The bird notices the lost mouth during its own update, so one step has to pass before the
    // swap can be seen.
    driver->Step(1);
    ASSERT_NE(bird.mouthSprite.Get(), nullptr);
    EXPECT_TRUE(bird.mouthSprite->gameObject()->activeSelf());
    EXPECT_EQ(bird.backupMouthSprite.Get(), nullptr);
}

TEST_F(BirdCannonTest, TheBirdBobsOnGameTimeAndItsLegsSwing)
{
    BirdCannon& bird = HoveringBird();
    for (int i = 0; i < 30; ++i) {
        driver->Step(1);
        // Read after the step, so that the sine is taken at the same game time the bird used in
        // that step.
        const double t = engine::Time::time();
        EXPECT_NEAR(birdObject->transform()->position().y,
                    bird.startPosition.y + bird.hoverHeight * std::sin(t * bird.hoverSpeed), 1e-3);
    }
    BirdCannonLeg leg;
    // asin(1) is a quarter turn, where the sine peaks at 1, and its negative gives -1. The swing
    // is thus centred on -2.5 with 5 to either side: -2.5 + 5 = 2.5 and -2.5 - 5 = -7.5.
    EXPECT_NEAR(leg.AngleAt(std::asin(1.0)), 2.5f, 1e-4f) << "the defaults swing between -7.5 and 2.5";
    EXPECT_NEAR(leg.AngleAt(-std::asin(1.0)), -7.5f, 1e-4f);
}

TEST_F(BirdCannonTest, SwallowingBoardsTheCharacterAndSwingsWithCreaks)
{
    BirdCannon& bird = LoadedBird();
    EXPECT_TRUE(bird.sequence.IsPlaying());
    EXPECT_TRUE(W().isAttached);
    EXPECT_EQ(W().AttachedObject.Get(), birdObject);
    EXPECT_TRUE(W().isRidingAnimal);
    EXPECT_FALSE(birdObject->GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_EQ(Played("bird-canon-suck"), 1);
    EXPECT_EQ(Calls(engine::AudioCall::Play, "bird-canon-loop"), 1);
    // One cycle: still for a second, then four half-second segments; the last one is silent.
    driver->RunFor(3.05);
    // A cycle lasts 1 + 4 * 0.5 = 3 s, so 3.05 s ends just inside the still second of the next
    // cycle, and no creak has had a second turn yet.
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(Played("bird-canon-creak-" + std::to_string(n)), 1) << n;
    }
    // This reaches 4.05 s, just past the still second that runs from 3 s to 4 s, so the first
    // creak is heard again.
    driver->RunFor(1.0);
    EXPECT_EQ(Played("bird-canon-creak-1"), 2) << "the swing loops";
}

TEST_F(BirdCannonTest, TheLaunchFiresOnTheThirdPhysicsStepAlongTheBirdsFacing)
{
    BirdCannon& bird = LoadedBird();
    // The running swing would turn the bird away from the 45 degrees set next.
    bird.StopTween();
    birdObject->transform()->SetRotation(engine::Quat::AngleZ(45.0f));
    // The release only loads the countdown. The calls to FixedUpdate below count it down, with no
    // driver step in between that could add one.
    bird.LaunchWobzel();
    EXPECT_EQ(bird.aboutToLaunch, BirdCannon::launchFrameDelay);
    bird.FixedUpdate();
    bird.FixedUpdate();
    EXPECT_TRUE(W().isAttached) << "two steps after the release it still waits";
    bird.FixedUpdate();
    EXPECT_FALSE(W().isAttached);
    EXPECT_FALSE(bird.wobzelAttached);
    EXPECT_EQ(bird.aboutToLaunch, BirdCannon::launchFrameInactive);
    const engine::Vec2 v = W().GetBody()->velocity();
    // The speed of 100 is split evenly at 45 degrees: 100 * 0.7071 = 70.71 on each axis.
    EXPECT_NEAR(v.x, 100.0f * std::sqrt(0.5f), 0.01f) << "100 along a facing 45 degrees up";
    EXPECT_NEAR(v.y, 100.0f * std::sqrt(0.5f), 0.01f);
    EXPECT_EQ(W().birdCannonLaunches, 1);
    EXPECT_EQ(Played("bird-canon-launch"), 1);
    EXPECT_EQ(Calls(engine::AudioCall::Stop, "bird-canon-loop"), 1);
    EXPECT_FALSE(bird.sequence.IsActive());
}

TEST_F(BirdCannonTest, APauseCancelsAnArmedLaunchAndPausedReleasesNeverArm)
{
    BirdCannon& bird = LoadedBird();
    GameManager& run = *GameManager::instance.Get();
    bird.LaunchWobzel();
    bird.FixedUpdate();
    run.PauseWorld();
    // The countdown is already one step in. A physics step under the pause drops it to inactive,
    // it does not merely hold it.
    bird.FixedUpdate();
    EXPECT_EQ(bird.aboutToLaunch, BirdCannon::launchFrameInactive);
    bird.LaunchWobzel();
    EXPECT_EQ(bird.aboutToLaunch, BirdCannon::launchFrameInactive) << "a release on a paused frame";
    run.ResumeWorld();
    bird.LaunchWobzel();
    EXPECT_EQ(bird.aboutToLaunch, BirdCannon::launchFrameInactive) << "a release in the resume frame";
    // The resume frame still counts as recently paused, and a step is needed to leave it before a
    // release can arm again.
    driver->Step(1);
    // Five steps are more than the three an armed launch needs, so a shot left armed by mistake
    // would show here.
    for (int i = 0; i < 5; ++i) {
        bird.FixedUpdate();
    }
    EXPECT_TRUE(W().isAttached) << "the character stays inside until a new release";
    bird.LaunchWobzel();
    EXPECT_FALSE(GameManager::IsRecentlyPaused());
    EXPECT_EQ(bird.aboutToLaunch, BirdCannon::launchFrameDelay);
}

TEST_F(BirdCannonTest, ThePauseStopsTheSwingAndSilencesTheLoop)
{
    BirdCannon& bird = LoadedBird();
    GameManager::instance->PauseWorld();
    driver->Step(1);
    EXPECT_FALSE(bird.sequence.IsPlaying());
    // The loop is muted, and the volume of 1 after the resume shows that it comes back at full
    // strength.
    EXPECT_FLOAT_EQ(SoundManager::getVolume("bird-canon-loop"), 0.0f);
    GameManager::instance->ResumeWorld();
    driver->Step(1);
    EXPECT_TRUE(bird.sequence.IsPlaying());
    EXPECT_FLOAT_EQ(SoundManager::getVolume("bird-canon-loop"), 1.0f);
}

TEST_F(BirdCannonTest, ABodyKnocksTheEmptyBirdDownButNotTheLoadedOne)
{
    struct Case {
        const char* name;
        bool loaded;
        bool dies;
    };
    for (Case c : {Case{"empty", false, true}, Case{"loaded", true, false}}) {
        SCOPED_TRACE(c.name);
        // Each case loads its own run, so the bird knocked down in the first case has no part in
        // the second.
        BirdCannon& bird = c.loaded ? LoadedBird() : HoveringBird();
        // The tire lies far from the bird. Only the contact handed over in the next line can knock
        // it down.
        engine::GameObject* tire = PlaceOnHill("Tire", -20.0f, 2.0f);
        bird.OnCollisionEnter2D(ContactFrom(*tire));
        EXPECT_EQ(bird.isDead, c.dies);
        const auto* body = birdObject->GetComponent<engine::Rigidbody2D>();
        EXPECT_EQ(body->bodyType() == engine::RigidbodyType2D::Dynamic, c.dies);
        for (const auto& leg : bird.legs) {
            EXPECT_EQ(leg->stopped, c.dies);
        }
        if (c.dies) {
            const engine::Vec3 at = birdObject->transform()->position();
            driver->RunFor(0.5);
            EXPECT_LT(birdObject->transform()->position().y, at.y - 0.5f) << "it falls";
            // The dead bird gets a contact with the character itself, which would have boarded a
            // living one.
            bird.OnCollisionEnter2D(ContactFrom(*W().gameObject()));
            EXPECT_FALSE(W().isAttached) << "a fallen bird swallows nothing";
        }
    }
}

TEST_F(BirdCannonTest, ABirdWhoseRiderWasTakenFiresEmpty)
{
    BirdCannon& bird = LoadedBird();
    bird.LaunchWobzel();
    // Something else takes the character before the shot.
    W().DetachWobzel();
    engine::GameObject* flatchy = PlaceOnHill("Flatchy", 30.0f, 20.0f);
    W().AttachWobzel(flatchy);
    // The countdown armed before the character left still runs to its end. The shot clears the
    // bird's own flag and plays its sound, but must not detach a character that now hangs on
    // something else.
    for (int i = 0; i < 3; ++i) {
        bird.FixedUpdate();
    }
    EXPECT_EQ(W().AttachedObject.Get(), flatchy) << "the character keeps its new ride";
    EXPECT_FALSE(bird.wobzelAttached);
    EXPECT_EQ(Played("bird-canon-launch"), 1);
    EXPECT_EQ(W().birdCannonLaunches, 1) << "only the launch that let the character go counts";
}

} // namespace
} // namespace tz

/*
 * Follows the whale bird from hanging in the background, through its pounce and its hold on the
 * character, to the barf that lets the character go. The tests place a bird at a chosen offset,
 * then either step the run so that the bird acts by itself, or set fields and call its methods to
 * reach a later stage at once. The helpers share birdObject, so a bird must be placed before its
 * body is used. Calling a method directly also keeps physics from moving anything between setup
 * and check.
 */
#include <string>

#include <gtest/gtest.h>

#include "CreatureFixture.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider2D.h"
#include "hill_objects/creatures/CreatureTemplates.h"
#include "hill_objects/creatures/WhaleBird.h"

namespace tz {
namespace {

class WhaleBirdTest : public CreatureFixture {
protected:
    // The run with a whale bird hanging `dx` to the right of the character and `dy` above it.
    WhaleBird& HangingBird(float dx = 30.0f, float dy = 6.0f)
    {
        LoadRunPastFirstSecond();
        const engine::Vec3 at = W().transform()->position();
        birdObject = Place("WhaleBird", {at.x + dx, at.y + dy, 0.0f});
        // The bird has been through one step when a test receives it, so its colliders and depth
        // can be read right away.
        driver->Step(1);
        return *birdObject->GetComponent<WhaleBird>();
    }

    // The bird holding the character, as when its mouth caught it.
    WhaleBird& HoldingBird()
    {
        // Far enough off that the bird does not pounce by itself. It is sent straight up by hand
        // and then given the character, pounce before hold as in a real catch.
        WhaleBird& bird = HangingBird(40.0f, 20.0f);
        bird.Pounce({0.0f, 1.0f, 0.0f});
        W().AttachWobzel(birdObject);
        // An ASSERT cannot be used here, because the function returns a value.
        EXPECT_TRUE(bird.HoldsWobzel());
        return bird;
    }

    // Needs birdObject to be set, by a helper or by the test's own Place call.
    engine::Rigidbody2D& BirdBody() { return *birdObject->GetComponent<engine::Rigidbody2D>(); }

    engine::GameObject* birdObject = nullptr;
};

TEST_F(WhaleBirdTest, ItHangsInTheBackgroundWithItsCollidersOff)
{
    WhaleBird& bird = HangingBird();
    // Without gravity the bird stays in the air until it pounces.
    EXPECT_FLOAT_EQ(BirdBody().gravityScale(), 0.0f);
    EXPECT_FALSE(bird.selfCollision->enabled());
    EXPECT_FALSE(bird.mouthTrigger->enabled());
    EXPECT_EQ(bird.mouthTrigger->gameObject()->name(), "WhaleBirdMouth");
    EXPECT_EQ(bird.mouthTrigger->transform()->parent(), birdObject->transform()) << "a direct child";
    const engine::GameObject* bg = eng().FindObject("BG");
    ASSERT_NE(bg, nullptr);
    // A smaller z is nearer the viewer, so the bird hangs just in front of the background.
    EXPECT_FLOAT_EQ(bird.bgPosZ, bg->transform()->position().z - 1.0f);
    EXPECT_FLOAT_EQ(birdObject->transform()->position().z, bird.bgPosZ);
    EXPECT_EQ(TrackCount("whalebirdSpawned"), 1);
    driver->RunFor(1.0);
    EXPECT_FALSE(bird.isPouncing) << "30 units off it only watches";
}

TEST_F(WhaleBirdTest, TheCharactersSpeedPullsThePounceOut)
{
    struct Case {
        float speed;
        float distance;
    };
    WhaleBird& bird = HangingBird(60.0f, 20.0f);
    // The expected distances are 10 up to a speed of 30, and 10 + speed / 8 above it. Speed 31
    // gives 10 + 3.875 = 13.875 and speed 100 gives 10 + 12.5 = 22.5, so the distance jumps just
    // past 30 instead of growing from 10.
    for (Case c : {Case{0.0f, 10.0f}, Case{30.0f, 10.0f}, Case{31.0f, 13.875f}, Case{100.0f, 22.5f}}) {
        // No step follows, so the speed is still exactly this when the distance is worked out.
        W().GetBody()->SetVelocity({c.speed, 0.0f});
        bird.CalcPounceDist();
        EXPECT_FLOAT_EQ(bird.adjustedPounceDist, c.distance) << c.speed;
    }
}

TEST_F(WhaleBirdTest, ANearCharacterSetsOffTheOnePounceEvenOnARide)
{
    // The character rides a bird parked beside the whale bird: it still pounces, looking along its own
    // motion.
    WhaleBird& bird = HangingBird(9.0f, 4.0f);
    engine::GameObject* ride = Place("Flatchy", W().transform()->position());
    W().AttachWobzel(ride);
    // Keeps the ride from falling away with the character while the bird decides.
    ride->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
    driver->Step(1);
    EXPECT_TRUE(bird.isPouncing);
    EXPECT_FLOAT_EQ(BirdBody().gravityScale(), 1.0f);
    EXPECT_TRUE(bird.selfCollision->enabled());
    EXPECT_TRUE(bird.mouthTrigger->enabled());
    EXPECT_GT(BirdBody().velocity().y, 0.0f) << "it leaps up";
    const float speed = BirdBody().velocity().Length();
    // The bird hung still before, so mass times speed gives the impulse of the leap. The one
    // percent on either side leaves room for what the step itself changes.
    EXPECT_GT(speed * BirdBody().mass(), WhaleBird::pounceForceMin * 0.99f);
    EXPECT_LT(speed * BirdBody().mass(), WhaleBird::pounceForceMax * 1.01f);
    driver->RunFor(0.3);
    EXPECT_EQ(BirdBody().angularVelocity(), 0.0f) << "an attached character is not watched";
}

TEST_F(WhaleBirdTest, ItComesToTheFrontBeforeItsFirstBarfUnlessTheCharacterRides)
{
    WhaleBird& bird = HangingBird(2.0f, 1.0f);
    // Set by hand, so the depth rule is tested whatever the first step did.
    bird.isPouncing = true;
    driver->Step(1);
    const float front = W().transform()->position().z - 1.0f;
    EXPECT_FLOAT_EQ(birdObject->transform()->position().z, front);
    W().isRidingBike = true;
    driver->Step(1);
    EXPECT_FLOAT_EQ(birdObject->transform()->position().z, bird.bgPosZ)
        << "a character on a bike leaves it behind";
    // Cleared before the barf time is set, so that the next result can only come from the barf
    // time.
    W().isRidingBike = false;
    bird.timeAfterBarf = 0.9f;
    driver->Step(1);
    EXPECT_FLOAT_EQ(birdObject->transform()->position().z, bird.bgPosZ)
        << "well after a barf it stays behind";
}

TEST_F(WhaleBirdTest, TheDeathCheckActsOnceAndOnlyWhileTheBirdHoldsTheCharacter)
{
    WhaleBird& bird = HangingBird(40.0f, 20.0f);
    bird.DeathCheck();
    EXPECT_FALSE(bird.checkedDeath) << "an empty bird checks nothing";
    EXPECT_FALSE(W().isFishDeath);
    W().AttachWobzel(birdObject);
    // A speed other than zero, so that the stop checked below can be seen.
    BirdBody().SetVelocity({-4.0f, -9.0f});
    bird.DeathCheck();
    EXPECT_TRUE(bird.checkedDeath);
    EXPECT_TRUE(W().isFishDeath);
    EXPECT_FLOAT_EQ(BirdBody().velocity().Length(), 0.0f);
    // Reset by hand so that a second run of the check would show; checkedDeath is what holds it
    // back.
    W().isFishDeath = false;
    bird.DeathCheck();
    EXPECT_FALSE(W().isFishDeath) << "a second call does nothing";
}

TEST_F(WhaleBirdTest, TheFollowWallMakesTheBirdLetGoAndBarf)
{
    WhaleBird& bird = HoldingBird();
    // Called directly, so bird and wall stay exactly where the test has them.
    bird.FixedUpdate();
    EXPECT_TRUE(bird.HoldsWobzel()) << "the wall is still behind the bird";
    EXPECT_FALSE(W().pCollider->enabled()) << "the held character's collider is off";
    ASSERT_NE(bird.followWallPos.Get(), nullptr);
    const engine::Vec3 at = birdObject->transform()->position();
    // Puts the wall one unit to the right of the bird, which means it has caught up with it.
    bird.followWallPos->SetPosition({at.x + 1.0f, at.y, 0.0f});
    bird.FixedUpdate();
    EXPECT_FALSE(W().isAttached);
    EXPECT_EQ(bird.barfs, 1);
    // The call that barfs also adds its own step to the clock, so the value is one fixed step and
    // not zero.
    EXPECT_FLOAT_EQ(bird.timeAfterBarf, engine::Time::fixedDeltaTime()) << "counted from the barf on";
    EXPECT_EQ(Played("whale-barf"), 1);
    EXPECT_EQ(SaveManager::lifetimeW2_WhaleBirdEscape.Value(), 1);
    EXPECT_FALSE(bird.selfCollision->enabled());
}

TEST_F(WhaleBirdTest, AHoldThatComesToRestLetsGoSoTheRunCanEnd)
{
    // A bird that swallowed the character dives onto the slope: the end rule leaves a held character
    // alone, so only the bird's own release can end the run.
    LoadRunPastFirstSecond();
    // Set by hand, as nothing in this test launches the character.
    W().isLaunched = true;
    const float x = W().transform()->position().x + 12.0f;
    birdObject = Place("WhaleBird", {x, GroundAt(x) + 3.0f, 0.0f});
    driver->Step(1);
    WhaleBird& bird = *birdObject->GetComponent<WhaleBird>();
    // Sent straight down from 3 above the slope, so that it soon lies on the ground.
    bird.Pounce({0.0f, -1.0f, 0.0f});
    W().AttachWobzel(birdObject);
    ASSERT_TRUE(bird.HoldsWobzel());
    float releasedAtSpeed = -1.0f;
    double heldFor = 0.0;
    // Gives the bird up to 20 seconds to let go; the assertion after the loop catches one that
    // never does.
    for (int frame = 0; frame < 20 * 60 && bird.HoldsWobzel(); ++frame) {
        driver->Step(1);
        heldFor += 1.0 / 60.0;
        // Overwritten after each step, so the value left is the speed in the step that released
        // the character.
        releasedAtSpeed = BirdBody().velocity().Length();
    }
    ASSERT_FALSE(bird.HoldsWobzel()) << "a bird lying on the slope lets go";
    // The time runs from the attach and so includes the dive, which is why it must exceed the rest
    // time.
    EXPECT_GT(heldFor, WhaleBird::restTime) << "not before it has lain still for a while";
    EXPECT_LT(releasedAtSpeed, 1.0f) << "it let go at rest";
    ASSERT_NE(bird.followWallPos.Get(), nullptr);
    // Rules out the other way to be released: the wall is still to the left of the bird.
    EXPECT_GT(birdObject->transform()->position().x, bird.followWallPos->position().x)
        << "the wall played no part";
    EXPECT_EQ(bird.barfs, 1);
    EXPECT_EQ(SaveManager::lifetimeW2_WhaleBirdEscape.Value(), 1) << "an escape like any other";
    EXPECT_TRUE(W().pCollider->enabled());
    // The character, out and lying still, now meets the end rule.
    for (int frame = 0; frame < 10 * 60 && !W().isGameOver; ++frame) {
        driver->Step(1);
    }
    EXPECT_TRUE(W().isGameOver) << "the run ends";
}

TEST_F(WhaleBirdTest, AHoldStillMakingDistanceIsKept)
{
    // Leaping from high up, the bird carries the character for longer than the rest time.
    WhaleBird& bird = HoldingBird();
    // These two seconds prove something only while they are longer than WhaleBird::restTime.
    driver->RunFor(1.5 + 0.5);
    EXPECT_TRUE(bird.HoldsWobzel());
    EXPECT_EQ(bird.barfs, 0);
}

TEST_F(WhaleBirdTest, ABarfSpraysJunkUnderThePhysicsAndFavoursTheLastTemplate)
{
    WhaleBird& bird = HangingBird(40.0f, 20.0f);
    // The share checked below depends on three templates and a bonus of 2: the last one gets 1 + 2
    // of the 3 + 2 draws, or 0.6.
    ASSERT_EQ(bird.junk.size(), 3u);
    EXPECT_EQ(bird.lastObjectBonusChance, 2);
    // A fixed seed repeats the same draws, so the share cannot pass on one run and fail on the
    // next.
    engine::Random::Source().Seed(11);
    int pieces = 0;
    int last = 0;
    // At 4 to 8 pieces a barf this gives 600 to 1200 pieces, enough to bring the share close to
    // 0.6.
    constexpr int Barfs = 150;
    for (int i = 0; i < Barfs; ++i) {
        const int before = LiveCount(CreatureTemplates::TrashTemplate);
        // Earlier pieces are still in the scene, so each barf is measured as the difference
        // between two counts. No step is taken inside the loop.
        const int all = LiveCount(CreatureTemplates::TrashTemplate) +
                        LiveCount(CreatureTemplates::SmallTrashTemplate) +
                        LiveCount(CreatureTemplates::FishboneTemplate);
        bird.Barf();
        const int made = LiveCount(CreatureTemplates::TrashTemplate) +
                         LiveCount(CreatureTemplates::SmallTrashTemplate) +
                         LiveCount(CreatureTemplates::FishboneTemplate) - all;
        EXPECT_GE(made, 4);
        EXPECT_LE(made, 8);
        pieces += made;
        last += LiveCount(CreatureTemplates::TrashTemplate) - before;
    }
    EXPECT_NEAR(last / static_cast<double>(pieces), 0.6, 0.05) << "3 of 5 draws fall on the last";
    // Trash shows one of the trash sprites; every piece sits under the hill's physics container.
    for (const std::string& sprite : PiecesUnderPhysics(CreatureTemplates::SmallTrashTemplate)) {
        // Six characters of prefix and two digits, so a one-digit number has a leading zero, as in
        // Trash_07. Stopping here keeps a shorter name away from the number parsing below.
        ASSERT_EQ(sprite.size(), 8u);
        EXPECT_EQ(sprite.substr(0, 6), "Trash_");
        const int n = std::stoi(sprite.substr(6));
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 18);
    }
    EXPECT_FALSE(PiecesUnderPhysics(CreatureTemplates::FishboneTemplate).empty());
    EXPECT_EQ(PiecesUnderPhysics(CreatureTemplates::FishboneTemplate)[0], "whale-fishbone");
}

} // namespace
} // namespace tz

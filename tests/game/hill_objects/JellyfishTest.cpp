/*
 * Drives a jellyfish through its swim strokes, a recentring of the world, a pause and its pop.
 * Each test begins with FloatingJellyfish, which loads a new run and keeps the object in
 * jellyObject, so a test can read both the component and what the object shows. Strokes are either
 * awaited from the animation or started directly with Move, and pops are caused by handing a
 * collider straight to OnTriggerEnter2D. The sounds, puffs and events that follow are then
 * counted.
 */
#include <string>

#include <gtest/gtest.h>

#include "CreatureFixture.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/tween/TweenCore.h"
#include "hill_objects/creatures/Jellyfish.h"
#include "hill_objects/rescue/RescueFly.h"

namespace tz {
namespace {

class JellyfishTest : public CreatureFixture {
protected:
    // The run with a jellyfish `dx` to the right of the character, in the air.
    Jellyfish& FloatingJellyfish(float dx = 8.0f)
    {
        // Every call loads the run again, so a reference to an earlier jellyfish or character must
        // not be used afterwards.
        LoadRunPastFirstSecond();
        const engine::Vec3 at = W().transform()->position();
        jellyObject = Place("Jellyfish", {at.x + dx, at.y + 3.0f, 0.0f});
        driver->Step(1);
        return *jellyObject->GetComponent<Jellyfish>();
    }

    // A stand-in for another popper: an object of that name with a trigger-free collider.
    engine::Collider2D& Popper(const std::string& name)
    {
        // The object lies 500 units down so that it touches nothing by itself; the tests pass its
        // collider to the trigger method by hand, and its name is what tells the poppers apart.
        engine::GameObject* object = eng().CreateObject(name);
        object->transform()->SetPosition({0.0f, -500.0f, 0.0f});
        return *object->AddComponent<engine::CircleCollider2D>();
    }

    engine::Collider2D& CharacterCollider() { return *W().pCollider.Get(); }

    // Sums the four numbered inhale sounds, so a caller need not know which of them was played.
    int Breaths() const
    {
        int count = 0;
        for (int i = 1; i <= 4; ++i) {
            count += Played("biscuit-inhale-" + std::to_string(i));
        }
        return count;
    }

    engine::GameObject* jellyObject = nullptr;
};

TEST_F(JellyfishTest, ItSwimsLeftInStrokesKeyedToItsClip)
{
    Jellyfish& jelly = FloatingJellyfish();
    auto* animator = jellyObject->GetComponent<engine::SpriteAnimator>();
    ASSERT_NE(animator->CurrentClip(), nullptr);
    EXPECT_EQ(animator->CurrentClip()->name, Jellyfish::moveClip);
    EXPECT_GE(animator->CurrentClip()->frames.size(), 12u);
    const float startX = jellyObject->transform()->position().x;
    // The wait ends on the very frame the tween becomes active, which is why the clip frame, the
    // puffs and the sounds can be checked right after it without another step.
    ASSERT_TRUE(driver->RunUntil([&] { return jelly.tween.IsActive(); }, 3.0))
        << "a stroke starts on frame 10";
    EXPECT_EQ(animator->CurrentFrame(), Jellyfish::moveFrame);
    EXPECT_EQ(LiveCount("Fart"), 5);
    EXPECT_EQ(Played("biscuit-toot"), 1);
    EXPECT_EQ(Breaths(), 1) << "it breathed on frame 4";
    EXPECT_FLOAT_EQ(jelly.tween.Duration(), 1.7f);
    const double strokeStart = engine::Time::time();
    // IsValid turns false only once the tween is cleared, so this waits for the end of the stroke
    // and not just for a pause in it.
    ASSERT_TRUE(driver->RunUntil([&] { return !jelly.tween.IsValid(); }, 2.0));
    EXPECT_NEAR(engine::Time::time() - strokeStart, 1.7, 0.02);
    EXPECT_NEAR(jellyObject->transform()->position().x, startX - 8.0f, 0.05f) << "8 units left";
    EXPECT_EQ(LiveCount("Fart"), 0) << "the puffs are gone";
    EXPECT_FALSE(jelly.isMoving) << "frame 1 of the next cycle made ready for the next stroke";
}

TEST_F(JellyfishTest, OffScreenItSwimsAndFartsInSilence)
{
    // At 200 units to the right the jellyfish is out of view. The stroke and its five puffs must
    // still come, while both sounds stay at zero.
    Jellyfish& jelly = FloatingJellyfish(200.0f);
    ASSERT_TRUE(driver->RunUntil([&] { return jelly.tween.IsActive(); }, 3.0));
    EXPECT_EQ(LiveCount("Fart"), 5);
    EXPECT_EQ(Played("biscuit-toot"), 0);
    EXPECT_EQ(Breaths(), 0);
}

TEST_F(JellyfishTest, ARecentringAtThreeQuartersLeavesTheRestOfTheStrokeMoved)
{
    // The recentring is called once with no stroke, to show that it starts none, and then three
    // quarters into a real one.
    Jellyfish& jelly = FloatingJellyfish();
    jelly.OffsetMoveFromCurrentPosition(5.0f, 0.0f, 0.0f);
    EXPECT_FALSE(jelly.tween.IsValid()) << "no stroke runs: nothing changes";
    jelly.Move();
    driver->Step(1);
    // The end point is read before anything is shifted, as the later checks compare the new end
    // with this one.
    const engine::Vec3 oldEnd = *jelly.tween.PathPointAt(1.0f);
    // Advances the tween by hand to exactly 75%: whatever part has already run is taken off first,
    // and the rest is turned into seconds of the 1.7 s stroke.
    jelly.tween.Core()->Advance((0.75 - jelly.tween.ElapsedPercentage(false)) * 1.7);
    ASSERT_NEAR(jelly.tween.ElapsedPercentage(false), 0.75f, 1e-4f);
    const engine::Vec3 offset{-20.0f, 3.0f, 0.0f};
    // The object is moved before the method is called, since the new path starts from where the
    // object stands now.
    jellyObject->transform()->SetPosition(jellyObject->transform()->position() + offset);
    jelly.OffsetMoveFromCurrentPosition(offset.x, offset.y, offset.z);
    // A quarter of the stroke is left, and 0.25 * 1.7 s = 0.425 s, so the speed stays as it was.
    EXPECT_NEAR(jelly.tween.Duration(), 0.425f, 1e-4f);
    driver->Step(1);
    const engine::CatmullRomPath* path = jelly.tween.Core()->Path();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->SamplesPerSegment(), 2) << "2.5 rounds to the even 2";
    const engine::Vec3 newEnd = path->Waypoints().back();
    EXPECT_NEAR(newEnd.x, oldEnd.x + offset.x, 1e-3f);
    EXPECT_NEAR(newEnd.y, oldEnd.y + offset.y, 1e-3f);
    // Half a second is longer than the 0.425 s that remain, so the shortened stroke has time to
    // finish.
    driver->RunFor(0.5);
    EXPECT_FALSE(jelly.tween.IsValid()) << "the stroke ended and was cleared";
    EXPECT_NEAR(jellyObject->transform()->position().x, newEnd.x, 1e-3f);
}

TEST_F(JellyfishTest, ThePausePausesItsStroke)
{
    Jellyfish& jelly = FloatingJellyfish();
    jelly.Move();
    driver->Step(2);
    GameManager::instance->PauseWorld();
    // One frame passes before the position is noted, so that the jellyfish has taken up the pause
    // and the comparison below can be exact.
    driver->Step(1);
    const engine::Vec3 at = jellyObject->transform()->position();
    driver->RunFor(0.5);
    EXPECT_FALSE(jelly.tween.IsPlaying());
    EXPECT_EQ(jellyObject->transform()->position().x, at.x);
    GameManager::instance->ResumeWorld();
    driver->Step(2);
    EXPECT_TRUE(jelly.tween.IsPlaying());
    EXPECT_LT(jellyObject->transform()->position().x, at.x);
}

TEST_F(JellyfishTest, PoppersAndWhatTheyGet)
{
    struct Case {
        const char* name;
        bool pops;
        bool pushed;
    };
    // Only the character is pushed up by its own pop. The plain tire is the counterexample: its
    // collider is handed over like the others, yet nothing pops.
    for (Case c :
         {Case{"Wobzel", true, true}, Case{"RescueFly", true, false}, Case{"MonsterTruck", true, false},
          Case{"RedMonsterTruckTire", true, false}, Case{"Tire", false, false}}) {
        SCOPED_TRACE(c.name);
        Jellyfish& jelly = FloatingJellyfish();
        platform::AnalyticsSink::Get().ClearEvents();
        // Plays are compared with this earlier count, so those of previous cases don't matter; the
        // analytics events are cleared instead.
        const int bounces = Played("bird-bounce");
        // With the velocity at zero, the momentum read below is just what the pop added.
        W().GetBody()->SetVelocity({});
        engine::Collider2D& popper = std::string(c.name) == "Wobzel" ? CharacterCollider() : Popper(c.name);
        jelly.OnTriggerEnter2D(popper);
        // The second call stands for another touch of the same popper and must add neither a sound
        // nor an event.
        jelly.OnTriggerEnter2D(popper);
        EXPECT_EQ(jelly.isTriggered, c.pops);
        EXPECT_EQ(Played("bird-bounce") - bounces, c.pops ? 1 : 0) << "a single pop";
        EXPECT_EQ(TrackCount("jellyHit"), c.pops ? 1 : 0);
        EXPECT_NEAR(CharacterMomentum().y, c.pushed ? Jellyfish::popPropelUp : 0.0f, 1e-3f);
        if (c.pops) {
            EXPECT_EQ(SpriteNameOf(jellyObject->GetComponent<engine::ToolkitSprite>()), "JellyfishDead");
            auto* trigger = jellyObject->GetComponent<engine::Collider2D>();
            EXPECT_TRUE(trigger->isTrigger());
            // 0.05 s is just past the 0.04 s delay; before it the collider is still a trigger.
            driver->RunFor(0.05);
            EXPECT_FALSE(trigger->isTrigger()) << "it drops as a solid after 0.04 s";
            EXPECT_EQ(jellyObject->GetComponent<engine::Rigidbody2D>()->bodyType(),
                      engine::RigidbodyType2D::Dynamic);
        }
    }
}

TEST_F(JellyfishTest, APopByTheFlyTheCharacterRidesIsCounted)
{
    Jellyfish& jelly = FloatingJellyfish();
    engine::Collider2D& fly = Popper("RescueFly");
    // The name alone makes a popper, but riding it as an animal needs the component too, so it is
    // added before the character is attached.
    fly.gameObject()->AddComponent<RescueFly>();
    W().AttachWobzel(fly.gameObject());
    ASSERT_TRUE(W().isRidingAnimal);
    jelly.OnTriggerEnter2D(fly);
    EXPECT_EQ(W().jellyHitOnFly, 1);
}

} // namespace
} // namespace tz

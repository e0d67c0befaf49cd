/*
 * Places ground creatures on a loaded run's terrain, steps the frame driver and reads back their
 * public state, sounds and physics bodies. Every test loads the run first, puts its creature well
 * to the right of the character and runs a frame before it looks at the result. A creature is then
 * set off either by calling its trigger or distance method directly, or by moving it towards the
 * character, who is left where he is. Sound and event counts add up over a test, so calling a
 * trigger twice and expecting a count of one shows that the repeat was ignored.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VehicleFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "hill_objects/creatures/Boulder2.h"
#include "hill_objects/creatures/DroolDude.h"
#include "hill_objects/creatures/EyeStick.h"
#include "hill_objects/creatures/EyeStickEye.h"
#include "hill_objects/creatures/EyeballDude.h"
#include "hill_objects/creatures/Grub.h"
#include "hill_objects/creatures/ManBear.h"
#include "hill_objects/creatures/Worm.h"

namespace tz {
namespace {

class GroundCreatureTest : public VehicleFixture {
protected:
    // Reads the live position at each call, so an offset added to it holds only for that moment; a
    // test that needs a distance kept has to place the object again.
    engine::Vec3 CharacterAt() const { return Wobzel::instance->transform()->position(); }

    // Puts `object` at `offset` from the character and lets one frame run.
    void HoldAt(engine::GameObject* object, engine::Vec3 offset)
    {
        // The z of the offset counts as well, so an offset with z 0 moves the object to the
        // character's own depth.
        object->transform()->SetPosition(CharacterAt() + offset);
        driver->Step(1);
    }

    static EyeStickEye* EyeOf(engine::GameObject* stalk)
    {
        // A stalk without this child gives null instead of a crash here, so the caller has to
        // check before using the eye.
        engine::Transform* eye = stalk->transform()->Find("EyeStick_Eye");
        return eye != nullptr ? eye->gameObject()->GetComponent<EyeStickEye>() : nullptr;
    }
};

TEST_F(GroundCreatureTest, TheBoulderOpensWithinFiveAndClosesOnlyFromSix)
{
    LoadRunPastFirstSecond();
    // Forty units is far beyond the closing distance, so the frame that follows leaves the boulder
    // shut for the first row of the table.
    engine::GameObject* object = PlaceOnHill("Boulder2", 40.0f, 1.0f);
    driver->Step(1);
    Boulder2& boulder = *object->GetComponent<Boulder2>();
    const auto* animator = object->GetComponent<engine::SpriteAnimator>();
    struct Step {
        float d;
        bool open;
        const char* clip;
    };
    // The distance 5.5 comes three times because its result depends on the state before it: shut
    // at first it stays shut, after 5.0 it stays open, after 6.0 it stays shut again. A single
    // threshold would fail one of these rows. The null clip in the first row skips the clip check,
    // as nothing has been opened or closed yet.
    const Step steps[] = {{5.5f, false, nullptr},          {5.0f, true, "Boulder2"},
                          {5.5f, true, "Boulder2"},        {5.9f, true, "Boulder2"},
                          {6.0f, false, "Boulder2_Close"}, {5.5f, false, "Boulder2_Close"},
                          {4.0f, true, "Boulder2"}};
    int opened = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.d);
        // Read before the call, so that only a change from shut to open is counted. The table
        // yields two, at 5.0 and at 4.0.
        const bool wasOpen = boulder.isTriggered;
        boulder.CheckDistance(s.d);
        opened += !wasOpen && boulder.isTriggered ? 1 : 0;
        EXPECT_EQ(boulder.isTriggered, s.open);
        if (s.clip != nullptr) {
            ASSERT_NE(animator->CurrentClip(), nullptr);
            EXPECT_EQ(animator->CurrentClip()->name, s.clip);
        }
    }
    // An opening may play any of five numbered sounds, so the test adds up all five names and does
    // not depend on which was picked.
    int mouthSounds = 0;
    for (int n = 1; n <= 5; ++n) {
        mouthSounds += Played("mouth-open-" + std::to_string(n));
    }
    EXPECT_EQ(mouthSounds, opened) << "one mouth sound per opening";
}

TEST_F(GroundCreatureTest, TheFirstStalkStartsTheLoopAndTheLastOneGoneStopsIt)
{
    // Pairs of distance and expected volume. The volume is full up to 15 and gone from 30, with a
    // straight fall between: (30 - 22.5) / 15 = 0.5. The values -4 and 45 check that it is clamped
    // at both ends.
    for (auto c : {std::pair{15.0f, 1.0f}, std::pair{22.5f, 0.5f}, std::pair{30.0f, 0.0f},
                   std::pair{0.0f, 1.0f}, std::pair{-4.0f, 1.0f}, std::pair{45.0f, 0.0f}}) {
        EXPECT_FLOAT_EQ(EyeStick::LoopVolume(c.first), c.second) << c.first;
    }
    LoadRunPastFirstSecond();
    // The count is static and shared by all stalks, so one left over from an earlier test would
    // shift every number below; the assert stops the test in that case.
    ASSERT_EQ(EyeStick::eyeCount, 0);
    std::vector<engine::GameObject*> stalks;
    for (float dx : {20.0f, 22.0f, 24.0f}) {
        stalks.push_back(PlaceOnHill("EyeStick", dx, -0.5f));
        driver->Step(1);
        EXPECT_TRUE(SoundManager::isPlayingSound("eye-stick-loop"));
    }
    EXPECT_EQ(EyeStick::eyeCount, 3);
    EXPECT_EQ(Calls(engine::AudioCall::Play, "eye-stick-loop"), 1) << "later stalks never restart it";
    // Two of the three go first: the loop has to outlive them and may stop only when the count
    // reaches zero, not whenever a stalk disappears.
    eng().Destroy(stalks[0]);
    eng().Destroy(stalks[1]);
    driver->Step(2);
    EXPECT_EQ(EyeStick::eyeCount, 1);
    EXPECT_TRUE(SoundManager::isPlayingSound("eye-stick-loop"));
    eng().Destroy(stalks[2]);
    driver->Step(2);
    EXPECT_EQ(EyeStick::eyeCount, 0);
    EXPECT_FALSE(SoundManager::isPlayingSound("eye-stick-loop"));
}

TEST_F(GroundCreatureTest, AStalkGrowsItsSegmentsAndTheEyeKnocksItLimpOnce)
{
    LoadRunPastFirstSecond();
    // Two stalks are needed because an eye reacts only once: one takes the touch, Trigger(true),
    // the other the blast, Trigger(false).
    engine::GameObject* touched = PlaceOnHill("EyeStick", 20.0f, -0.5f);
    engine::GameObject* blasted = PlaceOnHill("EyeStick", 25.0f, -0.5f);
    driver->Step(1);
    EyeStick& stalk = *touched->GetComponent<EyeStick>();
    // The size is asserted before front() is called, which is undefined on an empty vector.
    ASSERT_GE(stalk.segments.size(), 10u);
    ASSERT_LE(stalk.segments.size(), 15u);
    EXPECT_EQ(stalk.segments.front().Get(), stalk.stickObject.Get()) << "the pattern is the first segment";
    for (const auto& segment : stalk.segments) {
        ASSERT_NE(segment.Get(), nullptr);
        EXPECT_EQ(segment->gravityScale(), 0.0f);
    }
    EyeStickEye* eye = EyeOf(touched);
    ASSERT_NE(eye, nullptr);
    // Taken before the first trigger, so the check is relative to the eye's own mass. If the
    // second call also took effect, the factor would be 1.25 * 1.25 = 1.5625.
    const float mass = eye->selfRB->mass();

    eye->Trigger(true);
    eye->Trigger(true);
    EXPECT_EQ(eye->triggers, 1);
    EXPECT_FLOAT_EQ(eye->selfRB->mass(), mass * 1.25f) << "heavier once";
    EXPECT_FLOAT_EQ(eye->selfRB->gravityScale(), 1.95f);
    for (const auto& segment : stalk.segments) {
        EXPECT_FLOAT_EQ(segment->gravityScale(), EyeStick::LimpGravity);
    }
    EXPECT_EQ(eye->selfAnim->CurrentClip()->name, "EyestickEyeClose");
    EyeOf(blasted)->Trigger(false);
    // The one sound counted here is from the touched eye; a sound from the blast would make it
    // two.
    EXPECT_EQ(Played("eye-stick-hit"), 1) << "a blast knocks the eye down silently";
}

TEST_F(GroundCreatureTest, APoppedManBearResetsOnlyOnceItsHeadLeftTheWindowThenIsParked)
{
    LoadRunPastFirstSecond();
    ProceduralTerrain& hill = *ProceduralTerrain::instance.Get();
    engine::GameObject* object = PlaceOnHill("ManBear", 30.0f, 1.0f);
    // The bear joins the hill's own objects, so that the CleanupObjects calls below deal with it.
    object->transform()->SetParent(hill.objectContainer->transform(), true);
    driver->Step(1);
    ManBear& bear = *object->GetComponent<ManBear>();
    engine::Rigidbody2D* head = bear.headBody.Get();
    ASSERT_NE(head, nullptr);
    // A copy made before the pop: the local position to which the reset must bring the head back.
    const engine::Vec3 rest = bear.headRelStart;
    engine::Collider2D* manHead =
        object->transform()->Find("ManHead")->gameObject()->GetComponent<engine::Collider2D>();

    bear.Trigger();
    bear.Trigger();
    EXPECT_EQ(W().bearDecapitate, 1);
    EXPECT_EQ(Played("manbear-head-pop"), 1);
    EXPECT_EQ(head->bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_FALSE(manHead->enabled());

    // The man-bear leaves the window, its head stays in sight.
    const engine::Vec3 away = CharacterAt() + engine::Vec3{-400.0f, 0.0f, 0.0f};
    object->transform()->SetPosition(away);
    // Once popped, the head is a dynamic body and moves with every step, so it has to be put back
    // beside the character before each run of frames.
    auto keepHeadInSight = [&] {
        head->transform()->SetPosition(CharacterAt() + engine::Vec3{5.0f, 5.0f, 0.0f});
    };
    keepHeadInSight();
    driver->Step(1);
    // This first cleanup only starts the reset. With the head still in sight the bear stays
    // triggered, and a triggered bear must remain active.
    hill.CleanupObjects(false);
    EXPECT_TRUE(bear.isResetting);
    EXPECT_TRUE(manHead->enabled());
    EXPECT_TRUE(object->activeSelf()) << "a popped man-bear is not parked";
    for (int i = 0; i < 25; ++i) {
        keepHeadInSight();
        driver->RunFor(0.1);
    }
    EXPECT_TRUE(bear.isTriggered) << "2.5 s with its head in sight";

    head->transform()->SetPosition(away);
    // A little over one second, so that a reset allowed to take up to a second has surely
    // happened.
    driver->RunFor(1.1);
    EXPECT_FALSE(bear.isTriggered) << "reset within a second of the head leaving";
    EXPECT_FALSE(bear.isResetting);
    EXPECT_EQ(head->bodyType(), engine::RigidbodyType2D::Kinematic);
    // Compared in local coordinates, because the bear itself now stands 400 units away from where
    // it was popped.
    EXPECT_NEAR(head->transform()->localPosition().x, rest.x, 1e-3f);
    EXPECT_NEAR(head->transform()->localPosition().y, rest.y, 1e-3f);

    // The second cleanup finds the bear no longer triggered, and so may park it.
    hill.CleanupObjects(false);
    driver->Step(1);
    EXPECT_FALSE(object->activeSelf()) << "parked once its head is back";
}

TEST_F(GroundCreatureTest, AManBearWithoutItsHeadResetsAtOnce)
{
    LoadRunPastFirstSecond();
    engine::GameObject* object = PlaceOnHill("ManBear", 30.0f, 1.0f);
    driver->Step(1);
    ManBear& bear = *object->GetComponent<ManBear>();
    bear.Trigger();
    // With the head gone there is no position to wait for, so Untrigger has to finish the reset
    // within the call; no frame runs between it and the checks.
    eng().Destroy(bear.headBody->gameObject());
    driver->Step(1);
    bear.Untrigger();
    EXPECT_FALSE(bear.isTriggered);
    EXPECT_FALSE(bear.isResetting);
}

TEST_F(GroundCreatureTest, AWormSpitsEightGrubsAndAgainAfterInitWorm)
{
    LoadRunPastFirstSecond();
    engine::GameObject* object = PlaceOnHill("Worm", 30.0f, 1.0f);
    driver->Step(1);
    Worm& worm = *object->GetComponent<Worm>();
    EXPECT_FALSE(worm.didSpawn) << "out of reach";
    // The hill's list may already hold other objects, so the grubs are counted on top of this
    // size.
    const size_t listed = ProceduralTerrain::instance->ObjectList.size();

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        HoldAt(object, {4.0f, 1.0f, 0.0f});
        EXPECT_TRUE(worm.didSpawn);
        // The first grub is out in the very frame the worm comes within reach, the other seven
        // within the next second. Round one reads 1 and then 8, round two 8 + 1 = 9 and then 16.
        EXPECT_EQ(PiecesUnderPhysics("Grub").size(), static_cast<size_t>(8 * (round - 1) + 1));
        driver->RunFor(1.0);
        EXPECT_EQ(PiecesUnderPhysics("Grub").size(), static_cast<size_t>(8 * round));
        EXPECT_EQ(Played("worm-barf"), round);
        EXPECT_EQ(ProceduralTerrain::instance->ObjectList.size(), listed + static_cast<size_t>(8 * round));
        // Parked and reused: out of reach while it is re-armed.
        object->transform()->SetPosition(CharacterAt() + engine::Vec3{30.0f, 1.0f, 0.0f});
        // The move away has to come before this call: a worm re-armed within reach could spit
        // again at once.
        worm.InitWorm();
        EXPECT_FALSE(worm.didSpawn);
    }
    driver->RunFor(0.6);
    EXPECT_FALSE(worm.didSpawn) << "out of reach";
    // The last grub was spat at least 0.6 s ago, so by now all sixteen must have changed and moved
    // to the depth behind.
    for (Grub* grub : eng().FindObjectsOfType<Grub>()) {
        EXPECT_TRUE(grub->changed);
        EXPECT_FLOAT_EQ(grub->transform()->localPosition().z, Grub::BehindDepth);
    }
}

TEST_F(GroundCreatureTest, AnEyeballDudeFiresOnceWithinAQuarterSecondAndAgainLater)
{
    LoadRunPastFirstSecond();
    engine::GameObject* object = PlaceOnHill("EyeballDude", 30.0f, 1.0f);
    driver->Step(1);
    EyeballDude& dude = *object->GetComponent<EyeballDude>();
    ASSERT_EQ(dude.Eyes.size(), 2u);
    // Sideways and downward speed together show that the two are treated differently: the fall is
    // set to zero before the push, the sideways speed is kept. With a mass of 2, y becomes 10 / 2
    // = 5 and x becomes 3 + 5 / 2 = 5.5.
    W().GetBody()->SetVelocity({3.0f, -8.0f});

    dude.Trigger();
    EXPECT_NEAR(W().GetBody()->velocity().y, 10.0f / W().GetBody()->mass(), 1e-3f) << "its fall is cancelled";
    EXPECT_NEAR(W().GetBody()->velocity().x, 3.0f + 5.0f / W().GetBody()->mass(), 1e-3f);
    // The second trigger comes 0.1 s after the first and is ignored. Another 0.2 s brings the
    // total to 0.3 s, past the quarter second, so the third one counts.
    driver->RunFor(0.1);
    dude.Trigger();
    EXPECT_EQ(dude.triggers, 1);
    EXPECT_EQ(PiecesUnderPhysics("Eyeball").size(), 2u);
    EXPECT_EQ(Played("eyeball-pop"), 1);
    driver->RunFor(0.2);
    // Thrown eyes may be gone by now (cleaned up or landed out of the world): count the new ones.
    const size_t thrown = PiecesUnderPhysics("Eyeball").size();
    dude.Trigger();
    EXPECT_EQ(dude.triggers, 2);
    EXPECT_EQ(PiecesUnderPhysics("Eyeball").size(), thrown + 2u);
    for (const auto& eye : dude.Eyes) {
        EXPECT_FALSE(eye->gameObject()->activeSelf()) << "the dude keeps its own eyes";
    }
}

TEST_F(GroundCreatureTest, TheDroolEscapeCountsOnlyAfterTheDrool)
{
    LoadRunPastFirstSecond();
    // One dude passes without drooling and the other drools, so neither case inherits the other's
    // state.
    engine::GameObject* passed = PlaceOnHill("DroolDude", 30.0f, 1.0f);
    engine::GameObject* drooled = PlaceOnHill("DroolDude", 60.0f, 1.0f);
    driver->Step(1);
    EXPECT_FLOAT_EQ(passed->transform()->position().z, DroolDude::Depth);

    // At 1.5 the dude is close but outside its range of 1, so moving off to 8 afterwards must not
    // count as an escape.
    HoldAt(passed, {1.5f, 0.0f, 0.0f});
    HoldAt(passed, {8.0f, 0.0f, 0.0f});
    EXPECT_FALSE(passed->GetComponent<DroolDude>()->isTriggered);
    EXPECT_FALSE(W().droolEscape) << "no drool, no escape";

    DroolDude& dude = *drooled->GetComponent<DroolDude>();
    HoldAt(drooled, {0.8f, 0.0f, DroolDude::Depth});
    EXPECT_TRUE(dude.isTriggered);
    EXPECT_TRUE(dude.drool->activeSelf());
    EXPECT_EQ(W().droolLand, 1);
    HoldAt(drooled, {0.5f, 0.0f, 0.0f});
    HoldAt(drooled, {2.0f, 0.0f, 0.0f});
    EXPECT_EQ(W().droolLand, 1) << "it drools once";
    EXPECT_FALSE(W().droolEscape) << "twice the range is not yet away";
    // The escape needs more than twice the range: 2.0 was still too near, 2.1 is enough.
    HoldAt(drooled, {2.1f, 0.0f, 0.0f});
    EXPECT_TRUE(W().droolEscape);
}

} // namespace
} // namespace tz

/*
 * Checks the temporary weakening of a magnet and its spring after a blast. MakeSeat builds the
 * parts and steps one frame, RunOverride applies the weak values at once, and stepped frames then
 * run the delay and the regrowth. The tests count time in frames of 1/60 s and compare the
 * collider radius, magnet force and spring frequency with the values they started from.
 */
#include <string>

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/scene/Transform.h"
#include "gameplay/MagnetOverride.h"
#include "hill_objects/rides/RigidbodyMagnet.h"

namespace tz {
namespace {

// A seat with a magnet of reach 3 and strength 10 at (0, 1), a spring of 4 Hz and a held body at the
// magnet; blasts weaken the magnet to reach 1, strength 2 and 0.5 Hz.
class MagnetOverrideTest : public RunFixture {
protected:
    // Delay and regrowth are in seconds. The test of the leaving body is the one that passes the
    // last two arguments.
    void MakeSeat(float delay, float regrow, float maxDist = 0.0f, bool removeMagnet = false)
    {
        engine::GameObject* seat = eng().CreateObject("Seat");
        seat->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        engine::GameObject* magnetObj = eng().CreateObject("Magnet", seat);
        magnetObj->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
        col = magnetObj->AddComponent<engine::CircleCollider2D>();
        col->SetRadius(3.0f);
        col->SetTrigger(true);
        magnet = magnetObj->AddComponent<RigidbodyMagnet>();
        magnet->magnetForce = 10.0f;
        engine::GameObject* held = eng().CreateObject("Held");
        held->transform()->SetPosition({0.0f, 1.0f, 0.0f});
        body = held->AddComponent<engine::Rigidbody2D>();
        // Without gravity the body stays at its resting place unless the spring, the magnet or a
        // blast moves it.
        body->SetGravityScale(0.0f);
        spring = seat->AddComponent<engine::SpringJoint2D>();
        spring->SetConnectedBody(body);
        spring->SetFrequency(4.0f);
        over = seat->AddComponent<MagnetOverride>();
        over->magnet = magnet;
        over->spring = spring;
        over->affectBody = body;
        over->shrinkRadius = 1.0f;
        over->shrinkForce = 2.0f;
        over->shrinkFreq = 0.5f;
        over->delayTime = delay;
        over->regrowTime = regrow;
        over->maxAffectDist = maxDist;
        over->removeMagnetDuringDelay = removeMagnet;
        // The component has recorded its start values once this frame is over. They are the level
        // it grows back to, so the tests call RunOverride after it.
        driver->Step(1);
    }

    engine::CircleCollider2D* col = nullptr;
    RigidbodyMagnet* magnet = nullptr;
    engine::Rigidbody2D* body = nullptr;
    engine::SpringJoint2D* spring = nullptr;
    MagnetOverride* over = nullptr;
};

TEST_F(MagnetOverrideTest, StaysWeakForTheDelayThenGrowsBackLinearly)
{
    MakeSeat(1.0f, 2.0f);
    EXPECT_FLOAT_EQ(over->startRadius, 3.0f);
    EXPECT_FLOAT_EQ(over->startForce, 10.0f);
    EXPECT_FLOAT_EQ(over->startFreq, 4.0f);

    // A blast of zero weakens the magnet without pushing the body, which the velocity checks below
    // confirm.
    over->RunOverride(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(col->radius(), 1.0f);
    EXPECT_FLOAT_EQ(magnet->magnetForce, 2.0f);
    EXPECT_FLOAT_EQ(spring->frequency(), 0.5f);
    EXPECT_FLOAT_EQ(body->velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(body->velocity().y, 0.0f);

    driver->Step(59); // just under 1 s: still the weak magnet
    EXPECT_FLOAT_EQ(magnet->magnetForce, 2.0f);
    EXPECT_FLOAT_EQ(col->radius(), 1.0f);

    // 59 + 61 = 120 frames: 1 s of delay and 1 s of the 2 s regrowth, a fraction of 0.5. Force is
    // 2 + 8 * 0.5 = 6, radius 1 + 2 * 0.5 = 2 and frequency 0.5 + 3.5 * 0.5 = 2.25. One frame
    // changes the force by 8 / 120, about 0.07, so each tolerance allows an error of one frame.
    driver->Step(61); // 2 s after the blast: half way back
    EXPECT_NEAR(magnet->magnetForce, 6.0f, 0.1f);
    EXPECT_NEAR(col->radius(), 2.0f, 0.03f);
    EXPECT_NEAR(spring->frequency(), 2.25f, 0.05f);

    // 150 frames leave 1.5 s of the 2 s regrowth done: 2 + 8 * 0.75 = 8.
    driver->Step(30); // 2.5 s: three quarters
    EXPECT_NEAR(magnet->magnetForce, 8.0f, 0.1f);

    // Frame 181 is one past the end, so the start values must be back exactly.
    driver->Step(31); // past 3 s: full strength, override over
    EXPECT_FLOAT_EQ(magnet->magnetForce, 10.0f);
    EXPECT_FLOAT_EQ(col->radius(), 3.0f);
    EXPECT_FLOAT_EQ(spring->frequency(), 4.0f);
    EXPECT_FALSE(over->IsOverriding());
}

TEST_F(MagnetOverrideTest, ABlastPushesTheHeldBodyFiveTimesAndRestartsTheDelay)
{
    MakeSeat(1.0f, 2.0f);
    over->RunOverride(2.0f, 4.0f);
    // The blast acts as an impulse: 5 * (2, 4) = (10, 20), divided by the mass. It is read before
    // any frame runs, while spring and magnet have not yet changed it.
    EXPECT_NEAR(body->velocity().x, 10.0f / body->mass(), 1e-3f);
    EXPECT_NEAR(body->velocity().y, 20.0f / body->mass(), 1e-3f);

    // 1.5 s in, 0.5 s into the regrowth, the force is above its weak value, so the next blast has
    // something to undo.
    driver->Step(90); // regrowing
    EXPECT_GT(magnet->magnetForce, 2.0f);
    over->RunOverride(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(magnet->magnetForce, 2.0f);
    EXPECT_FLOAT_EQ(over->waitTimer, 0.0f);
    EXPECT_FLOAT_EQ(over->growTimer, 0.0f);
}

TEST_F(MagnetOverrideTest, EndsAtOnceWhenTheHeldBodyLeaves)
{
    MakeSeat(1.0f, 2.0f, 2.0f, true);
    over->RunOverride(0.0f, 0.0f);
    // The magnet is moved 10 down during the delay; the body at its resting place counts as held.
    EXPECT_FLOAT_EQ(magnet->transform()->localPosition().y, -9.0f);
    body->SetVelocity({});
    // The magnet is now 10 away from the body and the limit is 2, yet the override goes on: the
    // distance is taken from the resting place, not from the moved magnet.
    driver->Step(10);
    EXPECT_TRUE(over->IsOverriding());
    EXPECT_FLOAT_EQ(magnet->magnetForce, 2.0f);

    // 5 to the side is beyond the limit of 2. With 11 of the 60 delay frames run, everything
    // returns in one frame, without the gradual regrowth.
    body->transform()->SetPosition({5.0f, 1.0f, 0.0f});
    driver->Step(1);
    EXPECT_FALSE(over->IsOverriding());
    EXPECT_FLOAT_EQ(magnet->magnetForce, 10.0f);
    EXPECT_FLOAT_EQ(col->radius(), 3.0f);
    EXPECT_FLOAT_EQ(spring->frequency(), 4.0f);
    EXPECT_FLOAT_EQ(magnet->transform()->localPosition().y, 1.0f);
}

TEST_F(MagnetOverrideTest, WarnsOfAMissingMagnetOrSpringAndWorksWithWhatItHas)
{
    engine::GameObject* seat = eng().CreateObject("SlugSeat");
    auto* lone = seat->AddComponent<MagnetOverride>();
    lone->shrinkFreq = 1.0f;
    driver->Step(1);
    EXPECT_EQ(LogCount("no RigidbodyMagnet assigned to MagnetOverride on SlugSeat"), 1);
    EXPECT_EQ(LogCount("no SpringJoint2D assigned to MagnetOverride on SlugSeat"), 1);
    // No body is assigned either, so the blast has nothing to push. The call and the frames after
    // it must get by with all three references empty.
    lone->RunOverride(1.0f, 1.0f);
    driver->Step(5);
    EXPECT_EQ(lone->magCol.Get(), nullptr);
}

} // namespace
} // namespace tz

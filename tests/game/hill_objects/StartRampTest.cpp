/*
 * Tests the ramps at the start of a run and the trash can beside them: what sets each off, what it
 * does to bike and character, and that it does so once. Most tests place a ramp, step the driver
 * so that it can start, and then call its trigger or collision handler with a chosen collider,
 * which avoids having to ride into it. Effects that take time, such as the portal dive, the boot's
 * kick and the catapult's throw, are then awaited by running the driver. The character's flags,
 * such as isLaunched and isPortaling, show the outcome.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "HillObjectsFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "hill_objects/hazards/TrashDebris.h"
#include "hill_objects/ramps/BootRamp.h"
#include "hill_objects/ramps/CatapultRamp.h"
#include "hill_objects/ramps/PortalRamp.h"
#include "hill_objects/ramps/StickTireRamp.h"
#include "hill_objects/ramps/TrampRamp.h"
#include "hill_objects/ramps/Trashcan.h"

namespace tz {
namespace {

class StartRampTest : public HillObjectsFixture {
protected:
    // Holds the free character still in the air where it is.
    void HoldCharacter()
    {
        // A kinematic body ignores gravity and forces, but keeps any speed it has, so that is
        // cleared as well. A test that wants the character pushed must make the body dynamic
        // again.
        W().GetBody()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        W().GetBody()->SetVelocity({});
    }

    // A body with a collider of that name, at a point, without gravity.
    engine::GameObject* Collider(const std::string& name, engine::Vec3 at,
                                 engine::GameObject* parent = nullptr)
    {
        engine::GameObject* object = eng().CreateObject(name, parent);
        object->transform()->SetPosition(at);
        // Each object gets a body of its own even when it has a parent, so a wheel and its bike
        // can be pushed separately.
        object->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
        object->AddComponent<engine::BoxCollider2D>()->SetSize({0.2f, 0.2f});
        return object;
    }
};

TEST_F(StartRampTest, TheTrashCanOpensWithinTwoUnitsAndThrows15Pieces)
{
    LoadRun();
    driver->RunFor(0.6);
    HoldCharacter();
    const engine::Vec3 at = W().transform()->position();
    // Placed at exactly 2 units, because the limit itself does not count: 2.0 stays shut and 1.9
    // opens.
    engine::GameObject* can = Place("Trashcan", {at.x + 2.0f, 0.0f, 0.0f});
    driver->Step(2);
    EXPECT_FALSE(can->GetComponent<Trashcan>()->isTriggered) << "exactly 2 units before stays shut";
    can->transform()->SetPosition({at.x + 1.9f, 0.0f, 0.0f});
    driver->Step(1);
    EXPECT_TRUE(can->GetComponent<Trashcan>()->isTriggered);
    EXPECT_FALSE(W().isLaunched) << "off the bike the launch check does nothing";
    std::vector<std::string> pieces = PiecesUnderPhysics("Debris");
    ASSERT_EQ(pieces.size(), 15u);
    for (const std::string& sprite : pieces) {
        // Six characters of prefix and two digits. The length is asserted first so that the number
        // can be read from position 6.
        ASSERT_EQ(sprite.size(), 8u) << sprite;
        int number = std::stoi(sprite.substr(6));
        EXPECT_EQ(sprite.substr(0, 6), "Trash_");
        EXPECT_GE(number, 1) << sprite;
        EXPECT_LE(number, 18) << sprite;
    }
    // One full turn a second, clockwise, since negative angles turn that way.
    EXPECT_NEAR(can->transform()->Find("Lid")->GetComponent<engine::Rigidbody2D>()->angularVelocity(),
                -360.0f, 1.0f);
}

TEST_F(StartRampTest, PieceNamesAlwaysHaveTwoDigits)
{
    EXPECT_EQ(TrashDebris::SpriteName("Trash_", 1), "Trash_01");
    EXPECT_EQ(TrashDebris::SpriteName("Trash_", 9), "Trash_09");
    EXPECT_EQ(TrashDebris::SpriteName("Trash_", 18), "Trash_18");
    // The prefix is used as given, with no underscore added; only the number is padded.
    EXPECT_EQ(TrashDebris::SpriteName("TNTDebris", 5), "TNTDebris05");
}

TEST_F(StartRampTest, TheTrampolineBouncesBikesFullyAndTheCharacterAQuarter)
{
    LoadRun();
    HoldCharacter();
    engine::GameObject* tramp = Place("Trampoline", {500, 0, 0});
    auto* trampoline = tramp->GetComponent<TrampRamp>();
    // Read from the trampoline, so the test holds for another force too.
    const float force = trampoline->bounceForce;
    engine::GameObject* bike = Collider("Bike", {500, 5, 0});
    engine::GameObject* wheel = Collider("Wheel-Front", {500, 4, 0}, bike);
    // The character has to be dynamic again, because a kinematic body takes no impulse. Gravity
    // goes off so that it does not fall in the step that follows.
    W().GetBody()->SetBodyType(engine::RigidbodyType2D::Dynamic);
    W().GetBody()->SetGravityScale(0.0f);
    driver->Step(1);
    struct Case {
        engine::GameObject* entering;
        engine::Rigidbody2D* pushed;
        float impulse;
    };
    auto* bikeBody = bike->GetComponent<engine::Rigidbody2D>();
    // The wheel and the bike both push the bike with the full force, while the character gets a
    // quarter of it.
    for (Case c : {Case{wheel, bikeBody, force}, Case{bike, bikeBody, force},
                   Case{W().gameObject(), W().GetBody(), force * 0.25f}}) {
        c.pushed->SetVelocity({});
        // The wheel's speed is cleared in each round, so the check after the loop can tell that
        // the push went to the bike and not to the wheel.
        wheel->GetComponent<engine::Rigidbody2D>()->SetVelocity({});
        trampoline->OnTriggerEnter2D(*c.entering->GetComponent<engine::Collider2D>());
        // Speed times mass gives back the impulse, whatever the body weighs.
        EXPECT_NEAR(c.pushed->velocity().y * c.pushed->mass(), c.impulse, 1e-3f) << c.entering->name();
    }
    EXPECT_EQ(wheel->GetComponent<engine::Rigidbody2D>()->velocity().y, 0.0f) << "a wheel pushes its bike";
    EXPECT_EQ(Played("trampoline-bounce"), 3) << "every bounce sounds";
    EXPECT_EQ(W().trampolineHit, 1) << "one count per trampoline";
    // An object that is neither vehicle nor character must not bounce, so the count of sounds
    // stays at 3.
    trampoline->OnTriggerEnter2D(*eng().CreateObject("Bomb")->AddComponent<engine::CircleCollider2D>());
    EXPECT_EQ(Played("trampoline-bounce"), 3);
}

TEST_F(StartRampTest, ThePortalTakesOnlyTheCharacterOnceAndItsFigureDives)
{
    LoadRunOnBike();
    driver->RunFor(0.6);
    engine::GameObject* object =
        Place("PortalRamp", BikeObject()->transform()->position() + engine::Vec3{6, -0.75f, 4.8f});
    auto* portal = object->GetComponent<PortalRamp>();
    driver->Step(1);
    // Bike and wheel come first, while the portal is still unused. After the character has gone
    // in, they would be ignored in either case and prove nothing.
    portal->OnTriggerEnter2D(*BikeObject()->GetComponent<engine::Collider2D>());
    portal->OnTriggerEnter2D(
        *BikeObject()->transform()->Find("Wheel-Front")->GetComponent<engine::Collider2D>());
    EXPECT_FALSE(portal->isTriggered) << "the bike and its wheels are ignored";
    engine::GameObject* figure = portal->animatedWobzelClone.Get();
    // Taken before the dive starts, because the end position is checked as a distance from here.
    const engine::Vec3 start = figure->transform()->localPosition();
    portal->OnTriggerEnter2D(*W().gameObject()->GetComponent<engine::Collider2D>());
    EXPECT_TRUE(portal->isTriggered);
    EXPECT_TRUE(W().isPortaling);
    EXPECT_TRUE(figure->activeSelf());
    EXPECT_FALSE(portal->rampTrigger->enabled());
    EXPECT_EQ(Played("teleporter-1"), 1);
    EXPECT_TRUE(figure->transform()->Find("Bike/Wheel-Front")->gameObject()->activeSelf())
        << "dressed as the bike";
    // Looks at the figure in the middle of the dive, 0.2 s in, where its scale is 6.5. By 0.45 s
    // it has shrunk to 0.01, moved 40 across and 13 up, and been switched off.
    driver->RunFor(0.2);
    EXPECT_NEAR(figure->transform()->localScale().x, 6.5f, 0.05f);
    driver->RunFor(0.25);
    EXPECT_FALSE(figure->activeSelf());
    EXPECT_NEAR(figure->transform()->localScale().x, 0.01f, 1e-3f);
    EXPECT_NEAR(figure->transform()->localScale().y, 0.01f, 1e-3f);
    EXPECT_NEAR(figure->transform()->localPosition().x - start.x, 40.0f, 0.01f);
    EXPECT_NEAR(figure->transform()->localPosition().y - start.y, 13.0f, 0.01f);
    // Entering again must not restart the dive or its sound.
    portal->OnTriggerEnter2D(*W().gameObject()->GetComponent<engine::Collider2D>());
    EXPECT_EQ(Played("teleporter-1"), 1) << "once";
    // The trick carries character and bike far down the hill and lets them out launched.
    ASSERT_TRUE(driver->RunUntil([&] { return !W().isPortaling; }, 4.0, "out of the portal"));
    EXPECT_TRUE(W().isLaunched);
    EXPECT_TRUE(W().isAttached) << "still on the bike";
    EXPECT_GT(BikeObject()->transform()->position().x, ProceduralTerrain::instance->slopeStart + 400.0f);
    EXPECT_GT(ProceduralTerrain::instance->GetGroundHeightToObject(*BikeObject()), 0.0f)
        << "above the ground";
}

TEST_F(StartRampTest, AMissingFigurePartIsLoggedAndSkipped)
{
    LoadRunOnBike();
    engine::GameObject* object = Place("PortalRamp", {0, 0, 0});
    auto* portal = object->GetComponent<PortalRamp>();
    // The bike has no part of this name. The call has to log that and return, not fail on a null
    // part.
    portal->MatchBikeSprite("Exhaust", false);
    EXPECT_EQ(LogCount("could not match animation parts for Exhaust"), 1);
}

TEST_F(StartRampTest, TheStickTireRampFallsApartOnce)
{
    LoadRun();
    engine::GameObject* object = Place("RampStickTire", {600, 0, 0});
    auto* ramp = object->GetComponent<StickTireRamp>();
    driver->Step(1);
    // The handler is called directly with the character's collider, so the fall begins at once and
    // the parts can be checked without a step.
    ramp->OnTriggerEnter2D(*W().gameObject()->GetComponent<engine::Collider2D>());
    EXPECT_TRUE(ramp->isTriggered);
    EXPECT_FALSE(ramp->baseRamp->enabled());
    for (const auto& part : ramp->rampParts) {
        // No constraints left means the part is free to move and turn; before this, they hold the
        // ramp together.
        EXPECT_EQ(part->constraints(), 0u);
        EXPECT_TRUE(part->GetComponent<engine::Collider2D>()->enabled());
        // The tire is told from the sticks by its circle collider, and it alone may move forward.
        bool tire = part->GetComponent<engine::CircleCollider2D>() != nullptr;
        EXPECT_EQ(part->velocity().x > 0.0f, tire) << "the tire rolls on, the sticks fall back";
    }
    engine::Vec2 tireSpeed = ramp->rampParts.back()->velocity();
    ramp->OnTriggerEnter2D(*eng().CreateObject("Bike")->AddComponent<engine::CircleCollider2D>());
    // Exact equality is right here: no step is run between the two readings, so only a second kick
    // could change the speed.
    EXPECT_EQ(ramp->rampParts.back()->velocity().x, tireSpeed.x) << "once";
}

TEST_F(StartRampTest, BootAndCatapultMarkTheLaunchAtOnce)
{
    LoadRun();
    HoldCharacter();
    engine::GameObject* boot = Place("BootRamp", {700, 0, 0});
    engine::GameObject* bike = Collider("Bike", {700, 1, 0});
    driver->Step(1);
    auto* ramp = boot->GetComponent<BootRamp>();
    ramp->OnTriggerEnter2D(*bike->GetComponent<engine::Collider2D>());
    // The launch flags are set on contact, before the bike has been kicked, so the launch counts
    // from the touch.
    EXPECT_TRUE(W().isLaunched);
    EXPECT_TRUE(W().isRampLaunched);
    EXPECT_FALSE(ramp->rampTrigger->enabled());
    auto* body = bike->GetComponent<engine::Rigidbody2D>();
    EXPECT_EQ(body->velocity().x, 0.0f) << "the kick waits for the swing";
    driver->RunFor(0.2);
    // Speed times mass is the impulse, compared with the kick's x part after 0.2 s, when the swing
    // is over.
    EXPECT_NEAR(body->velocity().x * body->mass(), ramp->kickForce.x, 0.05f) << "kicked when the swing ends";

    // A fresh run for the catapult, this time with the real bike. The boot and the made-up bike
    // belong to the run before and are not used again.
    LoadRunOnBike();
    driver->RunFor(0.6);
    engine::GameObject* catapult =
        Place("CatapultRamp", BikeObject()->transform()->position() + engine::Vec3{3, -0.75f, 4.8f});
    driver->Step(1);
    engine::Collision2D touch;
    // The handler gets a collision with just the object filled in. The wheel is passed, yet it is
    // the whole bike that must be taken up by the arm.
    touch.gameObject = BikeObject()->transform()->Find("Wheel-Front")->gameObject();
    catapult->GetComponent<CatapultRamp>()->OnCollisionEnter2D(touch);
    EXPECT_TRUE(BikeObject()->transform()->parent() == catapult->transform()) << "carried by the arm";
    ASSERT_TRUE(driver->RunUntil([&] { return W().isLaunched; }, 1.0, "thrown"));
    EXPECT_TRUE(W().isRampLaunched);
    // The bike must be let go on launch, or it would go on moving with the arm.
    EXPECT_NE(BikeObject()->transform()->parent(), catapult->transform());
}

} // namespace
} // namespace tz

/*
 * Checks how explosions push bodies and what sets off the hazards that cause them. RadialBlast is
 * tested first, as a bare formula and then on bodies in the world, and the bombs, TNT, eye, trash
 * can, toaster and retired ramp bomb follow. Most tests place an object, clear the velocities,
 * call its trigger or contact handler directly and read the push back as velocity times mass.
 * Velocities have to be cleared just before the trigger, or earlier motion would be counted as
 * part of the blast.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "HillObjectsFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "hill_objects/common/RadialBlast.h"
#include "hill_objects/hazards/Bomb.h"
#include "hill_objects/hazards/Eye_Small.h"
#include "hill_objects/hazards/Toaster.h"
#include "hill_objects/hazards/TrashHit.h"
#include "hill_objects/hazards/TrashcanHill.h"
#include "hill_objects/ramps/BombRamp.h"
#include "hill_objects/ramps/TNT.h"
#include "hill_objects/rescue/Fly.h"
#include "hill_objects/rides/RideProtocol.h"

namespace tz {
namespace {

class BlastTest : public HillObjectsFixture {
protected:
    // A free body with a small circle at a world point, without gravity.
    engine::Rigidbody2D* Ball(const std::string& name, engine::Vec3 at)
    {
        engine::GameObject* object = eng().CreateObject(name);
        object->transform()->SetPosition(at);
        auto* body = object->AddComponent<engine::Rigidbody2D>();
        // With no gravity, speed found on the ball after a blast comes from the push.
        body->SetGravityScale(0.0f);
        object->AddComponent<engine::CircleCollider2D>()->SetRadius(0.1f);
        return body;
    }

    // An impulse changes velocity by impulse / mass. Multiplying by the mass gives the push back,
    // so it can be compared with the blast's strength whatever the body weighs.
    static engine::Vec2 Impulse(const engine::Rigidbody2D& body) { return body.velocity() * body.mass(); }

    static engine::Collision2D ContactWith(engine::GameObject* other)
    {
        // Only the other object is filled in, the rest of the contact keeps its defaults. A
        // handler tested through this must not depend on contact points or speeds.
        engine::Collision2D collision;
        collision.gameObject = other;
        return collision;
    }
};

TEST_F(BlastTest, ThePushFallsOffLinearlyToTheRim)
{
    struct Case {
        float radius, strength, distance;
    };
    // The push is (radius - distance) * strength: the first case gives (5 - 1) * 5 = 20, the third
    // (15 - 3) * 90 = 1080. The fourth lies exactly on the rim, where the push has fallen to 0.
    for (Case c : {Case{5, 5, 1}, Case{5, 5, 4.5f}, Case{15, 90, 3}, Case{7.5f, 5, 7.5f}, Case{7, 10, 2}}) {
        engine::Vec2 push = RadialBlast::Push({c.distance, 0, 0}, c.radius, c.strength);
        EXPECT_NEAR(push.x, (c.radius - c.distance) * c.strength, 1e-3f) << c.radius << " " << c.distance;
        EXPECT_NEAR(push.y, 0.0f, 1e-5f);
    }
    // The offset (3, 4) is 5 long, so the push is (10 - 5) * 2 = 10, shared out along the
    // direction (0.6, 0.8) as 6 and 8.
    engine::Vec2 diagonal = RadialBlast::Push({3, 4, 0}, 10, 2);
    EXPECT_NEAR(diagonal.x, 0.6f * 5 * 2, 1e-3f);
    EXPECT_NEAR(diagonal.y, 0.8f * 5 * 2, 1e-3f);
    // An offset of zero has no direction. The push has to come out as zero, not as the result of
    // dividing by a zero length.
    engine::Vec2 centre = RadialBlast::Push({0, 0, 0}, 5, 5);
    EXPECT_EQ(centre.x, 0.0f);
    EXPECT_EQ(centre.y, 0.0f);
}

TEST_F(BlastTest, TheBlastPushesEachBodyInRangeOncePerCollider)
{
    LoadRun();
    engine::Vec3 c{100, 50, 0};
    engine::Rigidbody2D* near = Ball("Near", c + engine::Vec3{2, 0, 0});
    engine::Rigidbody2D* twice = Ball("Twice", c + engine::Vec3{0, 3, 0});
    // A second collider on the same body makes the blast find this body twice.
    twice->gameObject()->AddComponent<engine::BoxCollider2D>()->SetSize({0.2f, 0.2f});
    // The distance of 6 less the ball's radius of 0.1 is still more than the blast's radius of 5,
    // so not even its edge is touched.
    engine::Rigidbody2D* far = Ball("Far", c + engine::Vec3{6, 0, 0});
    engine::Rigidbody2D* centre = Ball("Centre", c);
    driver->Step(1);
    int hooked = 0;
    // The hook runs for each collider found. It returns false here, and the impulses below show
    // that the ordinary push is then still given.
    int pushed =
        RadialBlast::Apply(c, 5, 5, [&](engine::Collider2D& collider, engine::Rigidbody2D&, engine::Vec2) {
            hooked += collider.gameObject()->name() == "Twice" ? 1 : 0;
            return false;
        });
    // The body in the centre is counted although its push is zero, so the result is the number of
    // colliders handled, not of bodies moved.
    EXPECT_EQ(pushed, 4) << "near, twice two colliders, centre";
    EXPECT_EQ(hooked, 2);
    // (5 - 2) * 5 = 15 for the near ball. The double one is 3 away and gets (5 - 3) * 5 = 10 for
    // each of its colliders.
    EXPECT_NEAR(Impulse(*near).x, 15.0f, 0.01f);
    EXPECT_NEAR(Impulse(*twice).y, 2 * 10.0f, 0.01f) << "pushed once per collider";
    EXPECT_EQ(far->velocity().x, 0.0f);
    EXPECT_NEAR(centre->velocity().x, 0.0f, 1e-5f);
}

TEST_F(BlastTest, FirstKindTntLaunchesTheRiderAndTheQuarterIsAThirdAsStrong)
{
    // Each call loads a fresh run with the same set-up, so that only the template and the
    // multiplier differ between the two launches.
    auto launch = [&](const char* name, float power) {
        LoadRunOnBike();
        driver->RunFor(0.6);
        engine::GameObject* bike = BikeObject();
        // Just behind the rider, not yet passed by half a unit.
        engine::GameObject* tnt =
            Place(name, bike->transform()->position() + engine::Vec3{-0.3f, -0.3f, 0.2f});
        tnt->GetComponent<TNT>()->powerMultiplier = power;
        W().CurrentSpeed = 0.15f;
        // Starting from rest makes the velocity after the blast proportional to the multiplier,
        // which the ratios below rely on.
        BikeBody().SetVelocity({0.0f, 0.0f});
        tnt->GetComponent<TNT>()->TriggerTNT();
        EXPECT_FALSE(W().isAttached) << name;
        EXPECT_TRUE(W().isLaunched) << name;
        // The object is hidden at once but stays in the scene until its clip has ended, as the
        // last check of this test shows.
        EXPECT_FALSE(tnt->GetComponent<engine::Renderer>()->enabled());
        EXPECT_NE(driver->Find("Explosion"), nullptr);
        // Both velocities are read before another physics step, so neither gravity nor drag has
        // changed them yet.
        return std::pair{W().GetBody()->velocity(), BikeBody().velocity()};
    };
    auto [rider, bike] = launch("TNT", 1.0f);
    auto [quarterRider, quarterBike] = launch("TNT_Quarter", 0.3f);
    EXPECT_GT(rider.x, 10.0f);
    // The two launches differ by the factor 0.3 / 1.0, on both axes and for the bike as well as
    // the rider.
    EXPECT_NEAR(quarterRider.x / rider.x, 0.3f, 0.01f);
    EXPECT_NEAR(quarterRider.y / rider.y, 0.3f, 0.01f);
    EXPECT_NE(bike.x, 0.0f) << "the blast reaches the bike too";
    EXPECT_NEAR(quarterBike.x / bike.x, 0.3f, 0.01f);
    driver->Step(1);
    std::vector<std::string> debris = PiecesUnderPhysics("Debris");
    EXPECT_EQ(debris.size(), 15u);
    for (const std::string& sprite : debris) {
        // rfind with start position 0 can only match at the beginning, so a result of 0 means that
        // the name starts with this prefix.
        EXPECT_EQ(sprite.rfind("TNTDebris0", 0), 0u) << sprite;
    }
    ASSERT_TRUE(
        driver->RunUntil([&] { return driver->Find("TNT_Quarter") == nullptr; }, 3.0, "gone with its clip"));
}

TEST_F(BlastTest, ABoostBombPushesBikeAndRiderWithoutDetaching)
{
    LoadRunOnBike();
    driver->RunFor(0.6);
    engine::GameObject* bomb =
        Place("Boost_Bomb", BikeObject()->transform()->position() + engine::Vec3{3, -0.3f, 0.2f});
    bomb->GetComponent<TNT>()->powerMultiplier = 1.5f;
    driver->Step(1);
    EXPECT_FLOAT_EQ(bomb->GetComponent<TNT>()->maxRange, 15.0f);
    // The step before may have changed the bike's speed, so it is cleared here, after that step
    // and right before the trigger.
    BikeBody().SetVelocity({0.0f, 0.0f});
    bomb->GetComponent<TNT>()->TriggerTNT();
    EXPECT_TRUE(W().isAttached) << "the rider stays on";
    EXPECT_FALSE(W().isLaunched);
    engine::Vec2 push = Impulse(BikeBody());
    // The bomb lies ahead of the bike, yet the push goes forward and equally far up. So this kind
    // does not push away from its centre. The 135 is 1.5 times the 90 that the retired ramp bomb
    // gives in the last test.
    EXPECT_NEAR(push.x, 135.0f, 0.5f);
    EXPECT_NEAR(push.y, 135.0f, 0.5f);
}

TEST_F(BlastTest, BombsGoOffOnlyForTheirNames)
{
    // The bomb belongs to no game object. SetsOff must therefore decide from the name and
    // explodeOnGround alone.
    Bomb bomb;
    EXPECT_TRUE(bomb.SetsOff("Wobzel"));
    EXPECT_TRUE(bomb.SetsOff("wobzel-slug"));
    EXPECT_TRUE(bomb.SetsOff("RescueFly"));
    EXPECT_TRUE(bomb.SetsOff("MonsterTruck3"));
    EXPECT_FALSE(bomb.SetsOff("Bike"));
    EXPECT_FALSE(bomb.SetsOff("Chunk"));
    // With this flag on, a piece of ground that was refused a moment ago sets the bomb off.
    bomb.explodeOnGround = true;
    EXPECT_TRUE(bomb.SetsOff("Chunk"));
}

TEST_F(BlastTest, TheCharacterAndItsRidesAreOneTestForEveryHazard)
{
    struct Case {
        const char* name;
        bool characterOrRide;
        bool characterOrFly;
    };
    // The false rows include near misses: RescueFlyer shows that the fly's name must match in
    // full, and wobzel that case matters. MonsterTruck3 shows that the truck's name may carry a
    // suffix. The two columns differ only for the trucks.
    const Case cases[] = {
        {"Wobzel", true, true},         {"RescueFly", true, true}, {"MonsterTruck", true, false},
        {"MonsterTruck3", true, false}, {"Bike", false, false},    {"RocketShip", false, false},
        {"RescueFlyer", false, false},  {"wobzel", false, false},  {"", false, false},
    };
    Bomb bomb;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RideProtocol::IsCharacterOrRide(c.name), c.characterOrRide);
        EXPECT_EQ(RideProtocol::IsCharacterOrFly(c.name), c.characterOrFly) << "the airplane's variant";
        EXPECT_EQ(bomb.SetsOff(c.name), c.characterOrRide);
        // This test takes an object, not a name, so an otherwise empty one is made for each row.
        EXPECT_EQ(TrashHit::Bursts(*eng().CreateObject(c.name)), c.characterOrRide);
    }
}

TEST_F(BlastTest, TheBombPushesAFreeCharacterHarderAndARiderThroughItsFly)
{
    LoadRun();
    Wobzel& w = W();
    w.GetBody()->SetGravityScale(0.0f);
    w.GetBody()->SetVelocity({});
    engine::Vec3 at = w.transform()->position();
    engine::GameObject* bomb = Place("Bomb", at + engine::Vec3{-2, 0, 0});
    // Without gravity the bomb stays level with the character, 2 units to its left, so the push is
    // along x.
    bomb->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
    driver->Step(1);
    w.GetBody()->SetVelocity({});
    bomb->GetComponent<Bomb>()->OnCollisionEnter2D(ContactWith(w.gameObject()));
    EXPECT_EQ(w.bombHit, 1);
    // (7.5 - 2) * 5 = 27.5 is the plain push, and the free character's factor of 1.25 makes it
    // 34.375. The tolerance leaves room for a slight shift during the step.
    EXPECT_NEAR(Impulse(*w.GetBody()).x, (7.5f - 2.0f) * 5.0f * 1.25f, 0.6f);
    // The second contact must find the bomb already spent, or one bomb would count as two hits.
    bomb->GetComponent<Bomb>()->OnCollisionEnter2D(ContactWith(w.gameObject()));
    EXPECT_EQ(w.bombHit, 1) << "once";

    // Riding the fly: the fly takes the push, the character's body none.
    engine::GameObject* ride = eng().CreateObject("RescueFly");
    ride->transform()->SetPosition(at);
    ride->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
    ride->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    eng().CreateObject("Seat", ride);
    Fly* fly = ride->AddComponent<Fly>();
    w.AttachWobzel(ride);
    driver->Step(1);
    engine::GameObject* second = Place("Bomb", w.transform()->position() + engine::Vec3{-2, 0, 0});
    second->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
    driver->Step(1);
    // Cleared so that the exact zero expected below can only mean that the rider's body got no
    // push.
    w.GetBody()->SetVelocity({});
    second->GetComponent<Bomb>()->TriggerBomb(false);
    // At least one, because the check is on who takes the push, not on how often the fly is
    // reached.
    EXPECT_GE(fly->punches, 1) << "the fly takes the push";
    EXPECT_EQ(w.GetBody()->velocity().x, 0.0f) << "not the rider";
}

TEST_F(BlastTest, TheSmallEyePushesAFreeCharacterThreeTimesAsHard)
{
    LoadRun();
    Wobzel& w = W();
    w.GetBody()->SetGravityScale(0.0f);
    engine::GameObject* eye = Place("Eye", w.transform()->position() + engine::Vec3{-1, 0, 0});
    eye->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
    driver->Step(1);
    w.GetBody()->SetVelocity({});
    eye->GetComponent<Eye_Small>()->OnCollisionEnter2D(ContactWith(w.gameObject()));
    EXPECT_TRUE(eye->GetComponent<Eye_Small>()->isTriggered);
    // (5 - 1) * 8 = 32, three times that for a free character is 96.
    EXPECT_NEAR(Impulse(*w.GetBody()).x, (5.0f - 1.0f) * 8.0f * 3.0f, 1.0f);
    EXPECT_EQ(Played("explosion-tiny"), 1);
    ASSERT_TRUE(driver->RunUntil([&] { return driver->Find("Eye") == nullptr; }, 3.0, "gone with its clip"));
}

TEST_F(BlastTest, TheHillTrashCanBurstsForASharkToo)
{
    LoadRun();
    engine::GameObject* can = Place("TrashcanHill", {200, 0, 0});
    driver->Step(1);
    engine::GameObject* shark = eng().CreateObject("RescueShark");
    // The contact goes to the child Hit, while the trigger shows on the can itself: the child
    // passes the hit on to its parent's component.
    can->transform()->Find("Hit")->GetComponent<TrashHit>()->OnCollisionEnter2D(ContactWith(shark));
    EXPECT_TRUE(can->GetComponent<TrashcanHill>()->isTriggered);
    // The character's own flag is set even though it was the shark that touched the can.
    EXPECT_TRUE(W().trashHillHit);
    EXPECT_EQ(Played("trash-can"), 1);
    auto* front = can->transform()->Find("Front")->GetComponent<engine::Rigidbody2D>();
    EXPECT_EQ(front->bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_NEAR(front->angularVelocity(), -360.0f, 0.5f);
    EXPECT_FALSE(TrashHit::Bursts(*eng().CreateObject("Bike")));
}

TEST_F(BlastTest, TheToasterPopsOnceInEachOfItsModes)
{
    LoadRun();
    // The -1 keeps a toaster that has not launched apart from one that launched no pieces.
    auto launched = [&](Toaster& toaster) {
        return toaster.hasLaunched ? static_cast<int>(PiecesUnderPhysics("Toast").size()) : -1;
    };
    // Falling: it pops as soon as it drops.
    engine::GameObject* falling = Place("Toaster_Dud", W().transform()->position() + engine::Vec3{50, 20, 0});
    auto& first = *falling->GetComponent<Toaster>();
    ASSERT_TRUE(driver->RunUntil([&] { return first.hasLaunched; }, 2.0, "pops when it falls"));
    EXPECT_EQ(launched(first), 2);
    // The pop is heard only if a camera sees the toaster. The added 1 stands in for the missing
    // sound off screen, so the sum is 1 either way: 1 + 0 or 0 + 1.
    EXPECT_EQ(Played("toaster-pop") +
                  (falling->GetComponent<engine::Renderer>()->IsVisibleToAnyCamera() ? 0 : 1),
              1);
    first.LaunchObjects();
    EXPECT_EQ(launched(first), 2) << "only once";

    // Near the character.
    engine::GameObject* near = Place("Toaster_Dud", W().transform()->position() + engine::Vec3{20, 0, 0});
    auto& second = *near->GetComponent<Toaster>();
    // A kinematic body does not fall, so nothing but nearness can set this one off.
    near->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // The limit of 12 lies between the two places tried: 20 away is too far, 11 is near enough.
    second.wobzelProximityToLaunch = 12.0f;
    driver->Step(2);
    EXPECT_FALSE(second.hasLaunched);
    near->transform()->SetPosition(W().transform()->position() + engine::Vec3{11, 0, 0});
    driver->Step(2);
    EXPECT_TRUE(second.hasLaunched);

    // Only on the character's touch.
    engine::GameObject* touched = Place("Toaster_Dud", W().transform()->position() + engine::Vec3{30, 5, 0});
    auto& third = *touched->GetComponent<Toaster>();
    // Set before the first step, as the fall would otherwise pop the toaster like the first one.
    third.launchOnHitOnly = true;
    driver->RunFor(0.5);
    EXPECT_FALSE(third.hasLaunched) << "falling does not pop it";
    third.OnCollisionEnter2D(ContactWith(eng().CreateObject("Bike")));
    EXPECT_FALSE(third.hasLaunched);
    third.OnCollisionEnter2D(ContactWith(W().gameObject()));
    EXPECT_TRUE(third.hasLaunched);
}

TEST_F(BlastTest, AToasterWithoutLaunchPointsWarnsAndLaunchesNothing)
{
    LoadRun();
    engine::GameObject* object = Place("Toaster_Dud", {300, 20, 0});
    auto& toaster = *object->GetComponent<Toaster>();
    toaster.positionsToLaunch.clear();
    toaster.LaunchObjects();
    // The toaster counts as launched even though nothing came out, so it has used up its one
    // launch.
    EXPECT_TRUE(toaster.hasLaunched);
    EXPECT_EQ(LogCount("Toaster_Dud: toaster has contents but no launch points"), 1);
    EXPECT_EQ(driver->Find("Physics/Toast"), nullptr);
}

TEST_F(BlastTest, TheRetiredRampBombSaysSoAndBoostsLikeTheSecondKind)
{
    LoadRunOnBike();
    driver->RunFor(0.6);
    engine::GameObject* object = eng().CreateObject("OldRampBomb");
    object->transform()->SetPosition(BikeObject()->transform()->position() + engine::Vec3{2, 0, 0});
    object->AddComponent<engine::BoxCollider2D>()->SetTrigger(true);
    auto* bomb = object->AddComponent<BombRamp>();
    // The notice is logged once the component is running, so a step has to pass before the log is
    // checked.
    driver->Step(1);
    EXPECT_EQ(
        LogCount("OldRampBomb: BombRamp class has been deprecated, replace its usage with TNT class marked "
                 "as second type."),
        1);
    BikeBody().SetVelocity({});
    bomb->OnTriggerEnter2D(*BikeObject()->GetComponent<engine::Collider2D>());
    EXPECT_TRUE(bomb->isTriggered);
    // The bomb is 2 ahead of the bike but pushes it forward with 90, the boost bomb's value at a
    // multiplier of 1.
    EXPECT_NEAR(Impulse(BikeBody()).x, 90.0f, 0.5f);
    EXPECT_EQ(Played("nuke"), 1);
    // A second entry by the same bike must do nothing, and the unchanged sound count shows that.
    bomb->OnTriggerEnter2D(*BikeObject()->GetComponent<engine::Collider2D>());
    EXPECT_EQ(Played("nuke"), 1);
}

} // namespace
} // namespace tz

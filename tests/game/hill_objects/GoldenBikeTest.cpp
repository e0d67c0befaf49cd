/*
 * Checks the golden bike from waiting in the air through pickup, ride and smashing to the wreck it
 * leaves. The character is usually held still at a fixed spot and the bike placed in or out of
 * reach of it, so the test decides when the pickup happens. Smash tests fill the hill's object
 * list by hand and call the smash directly, reading the results before a frame removes anything.
 * Objects that may vanish during a test are watched through handles, which turn null when their
 * target is gone.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HillObjectsFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "gameplay/RunPhysics.h"
#include "hill_objects/rides/BrokeBike.h"

namespace tz {
namespace {

// The hill with the character free, and golden bikes placed by hand as the hill places them.
class GoldenBikeTest : public HillObjectsFixture {
protected:
    void SetUp() override
    {
        HillObjectsFixture::SetUp();
        LoadHillAndCharacter();
    }

    // Holds the character still at a spot.
    void HoldWobzelAt(engine::Vec3 at)
    {
        engine::Rigidbody2D* body = W().GetBody();
        // A kinematic body ignores gravity and contacts but still drifts at its own velocity, so
        // that is cleared as well.
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        body->SetVelocity({});
        W().transform()->SetPosition(at);
    }

    // A golden bike as the hill makes one: the copy, then its golden frame.
    Bike& PlaceGolden(engine::Vec3 at)
    {
        engine::GameObject* object = Place("Bike", at);
        Bike* bike = object->GetComponent<Bike>();
        // Done before any step, so the bike is already golden in its first frame.
        bike->MakeGold();
        return *bike;
    }

    // A plain hill object in the hill's list.
    engine::GameObject* HillObject(const std::string& name, engine::Vec3 at, int layer = 0)
    {
        engine::GameObject* object =
            eng().CreateObject(name, ProceduralTerrain::instance->objectContainer.Get());
        object->transform()->SetPosition(at);
        object->SetLayer(layer);
        ProceduralTerrain::instance->ObjectList.emplace_back(object);
        return object;
    }

    // Destroyed objects can still be found until the engine removes them, so those already marked
    // are left out.
    int Count(const std::string& name)
    {
        int n = 0;
        for (engine::Transform* t : eng().FindObjectsOfType<engine::Transform>()) {
            n += t->gameObject()->name() == name && !t->gameObject()->IsDestroying() ? 1 : 0;
        }
        return n;
    }

    const engine::Vec3 Spot{0.0f, 8.0f, 0.0f};
};

TEST_F(GoldenBikeTest, ItsSpeedFollowsTheNoseAngle)
{
    struct Case {
        float angle;
        float speed;
    };
    // The cases fit one unit of speed lost for nine degrees of nose up, and gained for nose down:
    // 45 degrees gives 15 - 5 = 10. Angles wrap first, so 315 acts as -45 and 405 as 45. The
    // change stops at 10 units either way, so 135 gives the same 5 as 90, and -120 gives 25.
    for (Case c : {Case{0.0f, 15.0f}, Case{45.0f, 10.0f}, Case{-45.0f, 20.0f}, Case{315.0f, 20.0f},
                   Case{90.0f, 5.0f}, Case{135.0f, 5.0f}, Case{-120.0f, 25.0f}, Case{405.0f, 10.0f}}) {
        EXPECT_NEAR(EconomyLoader::GoldenBikeSpeed + Bike::SpeedOffsetOf(c.angle), c.speed, 1e-4f) << c.angle;
    }
}

TEST_F(GoldenBikeTest, AWaitingBikeHangsLockedUntilTheCharacterComes)
{
    HoldWobzelAt(Spot);
    // Ten units to the side is out of reach, so the bike stays in its waiting state for the whole
    // second.
    Bike& bike = PlaceGolden({Spot.x + 10.0f, Spot.y + 3.0f, 0.0f});
    driver->RunFor(1.0);
    EXPECT_FALSE(bike.starterBike);
    EXPECT_TRUE(bike.canAttach);
    // Being kinematic is what holds the bike up; the pickup turns the body dynamic and switches
    // the collider on.
    EXPECT_EQ(bike.body->bodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_NEAR(bike.transform()->position().y, Spot.y + 3.0f, 1e-4f) << "it does not fall";
    EXPECT_FALSE(bike.Rocket->gameObject()->activeSelf()) << "no booster";
    EXPECT_EQ(SpriteNameOf(bike.Wheels[0].Get()), "Wheel_1");
    EXPECT_FALSE(bike.transform()->Find("Collider")->gameObject()->activeSelf());
    EXPECT_FALSE(bike.ArmFront->gameObject()->activeSelf()) << "the rider's limbs are hidden";
    EXPECT_EQ(bike.Frame->CurrentClip()->name, "Bike_Frame_Golden");
    EXPECT_FALSE(W().isAttached);
}

TEST_F(GoldenBikeTest, TheRideLastsSixSecondsPlusTheBikeTimeFromPickup)
{
    // Six seconds plus 3 makes a ride of 9 s, which the checks at 8.9 s and 9.1 s enclose.
    SaveManager::biketime.SetValue(3);
    HoldWobzelAt(Spot);
    // Thirty units up is out of reach. The two seconds spent here would cut the ride short if the
    // countdown began when the bike was placed.
    Bike& bike = PlaceGolden({Spot.x + 1.0f, Spot.y + 30.0f, 0.0f});
    driver->RunFor(2.0);
    EXPECT_TRUE(bike.canAttach) << "the countdown waits for the pickup";
    // The wreck destroys the bike, after which the reference must not be used; the handle can
    // still be asked.
    engine::Handle<Bike> handle = &bike;
    bike.transform()->SetPosition({Spot.x + 1.0f, Spot.y + 0.5f, 0.0f});
    driver->Step(1);
    ASSERT_TRUE(W().isAttached);
    EXPECT_EQ(W().AttachedObject.Get(), bike.gameObject());
    EXPECT_TRUE(W().isRidingBike);
    EXPECT_FALSE(bike.canAttach);
    EXPECT_EQ(bike.body->bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_TRUE(bike.transform()->Find("Collider")->gameObject()->activeSelf());
    driver->RunFor(8.9);
    ASSERT_NE(handle.Get(), nullptr) << "still riding at 8.9 s";
    // The offset changes with the nose angle as the bike rides over the hill, so the expected
    // speed is taken from its present value.
    EXPECT_NEAR(bike.body->velocity().x, 15.0f + bike.speedOffset, 0.5f);
    EXPECT_TRUE(bike.body->freezeRotation());
    driver->RunFor(0.2);
    EXPECT_EQ(handle.Get(), nullptr) << "wrecked at 9 s";
    EXPECT_FALSE(W().isAttached);
    EXPECT_EQ(Count("BrokeBike"), 1);
    EXPECT_EQ(Played("explosion-other"), 1);
}

TEST_F(GoldenBikeTest, TheSmashSparesPickupsTheCharacterItselfAndPowerLines)
{
    HoldWobzelAt({Spot.x - 20.0f, Spot.y, 0.0f});
    Bike& bike = PlaceGolden(Spot);
    driver->Step(1);
    // These are bare objects, so the name or the layer is what must save them; they stand well
    // inside the smash's reach.
    std::vector<engine::Handle<engine::GameObject>> spared;
    for (const char* name : {"Star", "Ticket", "Wobzel"}) {
        spared.emplace_back(HillObject(name, {Spot.x + 1.0f, Spot.y, 0.0f}));
    }
    spared.emplace_back(
        HillObject("PowerPoleGenerator", {Spot.x - 1.0f, Spot.y, 0.0f}, RunPhysics::PowerLineLayer));
    // The bike goes into the list too, so that sparing itself is really put to the test.
    ProceduralTerrain::instance->ObjectList.emplace_back(bike.gameObject());
    std::vector<engine::Handle<engine::GameObject>> smashed;
    // The outermost boxes are about 3.93 units away, counting the half unit of height, so they
    // fall just within the limit of 4.
    for (float dx : {-3.9f, -1.0f, 2.0f, 3.9f}) {
        smashed.emplace_back(HillObject("Box", {Spot.x + dx, Spot.y + 0.5f, 0.0f}));
    }
    engine::Handle<engine::GameObject> far = HillObject("Box", {Spot.x + 4.2f, Spot.y, 0.0f});
    bike.DestroyObjectsAround();
    // No frame has run since the smash, so the objects still exist and can be asked whether they
    // are marked for destruction.
    for (const auto& object : smashed) {
        EXPECT_TRUE(object->IsDestroying());
    }
    for (const auto& object : spared) {
        EXPECT_FALSE(object->IsDestroying()) << object->name();
    }
    EXPECT_FALSE(far->IsDestroying()) << "beyond 4 units";
    EXPECT_FALSE(bike.gameObject()->IsDestroying());
    // Four boxes at 3 to 5 stars each give 12 to 20.
    const int stars = static_cast<int>(PiecesUnderPhysics("Star").size());
    EXPECT_GE(stars, 4 * 3);
    EXPECT_LE(stars, 4 * 5);
    EXPECT_EQ(Played("explosion-tiny"), 1) << "one smash sound per 0.75 s";
    EXPECT_EQ(Count("Explosion"), 4);
    // Just past the 0.75 s during which a further smash stays silent, so the next box is heard.
    driver->RunFor(0.8);
    HillObject("Box", {Spot.x, Spot.y + 0.5f, 0.0f});
    bike.DestroyObjectsAround();
    EXPECT_EQ(Played("explosion-tiny"), 2);
}

TEST_F(GoldenBikeTest, SmashedObjectsTurnIntoThreeToFiveStarsEach)
{
    HoldWobzelAt({Spot.x - 20.0f, Spot.y, 0.0f});
    Bike& bike = PlaceGolden(Spot);
    driver->Step(1);
    // Indexed by the number of stars, 0 to 5. The two asserts in the loop keep the index in range.
    std::vector<int> seen(6, 0);
    for (int i = 0; i < 30; ++i) {
        // Stars from earlier rounds are still there, so each round is measured as a difference.
        const int before = static_cast<int>(PiecesUnderPhysics("Star").size());
        HillObject("Box", {Spot.x + 1.0f, Spot.y, 0.0f});
        bike.DestroyObjectsAround();
        const int made = static_cast<int>(PiecesUnderPhysics("Star").size()) - before;
        ASSERT_GE(made, 3);
        ASSERT_LE(made, 5);
        ++seen[static_cast<std::size_t>(made)];
    }
    // If 3, 4 and 5 are equally likely, the chance that 30 rounds miss a given one is (2/3)^30,
    // about five in a million.
    EXPECT_GT(seen[3], 0);
    EXPECT_GT(seen[5], 0);
}

TEST_F(GoldenBikeTest, ACatchMidDropJumpsToTheDropsEnd)
{
    // The catch's cloud burst is the character's puff, which only the whole run gives it.
    LoadRun();
    // Loading the run has to come first, because the character held here must be the one belonging
    // to the new run.
    HoldWobzelAt(Spot);
    Bike& bike = PlaceGolden({Spot.x, Spot.y + 11.0f, 0.0f});
    driver->Step(1);
    bike.StartFallTween();
    driver->RunFor(0.5);
    // The drop starts 11 units up, and after half a second it has covered less than 6 of them.
    EXPECT_GT(bike.transform()->position().y, Spot.y + 5.0f) << "still high: the drop eases in";
    EXPECT_EQ(driver->Find("Fart"), nullptr);
    // The character jumps up to the bike and catches it.
    const engine::Vec3 caught = bike.transform()->position();
    W().transform()->SetPosition(caught);
    driver->Step(1);
    EXPECT_TRUE(W().isAttached);
    // A tween left running would go on moving the bike under its rider.
    EXPECT_FALSE(bike.fallTween.IsActive());
    EXPECT_LT(bike.transform()->position().y, Spot.y + 1.5f) << "at the drop's end";
    EXPECT_NE(driver->Find("Fart"), nullptr) << "the cloud burst happens at the catch";
}

TEST_F(GoldenBikeTest, TheWreckBlastsEverythingButTheCharacterAndLeavesWhenItsPiecesDo)
{
    HoldWobzelAt(Spot);
    // A kinematic body would not react to a blast at all, so the character is made dynamic again
    // to give the check below a meaning. Without gravity, any speed it gains must come from the
    // wreck.
    W().GetBody()->SetBodyType(engine::RigidbodyType2D::Dynamic);
    W().GetBody()->SetGravityScale(0.0f);
    engine::GameObject* box = eng().CreateObject("Box");
    box->transform()->SetPosition({Spot.x + 1.0f, Spot.y, 0.0f});
    auto* boxBody = box->AddComponent<engine::Rigidbody2D>();
    boxBody->SetGravityScale(0.0f);
    box->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    driver->Step(1);
    // The wreck is 1.5 units from the box but only 0.5 from the character, where the same formula
    // would give a push of (2 - 0.5) x 0.5 = 0.75 if the character were not spared.
    engine::GameObject* wreck = Place("BrokeBike", {Spot.x - 0.5f, Spot.y, 0.0f});
    engine::Handle<engine::GameObject> handle = wreck;
    driver->Step(1);
    EXPECT_NEAR(boxBody->velocity().x, 0.25f, 0.02f) << "pushed away by (2 - 1.5) x 0.5";
    EXPECT_NEAR(W().GetBody()->velocity().Length(), 0.0f, 1e-3f) << "the character is spared";
    EXPECT_EQ(Played("explosion-other"), 1);
    driver->RunFor(0.5);
    GameManager::instance->PauseWorld();
    // The lifetime is read before the wait begins, while the wreck still exists. With the half
    // second already run, the total goes past that lifetime.
    driver->RunFor(wreck->GetComponent<BrokeBike>()->pieceLifetime);
    EXPECT_EQ(handle.Get(), nullptr) << "gone once its pieces are, paused or not";
}

} // namespace
} // namespace tz

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "CreatureFixture.h"
#include "gameplay/RunPhysics.h"
#include "hill_objects/creatures/Flatchy.h"
#include "hill_objects/hazards/CloudHook.h"
#include "hill_objects/hazards/Umbrella.h"

namespace tz {
namespace {

// Hazards of the second hill met as a player meets them: each object stands where the hill's factory
// puts it, and the character comes at it from some way off, flying or rolling into it under the run's
// physics.
class HazardEncounterTest : public CreatureFixture {
protected:
    void SetUp() override
    {
        CreatureFixture::SetUp();
        SaveManager::currentWorld = 1;
        // No help drops: a falling meteor would knock the character off its path.
        EconomyLoader::chanceOfHelpBoost = 0.0f;
        LoadRunPastFirstSecond();
        W().isLaunched = true;
    }

    // How the factory puts an object down: along the ground's normal or straight up, turned to it.
    struct Placing {
        float offset;
        bool isPhysics;
        bool useNormal;
        bool rotateTowards;
    };

    // Hill object `type` placed by the hill's factory over the ground `dx` right of the character.
    engine::GameObject* PlaceByHill(const std::string& type, float dx, Placing how)
    {
        ProceduralTerrain& hill = *ProceduralTerrain::instance.Get();
        const float x = W().transform()->position().x + dx;
        const engine::Vec2 along{1.0f, GroundAt(x + 0.5f) - GroundAt(x - 0.5f)};
        const engine::Vec2 n = engine::Vec2{-along.y, along.x}.Normalized();
        hill.CreateObject(type, hill.objectContainer.Get(), {x, GroundAt(x), 0.0f}, {n.x, n.y, 0.0f},
                          how.offset, how.isPhysics, how.useNormal, how.rotateTowards, false, true, -1, 1.0f);
        engine::GameObject* object = hill.lastObjSpawned.Get();
        EXPECT_NE(object, nullptr) << type;
        return object;
    }

    // Sends the free character off so that free flight brings it through `target` with `velocity`
    // after `seconds`.
    void ThrowThrough(engine::Vec2 target, engine::Vec2 velocity, float seconds)
    {
        const engine::Vec2 g = RunPhysics::Gravity;
        const engine::Vec2 start = velocity - g * seconds;
        const engine::Vec2 from = target - start * seconds - g * (0.5f * seconds * seconds);
        const float z = W().transform()->position().z;
        W().transform()->SetPosition({from.x, from.y, z});
        W().GetBody()->SetPosition(from);
        W().GetBody()->SetVelocity(start);
        W().GetBody()->SetAngularVelocity(0.0f);
    }

    // Frames until `done` holds, at most `seconds`; false when it never did.
    template <typename Done> bool RunUntil(Done done, double seconds)
    {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            if (done()) {
                return true;
            }
            driver->Step(1);
        }
        return done();
    }

    // A tap on the middle of the screen, as the player taps a ride.
    void Tap()
    {
        Touch(engine::InputEventType::TouchDown, {640, 360});
        driver->Step(2);
        Touch(engine::InputEventType::TouchUp, {640, 360});
        driver->Step(1);
    }

    std::string Holder()
    {
        engine::GameObject* holder = W().isAttached ? W().AttachedObject.Get() : nullptr;
        return holder != nullptr ? holder->name() : std::string();
    }
};

// One way of coming at an object: the velocity the character has when it gets there, how far above
// (or below) the object's centre it passes, and the seconds of flight before.
struct Approach {
    const char* name;
    engine::Vec2 velocity;
    float offCentre;
    float seconds;
};

class CloudHookEncounterTest : public HazardEncounterTest, public ::testing::WithParamInterface<Approach> {};

TEST_P(CloudHookEncounterTest, TheHookCatchesACharacterFlyingIntoIt)
{
    const Approach& approach = GetParam();
    engine::GameObject* cloud = PlaceByHill("CloudHook", 25.0f, {20.0f, false, false, false});
    ASSERT_NE(cloud, nullptr);
    CloudHook& hook = *cloud->GetComponent<CloudHook>();
    // The rope is built and the hook has settled below the cloud.
    driver->RunFor(1.5);
    ASSERT_FALSE(W().isAttached);
    engine::Rigidbody2D& hookBody = *hook.hookRigidbody.Get();
    const engine::Vec2 at = hookBody.position();
    ThrowThrough({at.x, at.y + approach.offCentre}, approach.velocity, approach.seconds);
    ASSERT_TRUE(RunUntil([&] { return W().isAttached; }, approach.seconds + 0.5)) << approach.name;
    EXPECT_EQ(Holder(), "Hook");
    EXPECT_EQ(Played("fishing-hook-hit"), 1);
    EXPECT_TRUE(W().forceDeath) << "hooked, the character's death clock runs";
    // It hangs on: the rope carries it under the cloud.
    driver->RunFor(1.0);
    EXPECT_EQ(Holder(), "Hook");
    const engine::Vec3 hanging = W().transform()->position();
    EXPECT_LT(std::fabs(hanging.x - cloud->transform()->position().x), 8.0f);
    EXPECT_LT(hanging.y, cloud->transform()->position().y);
}

INSTANTIATE_TEST_SUITE_P(Approaches, CloudHookEncounterTest,
                         ::testing::Values(Approach{"Slow", {12.0f, 0.0f}, 0.0f, 0.8f},
                                           Approach{"Falling", {25.0f, -15.0f}, 0.2f, 0.8f},
                                           Approach{"Rising", {30.0f, 12.0f}, -0.2f, 0.6f},
                                           Approach{"Fast", {55.0f, -5.0f}, 0.1f, 0.5f},
                                           Approach{"JustAbove", {30.0f, 0.0f}, 0.95f, 0.6f},
                                           Approach{"JustBelow", {30.0f, -3.0f}, -0.95f, 0.6f}),
                         [](const ::testing::TestParamInfo<Approach>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(HazardEncounterTest, TheUmbrellaOpensOnACharacterRollingIntoIt)
{
    engine::GameObject* object = PlaceByHill("Umbrella", 20.0f, {0.05f, true, true, true});
    ASSERT_NE(object, nullptr);
    Umbrella& umbrella = *object->GetComponent<Umbrella>();
    driver->Step(2);
    const engine::Vec3 at = object->transform()->position();
    const float from = at.x - 8.0f;
    ThrowThrough({from, GroundAt(from) + 0.6f}, {15.0f, -4.0f}, 0.05f);
    ASSERT_TRUE(RunUntil([&] { return umbrella.isTriggered; }, 3.0));
    driver->RunFor(0.3);
    EXPECT_EQ(Played("umbrella-open"), 1);
    EXPECT_TRUE(umbrella.umbrellaOpenCollider->enabled());
    EXPECT_LT(W().GetBody()->velocity().x, 0.0f) << "thrown back from the umbrella";
}

TEST_F(HazardEncounterTest, TheUmbrellaOpensUnderACharacterSkimmingOverIt)
{
    engine::GameObject* object = PlaceByHill("Umbrella", 20.0f, {0.05f, true, true, true});
    ASSERT_NE(object, nullptr);
    Umbrella& umbrella = *object->GetComponent<Umbrella>();
    driver->Step(2);
    const engine::Vec3 at = object->transform()->position();
    // Its lowest point passes a little over the closed umbrella's tip.
    ThrowThrough({at.x, at.y + 2.9f}, {20.0f, -2.0f}, 0.5f);
    ASSERT_TRUE(RunUntil([&] { return umbrella.isTriggered; }, 1.0));
    driver->RunFor(0.3);
    EXPECT_EQ(Played("umbrella-open"), 1);
    EXPECT_GT(W().GetBody()->velocity().y, 0.0f) << "thrown up off the opening canopy";
}

TEST_F(HazardEncounterTest, TheUmbrellaOpensOnACharacterFlyingLowIntoIt)
{
    engine::GameObject* object = PlaceByHill("Umbrella", 20.0f, {0.05f, true, true, true});
    ASSERT_NE(object, nullptr);
    Umbrella& umbrella = *object->GetComponent<Umbrella>();
    driver->Step(2);
    const engine::Vec3 at = object->transform()->position();
    ThrowThrough({at.x, at.y + 1.5f}, {35.0f, -8.0f}, 0.5f);
    ASSERT_TRUE(RunUntil([&] { return umbrella.isTriggered; }, 1.0));
    driver->RunFor(0.3);
    EXPECT_EQ(Played("umbrella-open"), 1);
}

TEST_F(HazardEncounterTest, TheFlappingBirdCarriesACharacterThatFliesPastAndClimbsOnTaps)
{
    engine::GameObject* object = PlaceByHill("Flatchy", 25.0f, {20.0f, true, false, false});
    ASSERT_NE(object, nullptr);
    Flatchy& bird = *object->GetComponent<Flatchy>();
    driver->RunFor(0.5);
    const engine::Vec3 at = object->transform()->position();
    ThrowThrough({at.x - 1.0f, at.y + 1.5f}, {28.0f, -6.0f}, 0.6f);
    ASSERT_TRUE(RunUntil([&] { return bird.isAttached; }, 1.0));
    EXPECT_EQ(Holder(), "Flatchy");
    EXPECT_EQ(TrackCount("flatchyRide"), 1);
    // Carried a while without a tap, it glides on.
    driver->RunFor(0.5);
    EXPECT_FALSE(bird.isDead);
    EXPECT_EQ(Holder(), "Flatchy");
    // Each tap lifts it: seven taps keep it and the character in the air.
    for (int tap = 1; tap <= 7; ++tap) {
        const float before = object->transform()->position().y;
        Tap();
        driver->RunFor(0.2);
        EXPECT_GT(object->transform()->position().y, before) << tap;
        EXPECT_FALSE(bird.isDead) << tap;
        EXPECT_EQ(Holder(), "Flatchy") << tap;
    }
    Tap();
    EXPECT_TRUE(bird.isDead) << "the eighth tap";
    EXPECT_FALSE(W().isAttached);
    EXPECT_GT(W().GetBody()->velocity().y, 0.0f) << "pushed on";
}

} // namespace
} // namespace tz

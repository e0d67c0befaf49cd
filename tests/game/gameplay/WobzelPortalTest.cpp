#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"
#include "game/hill_objects/HillObjectsFixture.h"
#include "gameplay/GameManager.h"

namespace tz {
namespace {

// The portal trick of the free character and of the character on its starter bike.
class WobzelPortalTest : public HillObjectsFixture {
protected:
    engine::Rigidbody2D& Body() { return *W().GetBody(); }

    engine::GameObject* ExitPortal()
    {
        for (engine::GameObject* object : eng().AllObjects()) {
            if (object->name() == "PortalExit" && !object->IsDestroying()) {
                return object;
            }
        }
        return nullptr;
    }
    engine::Engine& eng() { return driver->engine(); }
};

// The exit lies half the travel on and half of (the ground at scene x = travel, plus 70) up: the
// ground is read at the travel itself, not at the entrance plus the travel.
TEST_F(WobzelPortalTest, TheExitLiesHalfTheTravelOnAndHalfTheGroundAtTheTravelUp)
{
    LoadRun();
    driver->RunFor(0.6);
    Body().SetVelocity({20.0f, 0.0f});
    W().DoPortalTrick();
    EXPECT_EQ(Played("teleporter-1"), 1);
    EXPECT_FLOAT_EQ(W().portalExitSpeed, 20.0f);
    EXPECT_FLOAT_EQ(Body().gravityScale(), 0.0f);
    const engine::Vec3 entrance = W().transform()->position();
    ASSERT_TRUE(driver->RunUntil([&] { return W().portalTraveling; }, 1.0, "the travel starts"));
    const float ground = ProceduralTerrain::instance->GetGroundHeightAbsolute(1750.0f);
    EXPECT_NEAR(W().exitPortalPos.x - entrance.x, 875.0f, 0.1f);
    EXPECT_NEAR(W().exitPortalPos.y - entrance.y, (ground + 70.0f) / 2.0f, 0.1f);
    EXPECT_FALSE(W().pCollider.Get()->enabled()) << "unseen and untouchable on the way";
}

// A pause holds the travel where it is; the resume goes on from there.
TEST_F(WobzelPortalTest, APauseHoldsTheTravel)
{
    LoadRun();
    driver->RunFor(0.6);
    W().DoPortalTrick();
    ASSERT_TRUE(driver->RunUntil([&] { return W().portalTraveling; }, 1.0, "the travel starts"));
    driver->Step(6);
    GameManager::instance->PauseWorld();
    driver->Step(1);
    const engine::Vec3 held = W().transform()->position();
    driver->RunFor(0.5);
    EXPECT_NEAR(W().transform()->position().x, held.x, 1e-3f);
    EXPECT_TRUE(W().isPortaling);
    GameManager::instance->ResumeWorld();
    ASSERT_TRUE(driver->RunUntil([&] { return !W().isPortaling; }, 3.0, "out of the portal"));
    EXPECT_NEAR(W().transform()->position().x, W().exitPortalPos.x, 1.0f);
}

struct ExitCase {
    const char* name;
    float entrySpeed;
    float exitSpeed;
};

class WobzelPortalExitTest : public WobzelPortalTest, public ::testing::WithParamInterface<ExitCase> {};

// Without a wait at the exit the portal appears when the travel is 97.5 % done and the character comes
// out at once, at its entrance speed but no slower than 50, spinning, with the run launched.
TEST_P(WobzelPortalExitTest, ComesOutAtItsEntranceSpeedButNoSlowerThan50)
{
    const ExitCase& c = GetParam();
    LoadRun();
    driver->RunFor(0.6);
    W().portalExitDelay = 0.0f;
    Body().SetVelocity({c.entrySpeed, 0.0f});
    W().DoPortalTrick();
    ASSERT_TRUE(driver->RunUntil([&] { return W().portalTraveling; }, 1.0, "the travel starts"));
    // The portal may come in the very frame the travel ends, never before 97.5 % of it.
    bool early = false;
    ASSERT_TRUE(driver->RunUntil(
        [&] {
            if (!W().isPortaling) {
                return true;
            }
            early = early || (W().portalExitSpawned && W().portalTweener.ElapsedPercentage() < 0.975f);
            return false;
        },
        3.0, "out of the portal"));
    EXPECT_FALSE(early) << "not before 97.5 %";
    EXPECT_TRUE(W().portalExitSpawned);
    ASSERT_NE(ExitPortal(), nullptr);
    EXPECT_EQ(Played("teleporter-2"), 1);
    EXPECT_EQ(Played("teleporter-3"), 1);
    EXPECT_TRUE(W().isLaunched);
    EXPECT_TRUE(W().isRampLaunched);
    EXPECT_TRUE(W().pCollider.Get()->enabled());
    EXPECT_FLOAT_EQ(Body().gravityScale(), 1.0f);
    EXPECT_NEAR(Body().velocity().x, c.exitSpeed, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, WobzelPortalExitTest,
                         ::testing::Values(ExitCase{"Slow", 20.0f, 50.0f}, ExitCase{"Fast", 80.0f, 80.0f}),
                         [](const ::testing::TestParamInfo<ExitCase>& param) {
                             return std::string(param.param.name);
                         });

// On the bike: the bike travels with the character and leaves at no less than 50; the exit portal
// grows from nothing and goes after 10 s.
TEST_F(WobzelPortalTest, TheBikeComesOutWithTheCharacterAndThePortalGrowsAndGoes)
{
    LoadRunOnBike();
    driver->RunFor(0.6);
    BikeBody().SetVelocity({30.0f, 0.0f});
    W().DoPortalTrick();
    EXPECT_FLOAT_EQ(W().portalExitSpeed, 30.0f);
    ASSERT_TRUE(driver->RunUntil([&] { return W().portalExitSpawned; }, 3.0, "the exit portal"));
    engine::GameObject* portal = ExitPortal();
    ASSERT_NE(portal, nullptr);
    EXPECT_LT(portal->transform()->localScale().x, 0.5f);
    EXPECT_NEAR(portal->transform()->position().z, W().exitPortalPos.z + 1.0f, 1e-3f);
    ASSERT_TRUE(driver->RunUntil([&] { return !W().isPortaling; }, 3.0, "out of the portal"));
    EXPECT_NEAR(portal->transform()->localScale().x, 1.0f, 0.1f);
    EXPECT_TRUE(W().isAttached);
    EXPECT_GE(BikeBody().velocity().x, 50.0f - 1.0f);
    driver->RunFor(10.5);
    EXPECT_EQ(ExitPortal(), nullptr);
}

} // namespace
} // namespace tz

/*
 * Takes a moving body with a many-piece collider through deactivation, relocation and
 * reactivation, as reuse from a pool does. The fixture leaves the crate in motion above a floor
 * without gravity, so leftover velocity, force or contact state would show up as movement or as a
 * wrong event count. Deactivating the whole object must clear its motion, while disabling only the
 * body component must keep it. Changes made to the collider while parked must take effect once the
 * object is active again.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/physics/PolygonCollider2D.h"

using namespace engine;
using physics_test::EventRecorder;
using physics_test::PhysicsScene;

namespace {

// A pooled hill object: a body with a concave outline (split into several pieces), parked inactive
// in storage and taken out again somewhere else.
class PoolReuseTest : public PhysicsScene {
protected:
    GameObject* floor = nullptr;
    EventRecorder* floorLog = nullptr;
    GameObject* crate = nullptr;
    Rigidbody2D* body = nullptr;
    PolygonCollider2D* outline = nullptr;

    void SetUp() override
    {
        world.SetGravity({0, 0});
        floor = Object("Floor", {0, 0});
        Box(floor, {40, 1});
        floorLog = floor->AddComponent<EventRecorder>();
        // The floor's top is at 0.5 and the outline reaches one unit below the crate's centre, so
        // at 1.5 the two just touch.
        crate = Object("Crate", {0, 1.5f});
        body = Body(crate);
        outline = crate->AddComponent<PolygonCollider2D>();
        // The point (0, 0) cuts a notch into the top edge, which rules out a single convex piece.
        outline->SetPoints({{-1, -1}, {1, -1}, {1, 1}, {0.5f, 1}, {0, 0}, {-0.5f, 1}, {-1, 1}});
        body->SetVelocity({10, 4});
        body->SetAngularVelocity(90);
        Steps(2);
        ASSERT_GE(outline->pieces().size(), 2u);
    }

    // Parks the crate as a pool does, then places it (still inactive) where it is needed next.
    void Park(Vec2 next)
    {
        // Deactivation comes before the move, so the crate is already out of the simulation when
        // it jumps away. The rotation is reset at the end because the crate was spinning.
        crate->SetActive(false);
        crate->transform()->SetPosition({-100, -100, 0});
        Steps(5);
        crate->transform()->SetPosition(Vec3(next, 0));
        crate->transform()->SetEulerAngles({0, 0, 0});
    }
};

} // namespace

TEST_F(PoolReuseTest, ReactivatedBodyStartsAtRestWhereItWasPlacedWithItsPiecesKept)
{
    const uint64_t colliderId = outline->physicsId();
    const size_t pieceCount = outline->pieces().size();
    // No step runs between this force and the parking, so it is still pending when the crate is
    // deactivated.
    body->AddForce({500, 0});
    Park({6, 1.5f});
    EXPECT_FALSE(body->simulated());
    EXPECT_EQ(floorLog->Count("exit:Crate"), 1);

    crate->SetActive(true);
    EXPECT_TRUE(body->simulated());
    EXPECT_EQ(body->velocity(), Vec2(0, 0)) << "the body came back with its old velocity";
    EXPECT_EQ(body->angularVelocity(), 0.0f);
    EXPECT_EQ(outline->physicsId(), colliderId) << "the collider was built again";
    EXPECT_EQ(outline->pieces().size(), pieceCount);
    Steps(1);
    EXPECT_NEAR(crate->transform()->position().x, 6.0f, 1e-3f) << "an old force or velocity moved it";
    EXPECT_NEAR(body->position().x, 6.0f, 1e-3f);
    // The first enter came during set-up, the second from the step after reactivation.
    EXPECT_EQ(floorLog->Count("enter:Crate"), 2) << "it meets the floor again where it was placed";
}

TEST_F(PoolReuseTest, VelocitiesSetByCodeAroundTheReactivationAreKept)
{
    // At height 3 the crate's underside is at 2, clear of the floor, so no contact disturbs the
    // velocities.
    Park({6, 3});
    body->SetVelocity({2, 0}); // set while parked
    EXPECT_EQ(body->velocity(), Vec2(2, 0));
    crate->SetActive(true);
    EXPECT_EQ(body->velocity(), Vec2(2, 0));
    Steps(30);
    // Thirty steps of 1/60 second at 2 units per second cover one unit: 6 + 1 = 7.
    EXPECT_NEAR(crate->transform()->position().x, 7.0f, 1e-3f);

    Park({0, 3});
    crate->SetActive(true);
    body->SetAngularVelocity(45); // set right after
    Steps(1);
    EXPECT_NEAR(body->angularVelocity(), 45.0f, 0.5f);
}

TEST_F(PoolReuseTest, DisablingOnlyTheBodyComponentKeepsItsVelocity)
{
    body->SetAngularVelocity(0);
    const Vec2 moving = body->velocity();
    body->SetEnabled(false);
    EXPECT_FALSE(body->simulated());
    body->SetEnabled(true);
    EXPECT_NEAR(body->velocity().x, moving.x, 1e-4f);
    EXPECT_NEAR(body->velocity().y, moving.y, 1e-4f);
}

TEST_F(PoolReuseTest, ChangesMadeWhileParkedAreBuiltOnReactivationOnItsOwnBody)
{
    auto* crateLog = crate->AddComponent<EventRecorder>();
    Park({10, 0.75f});
    outline->SetPoints({{-2, -0.5f}, {2, -0.5f}, {2, 0.5f}, {-2, 0.5f}});
    outline->SetTrigger(true);
    // Halves the 4 by 1 rectangle to 2 by 0.5, which gives the half width of 1 expected below.
    // Centred at 0.75, its underside is at 0.5, on the floor's top.
    crate->transform()->SetLocalScale({0.5f, 0.5f, 1});
    crate->SetActive(true);
    Steps(1);
    ASSERT_EQ(outline->pieces().size(), 1u);
    EXPECT_EQ(outline->attachedRigidbody(), body);
    EXPECT_NEAR(outline->bounds().extents.x, 1.0f, 0.02f);
    EXPECT_NEAR(outline->bounds().center.x, 10.0f, 0.02f);
    EXPECT_EQ(crateLog->Count("trigger-enter:Floor"), 1) << "it came back as a trigger";
}

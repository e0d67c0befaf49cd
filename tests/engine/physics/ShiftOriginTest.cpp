/*
 * Moves the whole world by a large offset while a motorised vehicle is driving, and checks that
 * nothing but the coordinates changes. The fixture builds the vehicle, rider, trail, particles and
 * camera, and records contacts on the ground and wheels. The test lets the vehicle reach speed,
 * notes its state, shifts the origin, and then compares at three moments: at once, after one step
 * and after thirty. The early checks catch wrong positions and jolts in speed, the late ones catch
 * stray events and effects stretched between the old and new places.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "support/TestDriver.h"

using namespace engine;
using physics_test::EventRecorder;

namespace {

// A motorised two-wheeled vehicle with a kinematic rider, driving along a long ground box through the
// real frame order, with a trail and world-space particles behind it and a camera at the root.
class ShiftOriginTest : public ::testing::Test {
protected:
    tz::TestDriver driver;
    Engine& engine = driver.engine();
    PhysicsWorld& world = PhysicsWorld::Get();

    GameObject* ground = nullptr;
    GameObject* bike = nullptr;
    GameObject* rider = nullptr;
    GameObject* camera = nullptr;
    Rigidbody2D* bikeBody = nullptr;
    std::vector<Rigidbody2D*> wheelBodies;
    std::vector<EventRecorder*> recorders;
    TrailRenderer* trail = nullptr;
    ParticleSystem* dust = nullptr;

    // Sets the position after parenting and through the world-space setter, so callers give world
    // coordinates for children too.
    GameObject* At(const char* name, Vec2 position, GameObject* parent = nullptr)
    {
        GameObject* o = engine.CreateObject(name, parent);
        o->transform()->SetPosition(Vec3(position, 0.0f));
        return o;
    }

    void SetUp() override
    {
        // The box spans x from -100 to 1100 with its top at y = 0, which leaves the vehicle a long
        // run.
        ground = At("Ground", {500, -0.5f});
        ground->AddComponent<BoxCollider2D>()->SetSize({1200, 1});
        recorders.push_back(ground->AddComponent<EventRecorder>());

        bike = At("Bike", {0, 1.0f});
        bikeBody = bike->AddComponent<Rigidbody2D>();
        bike->AddComponent<BoxCollider2D>()->SetSize({2.0f, 0.4f});
        for (float dx : {-0.8f, 0.8f}) {
            GameObject* wheel = At("Wheel", {dx, 0.4f}, bike);
            Rigidbody2D* wheelBody = wheel->AddComponent<Rigidbody2D>();
            wheel->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
            recorders.push_back(wheel->AddComponent<EventRecorder>());
            auto* axle = bike->AddComponent<WheelJoint2D>();
            // The anchor is relative to the bike: its centre at height 1.0 less 0.6 gives 0.4, the
            // height of the wheel's centre. With a radius of 0.4 the wheel starts just touching
            // the ground.
            axle->SetAnchor({dx, -0.6f});
            axle->SetConnectedBody(wheelBody);
            axle->SetSuspension({4.0f, 0.7f, 90.0f});
            // The negative motor speed drives the vehicle towards +x, which the test relies on.
            axle->SetMotor({-720.0f, 60.0f});
            axle->SetUseMotor(true);
            wheelBodies.push_back(wheelBody);
        }
        GameObject* seat = At("Seat", {0, 1.5f}, bike);
        rider = At("Wobzel", {0, 1.5f}, seat);
        rider->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        rider->AddComponent<CircleCollider2D>()->SetRadius(0.3f);

        trail = bike->AddComponent<TrailRenderer>();
        trail->time = 1.0f;
        dust = bike->AddComponent<ParticleSystem>();
        dust->main.simulationSpace = SimulationSpace::World;
        dust->main.startLifetimeMin = dust->main.startLifetimeMax = 0.5f;
        dust->emission.rateOverTime = 20.0f;
        dust->emission.rateOverDistance = 4.0f;

        camera = At("Main Camera", {0, 2});
        camera->AddComponent<Camera>()->SetMain(true);
    }

    // Counts log entries other than those that begin with "stay", since a lasting contact goes on
    // producing these during normal driving. What remains changes only when a contact begins or
    // ends.
    int ContactEvents() const
    {
        int n = 0;
        for (const EventRecorder* r : recorders) {
            for (const auto& e : r->log) {
                n += e.rfind("stay", 0) == 0 ? 0 : 1;
            }
        }
        return n;
    }
};

} // namespace

TEST_F(ShiftOriginTest, MovesEverythingTogetherWithoutEventsJerksOrStreaks)
{
    driver.Step(150);
    const Vec2 start = bike->transform()->position().xy();
    ASSERT_GT(start.x, 5.0f) << "the vehicle should be under way";
    const Vec2 velocity = bikeBody->velocity();
    ASSERT_GT(velocity.x, 2.0f);
    const int eventsBefore = ContactEvents();
    const float trailWidth = trail->WorldBounds().extents.x;
    const int particlesBefore = dust->particleCount();
    const Vec2 riderOffset = rider->transform()->position().xy() - bike->transform()->position().xy();
    const Vec3 cameraBefore = camera->transform()->position();

    const Vec2 delta(-1000.0f, -25.0f);
    engine.ShiftOrigin(delta);
    // Read before any step runs, so the shift itself must have moved the transforms.
    EXPECT_EQ(bike->transform()->position().xy(), start + delta);
    EXPECT_EQ(camera->transform()->position(), cameraBefore + Vec3(delta, 0.0f));
    EXPECT_NEAR(trail->WorldBounds().extents.x, trailWidth, 1e-3f);

    driver.Step(1);
    const Vec2 after = bikeBody->velocity();
    EXPECT_NEAR(after.x, velocity.x, 0.01f * std::fabs(velocity.x)) << "speed changed at the shift";
    // The vertical tolerance is taken from the horizontal speed, because the vertical speed is
    // near zero and a share of it would allow almost nothing.
    EXPECT_NEAR(after.y, velocity.y, 0.01f * std::fabs(velocity.x));
    for (Rigidbody2D* wheel : wheelBodies) {
        EXPECT_NEAR(wheel->velocity().x, velocity.x, 0.05f * std::fabs(velocity.x));
    }
    driver.Step(29);
    EXPECT_EQ(ContactEvents(), eventsBefore) << "the shift raised contact events";
    // Only the height is compared, as the bike has driven on along x in the meantime.
    EXPECT_NEAR(bike->transform()->position().y, start.y + delta.y, 0.05f);
    const Vec2 riderNow = rider->transform()->position().xy() - bike->transform()->position().xy();
    EXPECT_NEAR(riderNow.x, riderOffset.x, 0.05f);
    EXPECT_NEAR(riderNow.y, riderOffset.y, 0.05f);
    // The extents are half widths. A trail point left at the old place would add about 500, far
    // more than the 5 allowed for thirty steps of driving.
    EXPECT_LT(trail->WorldBounds().extents.x, trailWidth + 5.0f) << "the trail streaked across the shift";
    EXPECT_LT(dust->WorldBounds().extents.x, 10.0f) << "particles were left behind";
    // At 4 particles per unit travelled, counting the 1000-unit shift as movement would emit about
    // 4000.
    EXPECT_LT(dust->particleCount(), particlesBefore + 40) << "the shift counted as distance travelled";
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/WheelJoint2D.h"

using namespace engine;
using physics_test::PhysicsScene;

namespace {

struct ArcCase {
    Vec2 normal;
    float platformAngle;
    bool solid;
};

TEST(PlatformEffector2D, GroundArcStopsFromAboveAndTheRightOnly)
{
    // The ground's arc: 210 degrees wide, turned 45 degrees clockwise.
    const ArcCase cases[] = {
        {{0, 1}, 0, true},        // landing from above
        {{1, 0}, 0, true},        // arriving from the right
        {{0.7f, -0.7f}, 0, true}, // below-right, inside the turned arc
        {{0, -1}, 0, false},      // rising from below passes
        {{-1, 0}, 0, false},      // from the left passes
        {{-0.6f, 0.8f}, 0, true}, // steep landing from the upper left
        {{0, -1}, 180, true},     // an upside-down platform stops from below
    };
    for (const ArcCase& c : cases) {
        EXPECT_EQ(PlatformEffector2D::IsSolidFrom(c.normal, c.platformAngle, 210.0f, -45.0f), c.solid)
            << c.normal.x << ", " << c.normal.y << " at " << c.platformAngle;
    }
    EXPECT_TRUE(PlatformEffector2D::IsSolidFrom({0, 1}, 0, 180.0f, 0.0f));
    EXPECT_FALSE(PlatformEffector2D::IsSolidFrom({0, -1}, 0, 180.0f, 0.0f));
}

class OneWayGroundTest : public PhysicsScene {
protected:
    // A ground chunk: a chain of points every half unit from x0, over width units; one-sided (its
    // upper face only) and with the one-way effector as the members say.
    GameObject* Chunk(float x0, float width, float (*height)(float, float), float slope)
    {
        GameObject* o = Object("Chunk" + std::to_string(chunks.size()), {0, 0});
        std::vector<Vec2> points;
        for (float x = x0; x <= x0 + width + 1e-3f; x += 0.5f) {
            points.emplace_back(x, height(x, slope));
        }
        auto* edge = o->AddComponent<EdgeCollider2D>();
        edge->SetPoints(points);
        edge->SetOneSided(oneSided);
        if (withEffector) {
            edge->SetUsedByEffector(true);
            auto* effector = o->AddComponent<PlatformEffector2D>();
            effector->surfaceArc = 210.0f;
            effector->rotationalOffset = -45.0f;
            effector->useColliderMask = false;
        }
        chunks.push_back(points);
        return o;
    }

    bool oneSided = false;
    bool withEffector = true;

    // Ground height under x, read from the chunks' own points.
    float GroundAt(float x) const
    {
        for (const auto& points : chunks) {
            for (size_t i = 0; i + 1 < points.size(); ++i) {
                if (x >= points[i].x && x <= points[i + 1].x) {
                    const float t = (x - points[i].x) / (points[i + 1].x - points[i].x);
                    return points[i].y + (points[i + 1].y - points[i].y) * t;
                }
            }
        }
        return -1e9f;
    }

    // Rolling bumps over a steady slope, deterministic.
    static float Noisy(float x, float slope)
    {
        return -std::tan(slope * Deg2Rad) * x + 0.5f * std::sin(x * 0.7f) + 0.3f * std::sin(x * 1.9f + 1.0f);
    }

    std::vector<std::vector<Vec2>> chunks;
};

struct GroundKind {
    const char* name;
    bool oneSided;
    bool withEffector;
    bool mirrored; // the ground object has a negative x scale
};

class OneWayGroundKinds : public OneWayGroundTest, public ::testing::WithParamInterface<GroundKind> {};

TEST_P(OneWayGroundKinds, BodyFromBelowPassesUpThenLands)
{
    oneSided = GetParam().oneSided;
    withEffector = GetParam().withEffector;
    GameObject* ground = Chunk(
        -10, 20, [](float, float) { return 0.0f; }, 0);
    if (GetParam().mirrored) {
        ground->transform()->SetLocalScale({-1, 1, 1});
    }
    GameObject* ball = Object("Ball", {0, -2});
    Rigidbody2D* rb = Body(ball);
    Ball(ball, 0.4f);
    rb->SetVelocity({0, 12});
    float highest = -10.0f;
    for (int i = 0; i < 240; ++i) {
        Steps(1);
        highest = std::max(highest, ball->transform()->position().y);
    }
    EXPECT_GT(highest, 5.0f) << "the ground must let it through from below";
    EXPECT_NEAR(ball->transform()->position().y, 0.4f, 0.05f) << "and then hold it from above";
    EXPECT_NEAR(rb->velocity().y, 0.0f, 0.05f);
    const auto* edge = ground->GetComponent<EdgeCollider2D>();
    EXPECT_EQ(edge->pieces().size(), GetParam().oneSided ? 1u : 2u) << "one chain per face";
}

INSTANTIATE_TEST_SUITE_P(Grounds, OneWayGroundKinds,
                         ::testing::Values(GroundKind{"two_sided_with_effector", false, true, false},
                                           GroundKind{"one_sided_with_effector", true, true, false},
                                           GroundKind{"one_sided_alone", true, false, false},
                                           GroundKind{"one_sided_mirrored", true, false, true}),
                         [](const ::testing::TestParamInfo<GroundKind>& kind) { return kind.param.name; });

TEST_F(OneWayGroundTest, TwoSidedEdgeStopsFromBothSides)
{
    withEffector = false;
    Chunk(
        -10, 20, [](float, float) { return 0.0f; }, 0);
    GameObject* ball = Object("Ball", {0, -2});
    Rigidbody2D* rb = Body(ball);
    Ball(ball, 0.4f);
    rb->SetVelocity({0, 12});
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        ASSERT_LT(ball->transform()->position().y, 0.0f) << "a two-sided edge stops it from below";
    }
}

struct DescentCase {
    float slope;
    bool oneSided; // the hill's ground as it is built: upper faces only, with the one-way effector
};

class WheeledDescent : public OneWayGroundTest, public ::testing::WithParamInterface<DescentCase> {};

TEST_P(WheeledDescent, MotorisedWheelsNeverFallThroughTheChunkedGround)
{
    const float slope = GetParam().slope;
    oneSided = GetParam().oneSided;
    for (int i = 0; i < 5; ++i) {
        Chunk(-10.0f + 24.0f * static_cast<float>(i), 24.0f, &OneWayGroundTest::Noisy, slope);
    }
    float startY = GroundAt(0);
    for (float x = -1.5f; x <= 1.5f; x += 0.1f) {
        startY = std::max(startY, GroundAt(x));
    }
    startY += 1.5f;
    GameObject* chassis = Object("Chassis", {0, startY});
    Rigidbody2D* chassisBody = Body(chassis);
    Box(chassis, {2.0f, 0.4f});
    std::vector<GameObject*> wheels;
    for (float dx : {-0.8f, 0.8f}) {
        GameObject* wheel = Object("Wheel", {dx, startY - 0.6f});
        Body(wheel);
        Ball(wheel, 0.4f);
        auto* joint = chassis->AddComponent<WheelJoint2D>();
        joint->SetAnchor({dx, -0.6f});
        joint->SetConnectedBody(wheel->GetComponent<Rigidbody2D>());
        joint->SetSuspension({4.0f, 0.7f, 90.0f});
        joint->SetMotor({-720.0f, 40.0f});
        joint->SetUseMotor(true);
        ASSERT_TRUE(joint->isBuilt());
        wheels.push_back(wheel);
    }

    int steps = 0;
    const float finish = -10.0f + 24.0f * 5.0f - 6.0f;
    while (chassis->transform()->position().x < finish && steps < 60 * 60) {
        Steps(1);
        ++steps;
        for (GameObject* wheel : wheels) {
            const Vec2 p = wheel->transform()->position().xy();
            ASSERT_GT(p.y, GroundAt(p.x) - 0.1f) << "wheel sank at x=" << p.x << " slope " << slope;
        }
        ASSERT_GT(chassis->transform()->position().y, GroundAt(chassis->transform()->position().x) - 0.2f);
    }
    EXPECT_GE(chassis->transform()->position().x, finish) << "stalled at slope " << slope;
    EXPECT_GT(chassisBody->velocity().x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Slopes, WheeledDescent,
                         ::testing::Values(DescentCase{0.0f, false}, DescentCase{10.0f, false},
                                           DescentCase{25.0f, false}, DescentCase{40.0f, false},
                                           DescentCase{0.0f, true}, DescentCase{25.0f, true},
                                           DescentCase{40.0f, true}),
                         [](const ::testing::TestParamInfo<DescentCase>& c) {
                             return "slope_of_" + std::to_string(static_cast<int>(c.param.slope)) +
                                    "_degrees" + (c.param.oneSided ? "_one_sided" : "");
                         });

} // namespace

namespace {

class GroundRebuildTest : public PhysicsScene {
protected:
    // A flat two-sided ground line from x0 to x0 + 10 at local height y.
    static std::vector<Vec2> Line(float x0, float y) { return {{x0, y}, {x0 + 5.0f, y}, {x0 + 10.0f, y}}; }

    float HitYBelow(Vec2 from)
    {
        const RaycastHit2D hit = world.Raycast(from, {0.0f, -1.0f});
        return hit.collider != nullptr ? hit.point.y : -1000.0f;
    }
};

} // namespace

// A ground's pieces are built again from its new points at its pose of the moment: a move made by
// code in the same frame as the new points, or one alone, is where queries find the ground next.
TEST_F(GroundRebuildTest, NewPointsAndAMoveMadeMeanwhileBothTakeEffect)
{
    struct Case {
        const char* name;
        Vec2 move;
        float newHeight; // NAN: the points stay
        float angle;
        float hitY;
    };
    const Case cases[] = {
        {"points only", {0, 0}, 2.0f, 0.0f, 2.0f},
        {"move and points", {0, 5}, 2.0f, 0.0f, 7.0f},
        {"move only", {0, 3}, NAN, 0.0f, 3.0f},
        {"turned upside down with points", {0, 0}, 1.0f, 180.0f, -1.0f},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        GameObject* ground = Object(c.name, {x, 0});
        auto* edge = ground->AddComponent<EdgeCollider2D>();
        edge->SetPoints(Line(-5.0f, 0.0f));
        Steps(1);
        ASSERT_NEAR(HitYBelow({x, 10}), 0.0f, 1e-4f) << c.name;
        ground->transform()->SetPosition(Vec3(Vec2{x, 0} + c.move, 0.0f));
        ground->transform()->SetEulerAngles({0.0f, 0.0f, c.angle});
        if (!std::isnan(c.newHeight)) {
            edge->SetPoints(Line(-5.0f, c.newHeight));
        }
        Steps(1);
        EXPECT_NEAR(HitYBelow({x, 10}), c.hitY, 1e-4f) << c.name;
        // Only the new line is there: nothing is left where the old one was.
        for (const RaycastHit2D& hit : world.RaycastAll({x, 10}, {0.0f, -1.0f})) {
            EXPECT_NEAR(hit.point.y, c.hitY, 1e-4f) << c.name;
        }
        x += 100.0f;
    }
}

// A body resting on a ground whose points move on under it (the window of a drop advancing) keeps
// one touch: no exit and no second enter, and it never falls through.
TEST_F(GroundRebuildTest, ABodyRestingOnAnAdvancingGroundKeepsOneTouch)
{
    GameObject* ground = Object("Ground", {0, 0});
    auto* edge = ground->AddComponent<EdgeCollider2D>();
    edge->SetPoints(Line(-5.0f, 0.0f));
    GameObject* box = Object("Box", {0, 0.6f});
    Body(box);
    Box(box, {1, 1});
    auto* log = box->AddComponent<physics_test::EventRecorder>();
    Steps(30);
    for (int i = 1; i <= 20; ++i) {
        edge->SetPoints(Line(-5.0f + 0.25f * static_cast<float>(i), 0.0f));
        Steps(1);
    }
    Steps(10);
    EXPECT_EQ(log->Count("enter:Ground"), 1);
    EXPECT_EQ(log->Count("exit:Ground"), 0);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.05f);
}

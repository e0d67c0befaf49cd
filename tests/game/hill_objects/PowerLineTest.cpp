/*
 * Tests the hill's power lines: how a line is laid out between two points, how a row sets its
 * poles and joins neighbours, when lines and rows go away, and how they act on bodies that touch
 * them. Row() and Line() place the templates and step one frame, after which the tests read nodes,
 * springs and edges directly. Motion is checked by stepping the driver, while single touches are
 * hand-filled Collision2D values passed to OnCollisionEnter2D(). The character starts out
 * kinematic, and the bounce test switches it to dynamic for each fall and back again.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HillObjectsFixture.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/LineRenderer.h"
#include "gameplay/RunPhysics.h"
#include "hill_objects/power_lines/PowerLine.h"
#include "hill_objects/power_lines/PowerLineGen.h"
#include "hill_objects/power_lines/PowerLineGroup.h"
#include "hill_objects/power_lines/PowerPoleGen.h"
#include "hill_objects/power_lines/PowerPoles.h"
#include "hill_objects/power_lines/SimplePowerLine.h"

namespace tz {
namespace {

class PowerLineTest : public HillObjectsFixture {
protected:
    void SetUp() override
    {
        HillObjectsFixture::SetUp();
        LoadHillAndCharacter();
        // The character waits far behind, out of the way.
        engine::Rigidbody2D* body = W().GetBody();
        // Gravity does not pull a kinematic body, so the character stays where the next line puts
        // it while rows are stepped.
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        W().transform()->SetPosition({-20.0f, 10.0f, 0.0f});
    }

    // A row from the template, with its pole count fixed, at `x` on the hill.
    PowerPoleGen& Row(float x, int poles)
    {
        engine::GameObject* object = Place("PowerPoleGenerator", {x, 0.0f, 0.0f});
        auto* row = object->GetComponent<PowerPoleGen>();
        row->numberOfPolesMin = poles;
        row->numberOfPolesMax = poles;
        // The row makes its poles and lines in this step, so the equal bounds have to be set
        // before it. Afterwards row.poles and row.lines can be read.
        driver->Step(1);
        return *row;
    }

    // A line between two marker points, not built yet.
    PowerLineGen& Line(engine::Vec3 left, engine::Vec3 right, int nodes, engine::Vec2 offset)
    {
        for (auto [name, at] : {std::pair{"LeftMark", left}, std::pair{"RightMark", right}}) {
            engine::GameObject* mark = eng().CreateObject(name);
            mark->transform()->SetPosition(at);
        }
        engine::GameObject* object = Place("PowerLineSpan", {});
        auto* line = object->GetComponent<PowerLineGen>();
        line->numberOfNodes = nodes;
        line->offset = offset;
        driver->Step(1);
        // The points are handed over after the first step, so the layout comes from the caller's
        // own Build(). The markers are looked up by name, so this helper is meant to be called
        // once in a test.
        line->leftPoint = driver->Find("LeftMark")->transform();
        line->rightPoint = driver->Find("RightMark")->transform();
        return *line;
    }

    static std::vector<engine::Vec3> NodePositions(const PowerLineGen& line)
    {
        // The positions are copied as they are now, both ends included: a line of 8 nodes gives 10
        // entries. A later step moves the nodes but not this copy.
        std::vector<engine::Vec3> out;
        for (const auto& node : line.simplePowerLine->nodes) {
            out.push_back(node->position());
        }
        return out;
    }

    // How far the lowest node of a line hangs below the straight chord between its ends.
    static float Sag(const PowerLineGen& line)
    {
        std::vector<engine::Vec3> points = NodePositions(line);
        const engine::Vec3 a = points.front();
        const engine::Vec3 b = points.back();
        // Starting from zero makes a line that nowhere hangs below its chord read as 0 and not as
        // a negative number.
        float sag = 0.0f;
        for (const engine::Vec3& p : points) {
            // The height of the chord at the node's x. Between ends (0, 10) and (10, 8), a node at
            // (5, 8) faces a chord height of 9 and so sags by 1. The two ends must differ in x, or
            // this divides by zero.
            const float chordY = a.y + (b.y - a.y) * (p.x - a.x) / (b.x - a.x);
            sag = std::max(sag, chordY - p.y);
        }
        return sag;
    }
};

// `nodes` counts the inner nodes without the two ends, and `offset` is added to the step from one
// node to the next. The left end is not part of a case: the test fixes it at (10, 20).
struct LayoutCase {
    const char* name;
    int nodes;
    engine::Vec2 offset;
    engine::Vec3 right;
};

class PowerLineLayoutTest : public PowerLineTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(PowerLineLayoutTest, LaysOutNodesSpringsAndEdges)
{
    const LayoutCase& c = GetParam();
    const engine::Vec3 left{10.0f, 20.0f, 0.0f};
    PowerLineGen& line = Line(left, c.right, c.nodes, c.offset);
    line.Build();
    // The chord is cut into nodes + 1 equal steps and the offset is added to each, so it builds up
    // along the line. For ThreeNodesUphill the step is (8 / 4 + 0.1, 3 / 4 - 0.3) = (2.1, 0.45),
    // which puts node 3 at (16.3, 21.35).
    const engine::Vec3 step = (c.right - left) * (1.0f / static_cast<float>(c.nodes + 1)) +
                              engine::Vec3{c.offset.x, c.offset.y, 0.0f};
    const float half = step.x / 2.0f;
    std::vector<engine::Vec3> points = NodePositions(line);
    ASSERT_EQ(points.size(), static_cast<std::size_t>(c.nodes + 2));
    EXPECT_NEAR((points.front() - left).Length(), 0.0f, 1e-4f);
    // The right end sits on its point and not one more step along: in ThreeNodesUphill it is 1.7
    // in x from node 3 instead of 2.1.
    EXPECT_NEAR((points.back() - c.right).Length(), 0.0f, 1e-4f);
    EXPECT_NEAR((line.transform()->position() - left).Length(), 0.0f, 1e-4f)
        << "the line moves to its left point";
    ASSERT_EQ(line.lineColliders.size(), static_cast<std::size_t>(c.nodes));
    const auto& nodes = line.simplePowerLine->nodes;
    for (int k = 1; k <= c.nodes; ++k) {
        EXPECT_NEAR((points[k] - (left + step * static_cast<float>(k))).Length(), 0.0f, 1e-4f) << k;
        auto* spring = nodes[k]->GetComponent<engine::SpringJoint2D>();
        EXPECT_TRUE(spring->enabled());
        EXPECT_EQ(spring->connectedBody(), nodes[k - 1]->GetComponent<engine::Rigidbody2D>()) << k;
        EXPECT_NEAR(spring->anchor().x, -half, 1e-5f);
        // A spring ties a point half a step left of its node to a point half a step right of the
        // node before, so the two meet midway. Node 1 differs, as its neighbour is the left end,
        // which is held at its centre.
        EXPECT_NEAR(spring->connectedAnchor().x, k == 1 ? 0.0f : half, 1e-5f) << k;
        const auto& edge = line.lineColliders[static_cast<std::size_t>(k - 1)]->points();
        ASSERT_EQ(edge.size(), 2u);
        // The edge reaches a quarter further than half a step on both sides. With a step of 2 it
        // runs from -1.25 to 1.25, so neighbouring edges overlap by 0.5 instead of just meeting.
        EXPECT_NEAR(edge[0].x, -1.25f * half, 1e-5f);
        EXPECT_NEAR(edge[1].x, 1.25f * half, 1e-5f);
    }
    // The right end mirrors the left one: its spring holds it at its own centre and holds the last
    // inner node half a step to the right of that node's centre.
    auto* last = nodes.back()->GetComponent<engine::SpringJoint2D>();
    EXPECT_EQ(last->connectedBody(), nodes[c.nodes]->GetComponent<engine::Rigidbody2D>());
    EXPECT_NEAR(last->anchor().x, 0.0f, 1e-5f);
    EXPECT_NEAR(last->connectedAnchor().x, half, 1e-5f);
    EXPECT_EQ(nodes.front()->GetComponent<engine::Rigidbody2D>()->bodyType(),
              engine::RigidbodyType2D::Kinematic);
}

// The cases vary length, slope and offset. With the downward step of -0.2, node 8 lies 1.6 below a
// level chord, and the last spring has to span that drop to the right end.
INSTANTIATE_TEST_SUITE_P(
    Lines, PowerLineLayoutTest,
    ::testing::Values(LayoutCase{"OneNodeLevel", 1, {0.0f, 0.0f}, {14.0f, 20.0f, 0.0f}},
                      LayoutCase{"EightNodesDownhill", 8, {0.0f, 0.0f}, {24.0f, 9.5f, 0.0f}},
                      LayoutCase{"EightNodesWithADownwardStep", 8, {0.0f, -0.2f}, {24.0f, 20.0f, 0.0f}},
                      LayoutCase{"ThreeNodesUphill", 3, {0.1f, -0.3f}, {18.0f, 23.0f, 0.0f}}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.name); });

TEST_F(PowerLineTest, ARowStandsItsPolesOnTheGroundWithALinePerNeighbourPair)
{
    struct Case {
        int poles;
        int lines;
    };
    for (Case c : {Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, 3}}) {
        // The rows start at x 160, 260, 360 and 460. Four poles 14 apart take up 42, so no row
        // reaches the next.
        PowerPoleGen& row = Row(60.0f + 100.0f * static_cast<float>(c.poles), c.poles);
        ASSERT_EQ(row.poles.size(), static_cast<std::size_t>(c.poles));
        EXPECT_EQ(row.lines.size(), static_cast<std::size_t>(c.lines));
        for (std::size_t i = 0; i < row.poles.size(); ++i) {
            engine::GameObject* pole = row.poles[i].Get();
            EXPECT_NEAR(ProceduralTerrain::instance->GetGroundHeightToObject(*pole), 0.0f, 1e-3f);
            EXPECT_NEAR(pole->transform()->position().x,
                        row.transform()->position().x + 14.0f * static_cast<float>(i), 1e-3f);
            float tilt = pole->transform()->eulerAngles().z;
            // A small clockwise lean can read as an angle just under 360. Here 357 becomes -3, so
            // the limit of 5 degrees works for both sides.
            tilt = tilt > 180.0f ? tilt - 360.0f : tilt;
            EXPECT_LE(std::fabs(tilt), 5.0f + 1e-3f);
            // Two templates taken in turn give names such as A, B, A, B, so a pole matches the one
            // two places before it. That A and B differ is checked after the loops.
            if (i >= 2) {
                EXPECT_EQ(pole->name(), row.poles[i - 2]->name())
                    << "templates repeat in their shuffled order";
            }
        }
        for (std::size_t i = 0; i < row.lines.size(); ++i) {
            EXPECT_EQ(row.lines[i]->leftPoint.Get(), row.poles[i]->transform()->Find("Node1"));
            EXPECT_EQ(row.lines[i]->rightPoint.Get(), row.poles[i + 1]->transform()->Find("Node1"));
        }
        if (c.poles >= 2) {
            EXPECT_NE(row.poles[0]->name(), row.poles[1]->name());
        }
    }
}

TEST_F(PowerLineTest, ALineGoesWithItsRightHandPoleAndTheRowWithItsLastPole)
{
    PowerPoleGen& row = Row(60.0f, 3);
    engine::Handle<engine::GameObject> rowObject = row.gameObject();
    // The handles are copied first because destroying poles takes the lines and finally the row
    // with them. Once the last pole is gone `row` must not be read, only rowObject.
    std::vector<engine::Handle<PowerLineGen>> lines = row.lines;
    eng().Destroy(row.poles[1].Get());
    driver->Step(2);
    EXPECT_EQ(lines[0].Get(), nullptr) << "the line to the left of the gone pole";
    EXPECT_NE(lines[1].Get(), nullptr) << "the line to its right stays";
    eng().Destroy(row.poles[2].Get());
    driver->Step(2);
    EXPECT_EQ(lines[1].Get(), nullptr);
    EXPECT_NE(rowObject.Get(), nullptr);
    eng().Destroy(row.poles[0].Get());
    driver->Step(2);
    EXPECT_EQ(rowObject.Get(), nullptr);
}

TEST_F(PowerLineTest, SwitchingAllLinesReachesOnlyTheRowsThatExist)
{
    PowerPoleGen& first = Row(60.0f, 2);
    PowerPoleGen::SetAllLineCollision(false);
    for (const auto& edge : first.lines[0]->lineColliders) {
        EXPECT_FALSE(edge->enabled());
    }
    PowerPoleGen& later = Row(160.0f, 2);
    for (const auto& edge : later.lines[0]->lineColliders) {
        EXPECT_TRUE(edge->enabled()) << "a row made while the lines are off collides";
    }
    PowerPoleGen::SetAllLineCollision(true);
    // Only the first row can show the switch back on, since the later row's edges were on already.
    EXPECT_TRUE(first.lines[0]->lineColliders.front()->enabled());
}

TEST_F(PowerLineTest, TheMonsterTruckSwitchesThePolesOffForTheRowsLife)
{
    PowerPoleGen& row = Row(60.0f, 2);
    // This object has the name but no vehicle component, so the name and the character's riding
    // fields are enough for the row to act on.
    engine::GameObject* truck = eng().CreateObject("MonsterTruck");
    W().isAttached = true;
    W().isRidingVehicle = true;
    W().AttachedObject = truck;
    driver->Step(1);
    EXPECT_TRUE(row.collisionOffForTruck);
    EXPECT_FALSE(row.poles[0]->GetComponent<engine::Collider2D>()->enabled());
    W().isAttached = false;
    W().isRidingVehicle = false;
    W().AttachedObject = nullptr;
    driver->Step(1);
    EXPECT_FALSE(row.poles[1]->GetComponent<engine::Collider2D>()->enabled()) << "off for good";
    PowerPoleGen& later = Row(160.0f, 2);
    EXPECT_FALSE(later.collisionOffForTruck);
    EXPECT_TRUE(later.poles[0]->GetComponent<engine::Collider2D>()->enabled());
}

TEST_F(PowerLineTest, TheDrawnCurveKeepsEveryNodeAndAddsSamplesOnlyForTwoPiecesOrMore)
{
    engine::GameObject* object = eng().CreateObject("Drawn");
    auto* drawer = object->AddComponent<SimplePowerLine>();
    drawer->line = object->AddComponent<engine::LineRenderer>();
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* node = eng().CreateObject("Node", object);
        // Nodes 1.5 apart in x alternate between heights 0 and -0.3, so each span is the root of
        // 1.5 squared plus 0.3 squared, about 1.53.
        node->transform()->SetPosition({1.5f * static_cast<float>(i), i % 2 == 0 ? 0.0f : -0.3f, 0.0f});
        drawer->nodes.emplace_back(node->transform());
    }
    struct Case {
        float smoothing;
        std::size_t points;
    };
    // Spans of about 1.53: a step of 1 gives one piece (nothing added), 0.5 three pieces (two added
    // each), 0.25 six pieces (five added each).
    for (Case c : {Case{1.0f, 5}, Case{0.5f, 5 + 4 * 2}, Case{0.25f, 5 + 4 * 5}}) {
        drawer->smoothing = c.smoothing;
        driver->Step(1);
        const std::vector<engine::Vec3>& drawn = drawer->line->points;
        EXPECT_EQ(drawn.size(), c.points) << c.smoothing;
        for (const auto& node : drawer->nodes) {
            const engine::Vec3 at = node->position();
            // This checks presence only: the node has to be among the drawn points within 1e-4,
            // wherever it stands in their order.
            EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [at](engine::Vec3 p) {
                return (p - at).Length() < 1e-4f;
            })) << c.smoothing;
        }
    }
}

TEST_F(PowerLineTest, ASettledLineSagsAndTheCharacterBouncesOnIt)
{
    // On the flat start and down the slope.
    for (float x : {-10.0f, 80.0f}) {
        W().transform()->SetPosition({x - 30.0f, 10.0f, 0.0f});
        PowerPoleGen& row = Row(x, 2);
        driver->RunFor(4.0);
        PowerLineGen& line = *row.lines[0].Get();
        std::vector<engine::Vec3> points = NodePositions(line);
        const float span = (points.back() - points.front()).Length();
        const float sag = Sag(line);
        // The bounds grow with the span because a chord on the slope is longer than the 14 between
        // poles in x. For a span of 14 the sag has to lie between 0.84 and 2.24.
        EXPECT_GT(sag, 0.06f * span) << "at x " << x;
        EXPECT_LT(sag, 0.16f * span) << "at x " << x;

        // The character falls onto the middle of the line, gently or from high up, and is thrown back up.
        const engine::Vec3 middle = points[points.size() / 2];
        engine::Rigidbody2D* body = W().GetBody();
        for (float height : {6.0f, 20.0f}) {
            W().transform()->SetPosition({middle.x, middle.y + height, 0.0f});
            // The body turns dynamic only after it has been placed, and its velocity is cleared,
            // so each fall starts from rest at the chosen height.
            body->SetBodyType(engine::RigidbodyType2D::Dynamic);
            body->SetVelocity({});
            bool rose = false;
            float lowest = middle.y + height;
            // The character's height above the line under it while it is between the poles.
            float leastAbove = height;
            for (int frame = 0; frame < 150; ++frame) {
                driver->Step(1);
                const engine::Vec3 at = W().transform()->position();
                lowest = std::min(lowest, at.y);
                // Moving up counts only once the character has come within 1.5 of the middle's
                // settled height, so a rise higher up is not taken for a bounce. `lowest` is
                // updated first, which lets the frame of the turn itself count.
                rose = rose || (lowest < middle.y + 1.5f && body->velocity().y > 2.0f);
                std::vector<engine::Vec3> now = NodePositions(line);
                // Finds the span under the character and interpolates its height there. With nodes
                // at (2, 5) and (4, 4.5) and the character at x 3, t is 0.5 and the line is at
                // 4.75. Beyond either end no span matches and leastAbove keeps its value.
                for (std::size_t i = 0; i + 1 < now.size(); ++i) {
                    if (at.x >= now[i].x && at.x < now[i + 1].x) {
                        const float t = (at.x - now[i].x) / (now[i + 1].x - now[i].x);
                        leastAbove = std::min(leastAbove, at.y - (now[i].y + (now[i + 1].y - now[i].y) * t));
                    }
                }
            }
            EXPECT_TRUE(rose) << "bounced at x " << x << " from " << height;
            EXPECT_GT(leastAbove, 0.0f) << "never passed through at x " << x << " from " << height;
            body->SetBodyType(engine::RigidbodyType2D::Kinematic);
            // With the character held still again, the line gets two seconds to calm down before
            // the next fall, which still aims at `middle` as first measured.
            driver->RunFor(2.0);
        }
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        body->SetVelocity({});
        W().transform()->SetPosition({x + 100.0f, 40.0f, 0.0f});
        eng().Destroy(row.gameObject());
        driver->Step(1);
    }
}

TEST_F(PowerLineTest, TouchingALineHumsAtMostOnceASecond)
{
    auto hums = [this] {
        // A hum may be any of three clips, so the sum counts hums whichever clip was played.
        return Played("hit-powerline-1") + Played("hit-powerline-2") + Played("hit-powerline-3");
    };
    engine::Collision2D touch;
    touch.gameObject = eng().CreateObject("Box");
    W().OnCollisionEnter2D(touch);
    EXPECT_EQ(hums(), 0) << "only objects on the power-line layer";
    touch.gameObject = eng().CreateObject("PowerLineNode");
    touch.gameObject->SetLayer(RunPhysics::PowerLineLayer);
    W().OnCollisionEnter2D(touch);
    driver->RunFor(0.5);
    W().OnCollisionEnter2D(touch);
    EXPECT_EQ(hums(), 1);
    driver->RunFor(0.55);
    // By now 1.05 s have passed since the first hum but only 0.55 s since the ignored touch. A
    // second hum therefore shows that an ignored touch does not restart the wait.
    W().OnCollisionEnter2D(touch);
    EXPECT_EQ(hums(), 2);
}

TEST_F(PowerLineTest, TheOlderLineDrawsABezierCurveAndItsGroupPushesBodies)
{
    std::vector<engine::Vec3> points;
    // Twelve pieces give 13 points. Halfway, at t = 0.5, the control point weighs 2 * 0.5 * 0.5 =
    // 0.5 and the ends have y 0, so y is half of -4.
    PowerLine::Curve({0.0f, 0.0f, 0.0f}, {6.0f, -4.0f, 0.0f}, {12.0f, 0.0f, 0.0f}, 12, points);
    ASSERT_EQ(points.size(), 13u);
    EXPECT_NEAR(points.front().x, 0.0f, 1e-5f);
    EXPECT_NEAR(points.back().x, 12.0f, 1e-3f);
    EXPECT_NEAR(points[6].y, -2.0f, 1e-4f) << "halfway down toward the control point";

    engine::GameObject* groupObject = eng().CreateObject("PowerLineGroup");
    groupObject->transform()->SetPosition({2.0f, 1.0f, 0.0f});
    auto* edge = groupObject->AddComponent<engine::EdgeCollider2D>();
    auto* group = groupObject->AddComponent<PowerLineGroup>();
    group->edge = edge;
    group->force = 10.0f;
    group->forwardAngle = 90.0f;
    auto* front = eng().CreateObject("Front")->AddComponent<PowerLine>();
    group->SetLines(front, nullptr);
    // 13 points give indices 0, 2, ..., 12; 12 points give 0, 2, ..., 10 and the last, 11.
    for (int count : {13, 12}) {
        front->points.clear();
        for (int i = 0; i < count; ++i) {
            // The points start at the group's own position, (2, 1), so in the group's space the
            // edge begins at 0 and ends at count - 1: 12 for 13 points and 11 for 12.
            front->points.push_back(
                {2.0f + static_cast<float>(i), 1.0f - 0.1f * static_cast<float>(i), 0.0f});
        }
        group->SetPoints();
        ASSERT_EQ(edge->points().size(), 7u) << count;
        EXPECT_NEAR(edge->points().front().x, 0.0f, 1e-4f) << "relative to the group";
        EXPECT_NEAR(edge->points()[1].x, 2.0f, 1e-4f);
        EXPECT_NEAR(edge->points().back().x, static_cast<float>(count - 1), 1e-4f);
    }

    engine::GameObject* ball = eng().CreateObject("Ball");
    ball->transform()->SetPosition({5.0f, 3.0f, 0.0f});
    auto* body = ball->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0.0f);
    driver->Step(1);
    engine::Collision2D touch;
    touch.gameObject = ball;
    touch.rigidbody = body;
    // The contact lies straight below the ball, at x 5. Up, (0, 1), turned by a forwardAngle of 90
    // is (-1, 0), so the push shows in x alone and, with gravity off, y stays at 0.
    touch.contacts.push_back({{5.0f, 1.0f}, {0.0f, 1.0f}, 0.0f});
    group->OnCollisionEnter2D(touch);
    driver->Step(1);
    EXPECT_LT(body->velocity().x, -0.05f) << "the push up is turned 90 degrees to the left";
    EXPECT_NEAR(body->velocity().y, 0.0f, 1e-3f);
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetVelocity({});
    group->OnCollisionEnter2D(touch);
    driver->Step(1);
    EXPECT_NEAR(body->velocity().Length(), 0.0f, 1e-4f) << "only dynamic bodies";
}

TEST_F(PowerLineTest, APushedPoleGivesWayToAnythingButAnotherPole)
{
    auto makePole = [this](const char* name, float x) {
        engine::GameObject* object = eng().CreateObject(name);
        object->transform()->SetPosition({x, 30.0f, 0.0f});
        object->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
        auto* pole = object->AddComponent<PowerPoles>();
        pole->force = {60.0f, 0.0f};
        return pole;
    };
    PowerPoles* pole = makePole("PoleA", 0.0f);
    PowerPoles* other = makePole("PoleB", 5.0f);
    // The new components get a frame before the first touch. The test does not set `body` on the
    // poles itself, yet reads it below.
    driver->Step(1);
    engine::Collision2D byPole;
    byPole.gameObject = other->gameObject();
    pole->OnCollisionEnter2D(byPole);
    driver->Step(1);
    EXPECT_NEAR(pole->body->velocity().x, 0.0f, 1e-4f);
    engine::Collision2D byBall;
    byBall.gameObject = eng().CreateObject("Ball");
    pole->OnCollisionEnter2D(byBall);
    driver->Step(1);
    // The impulse is 60 * 1/60 = 1, which gives a velocity of 1 for a mass of 1. This is the pole
    // that PoleB touched before, so that touch did not use up its reaction.
    EXPECT_NEAR(pole->body->velocity().x, 1.0f, 0.05f) << "a force of 60 for one step of 1/60 s";
}

} // namespace
} // namespace tz

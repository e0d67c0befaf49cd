/*
 * Checks the title's moving and scattered props, first alone on a bare engine and then in the real
 * title scene. The flight tests set a start, an end and a delay range by hand, then advance engine
 * time and read the prop's x. The scatter tests build a trigger ground and two parents in SetUp;
 * each test then picks the templates and calls Setup itself, because the ranges and seed have to
 * be in place by then. The scene tests open the title through TitleFixture and look at what it
 * built without starting anything themselves.
 */
#include "TitleFixture.h"

#include <set>

#include "engine/physics/EdgeCollider2D.h"
#include "engine/scene/Transform.h"
#include "meta/CreateTitleObjects.h"
#include "meta/FlyingTitleItem.h"
#include "meta/TitleObjectOffset.h"

namespace tz {
namespace {

// Flying props on a bare engine.
class FlyingTitleItemTest : public ::testing::Test {
protected:
    // Start and end differ only in x, from 100 to -100, so X alone tells how far a flight has
    // come.
    FlyingTitleItem* Make(float minDelay, float maxDelay)
    {
        engine::GameObject* plane = driver.engine().CreateObject("Plane");
        auto* flight = plane->AddComponent<FlyingTitleItem>();
        flight->StartPos = {100.0f, 50.0f, 0.0f};
        flight->EndPos = {-100.0f, 50.0f, 0.0f};
        flight->MinDelay = minDelay;
        flight->MaxDelay = maxDelay;
        return flight;
    }
    float X(FlyingTitleItem* flight) const { return flight->transform()->localPosition().x; }
    TestDriver driver;
};

// One cycle is a 2 s pause and a 1 s flight. Each pass samples it at 1.9 s and 2.5 s and ends at
// 3.0 s, so the second pass meets the same values only if the prop has jumped back and paused
// again.
TEST_F(FlyingTitleItemTest, EqualBoundsGiveAFixedPauseAndEveryFlightStartsOver)
{
    FlyingTitleItem* flight = Make(2.0f, 2.0f);
    // Parked away from StartPos, so that x = 100 below proves StartFlyingItem moved the prop.
    flight->transform()->SetLocalPosition({7.0f, 7.0f, 0.0f});
    flight->StartFlyingItem();
    EXPECT_FLOAT_EQ(flight->delay, 2.0f);
    EXPECT_FLOAT_EQ(X(flight), 100.0f);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        driver.RunFor(1.9);
        EXPECT_NEAR(X(flight), 100.0f, 0.01f); // still waiting at the start
        driver.RunFor(0.6);
        // The flight covers 200 units in a second, about 3.33 per frame at 60 frames a second; the
        // tolerance is two frames of travel, about 6.67.
        EXPECT_NEAR(X(flight), 0.0f, 200.0f / 60.0f * 2.0f); // half-way over the linear flight
        driver.RunFor(0.5);
    }
}

// No time passes between the starts, so each call has to replace a pause that is still pending.
// Six draws must stay within the inclusive bounds and give at least two different values.
TEST_F(FlyingTitleItemTest, ThePauseIsDrawnAnewAtEveryStart)
{
    FlyingTitleItem* flight = Make(1.0f, 5.0f);
    std::set<float> pauses;
    for (int i = 0; i < 6; ++i) {
        flight->StartFlyingItem();
        EXPECT_GE(flight->delay, 1.0f);
        EXPECT_LE(flight->delay, 5.0f);
        pauses.insert(flight->delay);
    }
    EXPECT_GT(pauses.size(), 1u);
}

TEST_F(FlyingTitleItemTest, StoppingPutsThePropBackAtTheStart)
{
    // A prop that never flew is sent to StartPos too, so stopping does not depend on an earlier
    // start.
    FlyingTitleItem* never = Make(0.0f, 0.0f);
    never->transform()->SetLocalPosition({3.0f, 3.0f, 0.0f});
    never->StopFlyingItem();
    EXPECT_FLOAT_EQ(X(never), 100.0f);

    never->StartFlyingItem();
    // With no pause, half a second is half of the flight and x is near 0, well under 50.
    driver.RunFor(0.5);
    EXPECT_LT(X(never), 50.0f);
    never->StopFlyingItem();
    // Time runs on after the stop to show that the old flight no longer moves the prop.
    driver.RunFor(0.5);
    EXPECT_FLOAT_EQ(X(never), 100.0f);
}

// The scatter over a ground: a trigger edge at y = -100 under a parent at y = 200.
class CreateTitleObjectsTest : public ::testing::Test {
protected:
    // Heights here are world heights: the edge's points have y = 0 on a ground at -100, so its
    // surface is at -100. Under a parent at 200, a plain prop resting there has a local y of -300.
    // The scatter range of -400 to 400 lies inside the edge's -500 to 500, so by default there is
    // ground below each prop.
    void SetUp() override
    {
        engine::Engine& eng = driver.engine();
        eng.RegisterTemplate("Plain", [](engine::GameObject&) {});
        eng.RegisterTemplate("Raised", [](engine::GameObject& root) {
            root.AddComponent<TitleObjectOffset>()->Offset = 30.0f;
        });
        engine::GameObject* ground = eng.CreateObject("Ground");
        ground->transform()->SetLocalPosition({0.0f, -100.0f, 0.0f});
        auto* edge = ground->AddComponent<engine::EdgeCollider2D>();
        edge->SetPoints({{-500.0f, 0.0f}, {500.0f, 0.0f}});
        edge->SetTrigger(true);
        // A solid floor below does not count: only triggers with an edge do.
        engine::GameObject* floor = eng.CreateObject("Floor");
        floor->transform()->SetLocalPosition({0.0f, -300.0f, 0.0f});
        floor->AddComponent<engine::EdgeCollider2D>()->SetPoints({{-2000.0f, 0.0f}, {2000.0f, 0.0f}});
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* parent = eng.CreateObject("Section" + std::to_string(i));
            parent->transform()->SetLocalPosition({0.0f, 200.0f, 10.0f});
            parents.push_back(parent);
        }
        tool = eng.CreateObject("Scatter")->AddComponent<CreateTitleObjects>();
        tool->minX = -400.0f;
        tool->maxX = 400.0f;
        tool->amount = 6;
        tool->seed = 99;
        for (engine::GameObject* parent : parents) {
            tool->parents.emplace_back(parent->transform());
        }
        driver.Step(1);
    }
    TestDriver driver;
    std::vector<engine::GameObject*> parents;
    CreateTitleObjects* tool = nullptr;
};

TEST_F(CreateTitleObjectsTest, SetupTwiceLeavesTheSameAmountUnderEachParent)
{
    tool->templates = {"Plain", "Raised"};
    // Taken before the first Setup, so both runs are covered by the comparison at the end.
    const uint64_t gameDraws = driver.engine().random().DrawCount();
    tool->Setup();
    std::vector<engine::Vec3> first;
    for (const auto& child : parents[0]->children()) {
        first.push_back(child->transform()->localPosition());
    }
    // The second run must replace the first one's props: adding to them would leave 12 under each
    // parent instead of 6.
    tool->Setup();
    for (engine::GameObject* parent : parents) {
        EXPECT_EQ(parent->transform()->childCount(), 6);
    }
    // Its own seed: the same props again, and the game's draws untouched.
    ASSERT_EQ(parents[0]->children().size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(parents[0]->children()[i]->transform()->localPosition(), first[i]);
    }
    EXPECT_EQ(driver.engine().random().DrawCount(), gameDraws);
}

// Expected heights are -100 for Plain and -100 + 30 = -70 for Raised. Height is checked in world
// space, while x and z are checked relative to the parent, which itself sits at z = 10.
TEST_F(CreateTitleObjectsTest, PropsRestOnTheTriggerGroundRaisedByTheirOffset)
{
    tool->templates = {"Plain", "Raised"};
    tool->Setup();
    // Guards against a draw that picks one template for all six props, which would leave the other
    // height unchecked.
    bool sawBoth[2] = {false, false};
    for (const auto& child : parents[1]->children()) {
        const engine::Transform* prop = child->transform();
        const bool raised = child->name() == "Raised";
        sawBoth[raised ? 1 : 0] = true;
        EXPECT_NEAR(prop->position().y, raised ? -70.0f : -100.0f, 0.01f) << child->name();
        EXPECT_FLOAT_EQ(prop->localPosition().z, CreateTitleObjects::PropZ);
        EXPECT_GE(prop->localPosition().x, -400.0f);
        EXPECT_LE(prop->localPosition().x, 400.0f);
    }
    EXPECT_TRUE(sawBoth[0] && sawBoth[1]);
}

// The range 600 to 900 starts past the ground's end at 500 but is still above the solid floor,
// which reaches 2000. Had the floor counted, props would land at world -300, local -500; a local y
// of 0 shows that they were not dropped at all.
TEST_F(CreateTitleObjectsTest, PropsBeyondTheGroundStayWhereTheyWerePut)
{
    tool->templates = {"Plain"};
    tool->minX = 600.0f;
    tool->maxX = 900.0f;
    tool->Setup();
    for (const auto& child : parents[0]->children()) {
        EXPECT_FLOAT_EQ(child->transform()->localPosition().y, 0.0f);
        EXPECT_FLOAT_EQ(child->transform()->localPosition().z, CreateTitleObjects::PropZ);
    }
    // Cleanup empties a parent and keeps it.
    CreateTitleObjects::Cleanup(parents[0]->transform());
    EXPECT_EQ(parents[0]->transform()->childCount(), 0);
    EXPECT_FALSE(parents[0]->IsDestroying());
}

class TitleSceneryTest : public TitleFixture {};

TEST_F(TitleSceneryTest, BothHillsAreDressedTheSameOnEveryVisit)
{
    OpenTitle(false);
    std::vector<engine::Vec3> firstVisit;
    for (const char* dress : {"RotatingHill1/Hill1Dress", "RotatingHill2/Hill2Dress"}) {
        engine::Transform* parent = Find(dress)->transform();
        // Stops the test here on a wrong count, before the positions of the two visits are
        // compared.
        ASSERT_EQ(parent->childCount(), 9) << dress;
        for (int i = 0; i < parent->childCount(); ++i) {
            engine::Transform* prop = parent->GetChild(i);
            // Dropped onto the hill: well below where the scatter put them.
            EXPECT_LT(prop->localPosition().y, -30.0f) << dress << " " << prop->gameObject()->name();
            firstVisit.push_back(prop->position());
        }
    }
    // The managers survive from the first visit, so this reloads just the title scene. Both visits
    // are read after the same two frames, which lets the positions be compared exactly.
    OpenTitle(false);
    std::vector<engine::Vec3> secondVisit;
    for (const char* dress : {"RotatingHill1/Hill1Dress", "RotatingHill2/Hill2Dress"}) {
        // Looked up again because the reload built new objects; the first visit's pointers must
        // not be reused.
        engine::Transform* parent = Find(dress)->transform();
        for (int i = 0; i < parent->childCount(); ++i) {
            secondVisit.push_back(parent->GetChild(i)->position());
        }
    }
    EXPECT_EQ(firstVisit, secondVisit);
}

TEST_F(TitleSceneryTest, ThePlaneFliesOnItsOwn)
{
    OpenTitle(false);
    auto* flight = Find("Plane")->GetComponent<FlyingTitleItem>();
    ASSERT_NE(flight, nullptr);
    EXPECT_TRUE(flight->seq.IsPlaying());
    // The pause was drawn when the title started, so the wait is built from that value: half a
    // second beyond it the plane must have left StartPos towards smaller x.
    driver->RunFor(flight->delay + 0.5);
    EXPECT_LT(Find("Plane")->transform()->localPosition().x, flight->StartPos.x);
}

} // namespace
} // namespace tz

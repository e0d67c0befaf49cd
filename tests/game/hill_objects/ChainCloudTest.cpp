/*
 * Checks three things that hang or hover above the hill: chains built link by link, a cloud that
 * punches the character downward, and a cloud that holds a hook on a line. Chain tests register a
 * template of a fixed length and inspect the hinges, spacing and colliders. Punch tests use a
 * world with little more than the character and swap what it rides, to see which body takes the
 * impulse. Hook tests compare the short line on a spring with the rope of hinged segments, and
 * move the world's origin while the character hangs there.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HillObjectsFixture.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "gameplay/MagnetOverride.h"
#include "hill_objects/hazards/ChainBuilder.h"
#include "hill_objects/hazards/CloudHook.h"
#include "hill_objects/hazards/CloudPunch.h"
#include "hill_objects/hazards/Lightning.h"
#include "hill_objects/rescue/Fly.h"

namespace tz {
namespace {

class ChainCloudTest : public HillObjectsFixture {
protected:
    // A chain of exactly `target` end-type links with the given kinds, its first link its own body.
    engine::GameObject* Chain(bool startWithO, bool endWithO, int target, engine::Vec3 at)
    {
        // The settings are captured by value because the template is kept by the engine and runs
        // later, when Instantiate is called.
        eng().RegisterTemplate("TestChain", [=](engine::GameObject& root) {
            root.AddComponent<engine::Rigidbody2D>()->SetMass(0.05f);
            root.AddComponent<engine::CircleCollider2D>()->SetRadius(0.1f);
            auto* chain = root.AddComponent<ChainBuilder>();
            chain->oLink = "Link1";
            chain->iLink = "Link2";
            // With the minimum and maximum equal, the length is fixed, and the tests can count on
            // an exact number of links.
            chain->minChainLength = target;
            chain->maxChainLength = target;
            chain->startWithO = startWithO;
            chain->endWithO = endWithO;
        });
        engine::InstantiateOptions options;
        options.position = at;
        return eng().Instantiate("TestChain", options);
    }

    // The character alone under a run manager, without the hill, the camera or the starter bike: what
    // a punch reaches is the character and what it rides.
    void LoadCharacterOnly()
    {
        Build("Cloud Punch World", [] {
            engine::GameObject* run = engine::Engine::Current().CreateObject("GameManager");
            run->AddComponent<GameManager>();
            GameplayScenes::BuildWobzel(run, 0.0f);
        });
        // An ASSERT in a helper leaves only the helper. The calling test would go on after a
        // failure.
        ASSERT_NE(Wobzel::instance.Get(), nullptr);
    }

    // A rider on an object of this name carrying a 2D body.
    engine::GameObject* Ride(const std::string& name)
    {
        engine::GameObject* ride = eng().CreateObject(name);
        ride->transform()->SetPosition(W().transform()->position());
        auto* body = ride->AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0.0f);
        // The boarding is written straight into the character's fields and does not go through
        // AttachWobzel, so the ride can be a bare object with nothing but a name and a body.
        W().isAttached = true;
        W().AttachedObject = ride;
        return ride;
    }
};

TEST_F(ChainCloudTest, LinksAlternateAndCountOnlyTheEndKind)
{
    struct Case {
        bool startWithO, endWithO;
        int target;
        const char* kinds;
    };
    for (Case c : {Case{false, true, 3, "IOIOIO"}, Case{true, true, 3, "OIOIO"}, Case{false, false, 2, "IOI"},
                   Case{true, false, 2, "OIOI"}, Case{false, true, 0, ""}}) {
        EXPECT_EQ(ChainBuilder::Sequence(c.startWithO, c.endWithO, c.target), c.kinds)
            << c.startWithO << c.endWithO << c.target;
    }
}

TEST_F(ChainCloudTest, ABuiltChainHingesEachLinkUpTheChainAndCollidesAfterAMoment)
{
    LoadRun();
    engine::GameObject* chain = Chain(false, true, 3, W().transform()->position() + engine::Vec3{0, 30, 0});
    auto* builder = chain->GetComponent<ChainBuilder>();
    ASSERT_EQ(builder->segments.size(), 7u) << "own body and I, O, I, O, I, O";
    // Gathers the kinds in building order, to be compared with the sequence that the builder
    // should have followed.
    std::string kinds;
    engine::Rigidbody2D* previous = builder->segments[0].Get();
    EXPECT_EQ(previous->gameObject(), chain);
    for (std::size_t i = 1; i < builder->segments.size(); ++i) {
        engine::Rigidbody2D* link = builder->segments[i].Get();
        ASSERT_NE(link, nullptr);
        kinds += link->gameObject()->name() == "Link1" ? 'O' : 'I';
        // Each link hangs on the one before it, and the first on the chain's own body. A skipped
        // or swapped neighbour would break the chain at that place.
        EXPECT_EQ(link->GetComponent<engine::HingeJoint2D>()->connectedBody(), previous) << i;
        engine::Vec3 local = link->transform()->localPosition();
        // Links are spaced evenly upward from the root: the third sits at 3 * 0.2625 = 0.7875.
        EXPECT_NEAR(local.y, 0.2625f * static_cast<float>(i), 1e-4f) << i;
        // Colliders start switched off, as neighbouring links lie close together. They are still
        // off after 0.2 s and on after 0.4 s.
        EXPECT_FALSE(link->GetComponent<engine::Collider2D>()->enabled()) << i;
        previous = link;
    }
    EXPECT_EQ(kinds, "IOIOIO");
    EXPECT_NEAR(builder->segments[2]->transform()->localPosition().z -
                    builder->segments[1]->transform()->localPosition().z,
                0.0f, 1e-5f)
        << "an O link adds no depth";
    EXPECT_NEAR(builder->segments[1]->transform()->localPosition().z, -0.1f, 1e-5f) << "an I link steps back";
    driver->RunFor(0.2);
    EXPECT_FALSE(builder->segments[3]->GetComponent<engine::Collider2D>()->enabled());
    driver->RunFor(0.2);
    // This covers the chain's own body too, at index 0.
    for (const auto& segment : builder->segments) {
        EXPECT_TRUE(segment->GetComponent<engine::Collider2D>()->enabled());
        EXPECT_FLOAT_EQ(segment->gravityScale(), 1.0f);
    }
    // The links hang together while they fall.
    driver->RunFor(0.5);
    for (std::size_t i = 1; i < builder->segments.size(); ++i) {
        float gap =
            engine::Vec2::Distance(builder->segments[i]->position(), builder->segments[i - 1]->position());
        // Neighbours are built 0.2625 apart, so 0.5 allows some stretch and swing but not a link
        // that has come loose.
        EXPECT_LT(gap, 0.5f) << i;
    }
}

TEST_F(ChainCloudTest, ThePunchReachesALittleBelowAndFartherOnTheFly)
{
    struct Case {
        engine::Vec2 offset;
        float reach;
        bool punched;
    };
    // The pairs close in on the limits: below, the edge lies between 0.24 and 0.26, and to the
    // side and above it is the reach itself, with 1.5 still inside. The offset (-1.7, 0.5) is
    // about 1.77 long, so it is missed with a reach of 1.5 and hit with 2.
    for (Case c :
         {Case{{0.0f, -0.26f}, 1.5f, false}, Case{{0.0f, -0.24f}, 1.5f, true}, Case{{1.5f, 0.0f}, 1.5f, true},
          Case{{-1.7f, 0.5f}, 1.5f, false}, Case{{-1.7f, 0.5f}, 2.0f, true}, Case{{0.0f, 1.5f}, 1.5f, true},
          Case{{0.0f, 1.6f}, 1.5f, false}, Case{{0.0f, 1.9f}, 2.0f, true}}) {
        EXPECT_EQ(CloudPunch::InReach(c.offset, c.reach), c.punched)
            << c.offset.x << "," << c.offset.y << " reach " << c.reach;
    }
}

TEST_F(ChainCloudTest, ThePunchPushesWhatCarriesTheCharacter)
{
    // Names the body that has to take the push. Rider is the character's own body, Ride the
    // carrying object's and Seat that of the ride's child.
    enum class Pushed {
        Rider,
        Fly,
        Ride,
        Seat,
        Nothing
    };
    struct Case {
        const char* ride;
        Pushed pushed;
    };
    // The null name stands for a character that rides nothing. With an umbrella the cloud still
    // goes off and counts, but neither the character nor the umbrella is pushed.
    for (Case c : {Case{nullptr, Pushed::Rider}, Case{"Bike", Pushed::Rider}, Case{"Flatchy", Pushed::Rider},
                   Case{"RescueFly", Pushed::Fly}, Case{"RescueHamster", Pushed::Ride},
                   Case{"RescueSlug", Pushed::Seat}, Case{"Umbrella", Pushed::Nothing}}) {
        SCOPED_TRACE(c.ride != nullptr ? c.ride : "free");
        LoadCharacterOnly();
        engine::Rigidbody2D* rider = W().GetBody();
        rider->SetGravityScale(0.0f);
        rider->SetVelocity({});
        engine::GameObject* ride = c.ride != nullptr ? Ride(c.ride) : nullptr;
        // Ride makes only a bare body, so the fly's component, which counts the punches, is added
        // for that case alone.
        Fly* fly = c.pushed == Pushed::Fly ? ride->AddComponent<Fly>() : nullptr;
        engine::Rigidbody2D* seat = nullptr;
        MagnetOverride* magnet = nullptr;
        // The slug needs a seat with a body of its own and a magnet below it, since the punch goes
        // to the seat and releases the magnet.
        if (c.pushed == Pushed::Seat) {
            engine::GameObject* seatObject = eng().CreateObject("Seat", ride);
            seat = seatObject->AddComponent<engine::Rigidbody2D>();
            seat->SetGravityScale(0.0f);
            magnet = eng().CreateObject("Magnet", seatObject)->AddComponent<MagnetOverride>();
            magnet->regrowTime = 2.0f;
        }
        // The cloud is half a unit to the side and 0.1 above, well inside its reach of 1.5, so the
        // first step already sets it off.
        engine::GameObject* cloud =
            Place("CloudPunch", W().transform()->position() + engine::Vec3{0.5f, 0.1f, 0});
        const int punchesBefore = W().cloudPunches;
        driver->Step(1);
        ASSERT_TRUE(cloud->GetComponent<CloudPunch>()->isTriggered);
        EXPECT_EQ(W().cloudPunches, punchesBefore + 1);
        EXPECT_EQ(Played("cloud-punch"), 1);
        EXPECT_EQ(Played("explosion-other"), 1);
        std::vector<Lightning*> bolts = eng().FindObjectsOfType<Lightning>();
        ASSERT_EQ(bolts.size(), 3u);
        for (Lightning* bolt : bolts) {
            EXPECT_EQ(bolt->gameObject()->name(), "Lightning");
        }
        // Compares two truths, so it also fails if the character's body is pushed in a case where
        // something else should take the punch.
        EXPECT_EQ(rider->velocity().y < -1.0f, c.pushed == Pushed::Rider) << rider->velocity().y;
        if (fly != nullptr) {
            EXPECT_EQ(fly->punches, 1);
        }
        if (c.pushed == Pushed::Ride) {
            EXPECT_NEAR(TakenImpulse(*ride->GetComponent<engine::Rigidbody2D>()).y, -30.0f, 0.5f);
        }
        if (seat != nullptr) {
            EXPECT_NEAR(TakenImpulse(*seat).y, -30.0f, 0.5f);
            // If the magnet still held, it would work against the push on the seat.
            EXPECT_TRUE(magnet->IsOverriding()) << "the seat's magnet lets go first";
            EXPECT_EQ(ride->GetComponent<engine::Rigidbody2D>()->velocity().y, 0.0f)
                << "the slug moves by its seat";
        }
        if (c.pushed == Pushed::Nothing) {
            EXPECT_EQ(ride->GetComponent<engine::Rigidbody2D>()->velocity().y, 0.0f);
        }
        driver->Step(5);
        EXPECT_EQ(Played("cloud-punch"), 1) << "a cloud punches once";
        // Done by hand to give each case a fresh engine. Otherwise sounds and bolts of earlier
        // cases would add up and break the counts of exactly 1 and 3. The last SetUp leaves a
        // valid state for gtest's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(ChainCloudTest, AHookWithTwoLinePointsKeepsItsSpring)
{
    LoadRun();
    engine::GameObject* cloud = Place("CloudHook", W().transform()->position() + engine::Vec3{0, 20, 0});
    auto* hook = cloud->GetComponent<CloudHook>();
    // Set before the first step, because the hook corrects the number and builds its line when it
    // starts.
    hook->desiredLineVertices = 1;
    driver->Step(2);
    EXPECT_EQ(hook->desiredLineVertices, 2) << "fewer than two points count as two";
    ASSERT_NE(hook->hookJoint.Get(), nullptr);
    EXPECT_GE(hook->hookJoint->distance(), 1.5f);
    EXPECT_LE(hook->hookJoint->distance(), 5.5f);
    // Two points are the line's origin and the hook itself, which leaves no segments between them.
    EXPECT_TRUE(hook->lineSegments.empty());
    EXPECT_EQ(hook->hookRigidbody->GetComponent<engine::HingeJoint2D>(), nullptr);
    const std::vector<engine::Vec3>& points = hook->lineRenderer->points;
    ASSERT_EQ(points.size(), 2u);
    engine::Vec3 origin = cloud->transform()->Find("LineOrigin")->position();
    EXPECT_NEAR(points[0].x, origin.x, 1e-4f);
    EXPECT_NEAR(points[0].y, origin.y, 1e-4f);
}

TEST_F(ChainCloudTest, MoreLinePointsBuildARopeOfBareSegmentsListedTopFirst)
{
    LoadRun();
    const engine::Vec3 at = W().transform()->position() + engine::Vec3{0, 20, 0};
    engine::GameObject* cloud = Place("CloudHook", at);
    auto* hook = cloud->GetComponent<CloudHook>();
    ASSERT_EQ(hook->desiredLineVertices, 6);
    // Read before the first step, because building the rope moves the hook down.
    const float hookStart = cloud->transform()->Find("Hook")->position().y;
    driver->Step(2);
    // Six points are the origin, the hook and 6 - 2 = 4 segments between them.
    ASSERT_EQ(hook->lineSegments.size(), 4u);
    EXPECT_EQ(hook->hookJoint.Get(), nullptr);
    engine::Rigidbody2D* hookBody = hook->hookRigidbody.Get();
    EXPECT_EQ(hookBody->GetComponent<engine::SpringJoint2D>(), nullptr) << "the spring is gone";
    auto* hookHinge = hookBody->GetComponent<engine::HingeJoint2D>();
    ASSERT_NE(hookHinge, nullptr);
    // The list runs from the top down, so the hook is joined to the last entry, index 3.
    EXPECT_EQ(hookHinge->connectedBody(), hook->lineSegments[3]->GetComponent<engine::Rigidbody2D>());
    EXPECT_LT(hookBody->position().y, hookStart - 1.0f) << "the hook hangs a rope length lower";
    for (std::size_t i = 0; i < 4; ++i) {
        engine::Transform* segment = hook->lineSegments[i].Get();
        ASSERT_NE(segment, nullptr) << i;
        EXPECT_EQ(segment->gameObject()->name(), "LineJoint");
        // A segment carries only its body and hinge. A collider would let the rope catch on
        // things, and the line is drawn by the hook's own LineRenderer.
        EXPECT_EQ(segment->GetComponent<engine::Collider2D>(), nullptr);
        EXPECT_EQ(segment->GetComponent<engine::Renderer>(), nullptr);
        EXPECT_EQ(segment->childCount(), 0);
        auto* body = segment->GetComponent<engine::Rigidbody2D>();
        EXPECT_FLOAT_EQ(body->mass(), 0.05f);
        EXPECT_FLOAT_EQ(body->gravityScale(), 0.5f);
        EXPECT_FLOAT_EQ(body->angularDrag(), 0.1f);
        auto* hinge = segment->GetComponent<engine::HingeJoint2D>();
        ASSERT_NE(hinge, nullptr);
        if (i == 0) {
            // With no connected body, a hinge is fixed to a point in the world. This holds the
            // whole rope up.
            EXPECT_EQ(hinge->connectedBody(), nullptr) << "the top segment hangs from the world";
        } else {
            EXPECT_EQ(hinge->connectedBody(), hook->lineSegments[i - 1]->GetComponent<engine::Rigidbody2D>());
            EXPECT_LT(segment->position().y, hook->lineSegments[i - 1]->position().y) << i;
        }
    }
    driver->RunFor(1.0);
    const std::vector<engine::Vec3>& points = hook->lineRenderer->points;
    ASSERT_EQ(points.size(), 6u);
    for (std::size_t i = 0; i < 4; ++i) {
        // Point 0 is the origin, so segment i belongs to point i + 1. The point is drawn 0.075
        // below the segment's position, with some tolerance for its tilt.
        EXPECT_NEAR(points[i + 1].y, hook->lineSegments[i]->position().y - 0.075f, 0.05f) << i;
    }
    EXPECT_NEAR(points[0].y, cloud->transform()->Find("LineOrigin")->position().y, 1e-4f);
    // The limit is 7 units below the cloud. A hook that had come off would have fallen farther in
    // this time.
    EXPECT_GT(hookBody->position().y, at.y - 7.0f) << "the rope holds the hook";
}

TEST_F(ChainCloudTest, ARecentringWhileTheCharacterHangsLeavesTheRopeJoined)
{
    LoadRun();
    engine::GameObject* cloud = Place("CloudHook", W().transform()->position() + engine::Vec3{0, 20, 0});
    auto* hook = cloud->GetComponent<CloudHook>();
    // Gives the rope time to come nearly to rest, so that its own sway does not blur the
    // comparison.
    driver->RunFor(1.5);
    W().isAttached = true;
    W().AttachedObject = hook->hookRigidbody->gameObject();
    // Positions are taken relative to the cloud, so a shift that moves everything alike cancels
    // out and only a change in the rope's shape remains.
    auto offsets = [&] {
        std::vector<engine::Vec2> rope;
        const engine::Vec2 top = cloud->transform()->position().xy();
        for (const auto& segment : hook->lineSegments) {
            rope.push_back(segment->position().xy() - top);
        }
        rope.push_back(hook->hookRigidbody->position() - top);
        return rope;
    };
    const std::vector<engine::Vec2> before = offsets();
    eng().ShiftOrigin({-200.0f, 80.0f});
    // The top hinge is anchored in the world. If the anchor stayed behind by the shift of (-200,
    // 80), about 215 units, the joints would drag the rope away within this half second.
    driver->RunFor(0.5);
    const std::vector<engine::Vec2> after = offsets();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Half a unit leaves room for a light sway and is far below the size of the shift.
        EXPECT_LT(engine::Vec2::Distance(before[i], after[i]), 0.5f) << i;
    }
    // The character was attached by setting fields only, so the flag is taken back the same way.
    W().isAttached = false;
}

} // namespace
} // namespace tz

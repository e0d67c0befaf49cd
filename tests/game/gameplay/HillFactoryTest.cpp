/*
 * Tests how the terrain creates hill objects: which requests it refuses, how it spaces, turns and
 * parents what it makes, and how it reuses pooled objects. SetUp registers small templates, loads
 * the run scene and lists the templates with the terrain; Create then sends a request to the
 * terrain and reads back the object last made. The template listing and the analytics sink are
 * shared beyond a single test, so TearDown resets both.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"
#include "gameplay/ObjectStats.h"
#include "hill_objects/pickups/Star.h"
#include "hill_objects/rescue/RescueHamster.h"
#include "hill_objects/rescue/RescueSlug.h"
#include "platform/AnalyticsSink.h"

namespace tz {
namespace {

// The run scene with small stand-in templates for the factory: props with a body, vehicles, a ticket
// and stars, and props that keep their spacing.
class HillFactoryTest : public RunFixture {
protected:
    // The order matters: the sink is installed before the scene loads, the listing is filled after
    // loading, and the events are cleared last so that nothing logged while loading counts in a
    // test.
    void SetUp() override
    {
        RunFixture::SetUp();
        auto sink = std::make_unique<platform::AnalyticsSink>();
        // Ownership passes to the installed sink on the next line, so this raw pointer is taken
        // first and is good only while that sink stays installed.
        analytics = sink.get();
        platform::AnalyticsSink::Install(std::move(sink));
        for (const char* name : {"Box", "Bike", "RocketShip", "MonsterTruck", "Ticket", "Jellyfish"}) {
            // Each template has a body without gravity and a small collider, so created objects
            // stay near where a test places them.
            eng().RegisterTemplate(name, [](engine::GameObject& root) {
                root.AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
                root.AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
            });
        }
        // These two carry a width and no body. The width reaches 1 unit to either side of the
        // object's position, and the layer decides which neighbours count against it.
        eng().RegisterTemplate(
            "Spaced", [](engine::GameObject& root) { root.AddComponent<ObjectStats>()->Width = 1.0f; });
        eng().RegisterTemplate("WideTree", [](engine::GameObject& root) {
            auto* stats = root.AddComponent<ObjectStats>();
            stats->Width = 1.0f;
            stats->Layer = "Trees";
        });
        ProceduralTerrain::TemplateListing.clear();
        LoadRun();
        hill = ProceduralTerrain::instance.Get();
        for (const char* name :
             {"Box", "Bike", "RocketShip", "MonsterTruck", "Ticket", "Jellyfish", "Spaced", "WideTree"}) {
            ProceduralTerrain::TemplateListing[name] = HillTemplate{name};
        }
        // Replaces the plain rows the loop has just written. Only these two rows carry spacing
        // data, so the other templates can be placed close together.
        ProceduralTerrain::TemplateListing["Spaced"] = HillTemplate{"Spaced", true, 1.0f, "Default", 1.0f};
        ProceduralTerrain::TemplateListing["WideTree"] = HillTemplate{"WideTree", true, 1.0f, "Trees", 1.0f};
        analytics->ClearEvents();
    }

    void TearDown() override
    {
        // The listing is static and would otherwise carry these test rows into the next test.
        ProceduralTerrain::TemplateListing.clear();
        platform::AnalyticsSink::Install(nullptr);
        RunFixture::TearDown();
    }

    // Creates `type` in the object container at `pos`; returns what was made (none when refused).
    engine::GameObject* Create(const std::string& type, engine::Vec3 pos = {}, bool isPhysics = false,
                               bool forceSpawn = false)
    {
        // A refused request must leave lastObjSpawned empty. If it kept the earlier object, every
        // check for a refusal after a success would fail.
        hill->CreateObject(type, hill->objectContainer.Get(), pos, {}, 0.0f, isPhysics, false, false, false,
                           forceSpawn, -1, 1.0f);
        return hill->lastObjSpawned.Get();
    }

    int ErrorEvents() const { return ErrorLogEvents(*analytics); }

    ProceduralTerrain* hill = nullptr;
    platform::AnalyticsSink* analytics = nullptr;
};

TEST_F(HillFactoryTest, OneVehicleAtATimeUntilItIsGone)
{
    engine::GameObject* bike = Create("Bike", {5, 5, 0}, true);
    ASSERT_NE(bike, nullptr);
    EXPECT_EQ(bike->name(), "Bike");
    EXPECT_EQ(Create("RocketShip", {8, 5, 0}, true), nullptr) << "a second vehicle";
    EXPECT_EQ(Create("Bike", {8, 5, 0}, true), nullptr) << "the golden fallback";
    EXPECT_NE(Create("Ticket", {9, 5, 0}, true), nullptr);
    EXPECT_EQ(Create("Ticket", {10, 5, 0}, true), nullptr) << "one ticket at a time";
    // The bike still blocks other vehicles until its destruction has taken effect, hence the step
    // before the next request.
    eng().Destroy(bike);
    driver->Step(1);
    EXPECT_NE(Create("MonsterTruck", {8, 5, 0}, true), nullptr) << "the destroyed bike no longer counts";
    // The two lists treat destroyed objects differently. BikeList holds just the truck, while
    // ObjectList still counts the destroyed bike beside the ticket and the truck; refused requests
    // add nothing to either.
    EXPECT_EQ(hill->BikeList.size(), 1u);
    EXPECT_EQ(hill->ObjectList.size(), 3u) << "destroyed entries stay until cleaned";
}

TEST_F(HillFactoryTest, LiveBodyLimitSparesStarsTicketsVehiclesAndForcedObjects)
{
    // Two boxes fill the limit. Everything created after that shows either a refusal or one of the
    // exceptions.
    hill->objectLimit = 2;
    EXPECT_NE(Create("Box", {1, 5, 0}, true), nullptr);
    EXPECT_NE(Create("Box", {3, 5, 0}, true), nullptr);
    EXPECT_EQ(hill->CountLiveBodies(), 2);
    EXPECT_EQ(Create("Box", {5, 5, 0}, true), nullptr) << "at the limit";
    EXPECT_EQ(Create("Jellyfish", {5, 5, 0}, true), nullptr);
    EXPECT_NE(Create("Ticket", {7, 5, 0}, true), nullptr);
    EXPECT_NE(Create("Bike", {9, 5, 0}, true), nullptr);
    EXPECT_NE(Create("Box", {11, 5, 0}, true, true), nullptr) << "forced";
    hill->JellyMax = 0;
    EXPECT_NE(Create("Jellyfish", {13, 5, 0}, false, true), nullptr) << "forced past the jelly cap";

    // A rescue slug in play lifts the limit by 5, a rescue hamster by its pellets still on the hill.
    hill->objectLimit = 5;
    // The five are two boxes, the ticket, the bike and the forced box. Exempt objects still count
    // once they exist, but the jellyfish does not, because it was not created as a physics object.
    ASSERT_EQ(hill->CountLiveBodies(), 5);
    engine::GameObject* slug = eng().CreateObject("RescueSlug");
    slug->AddComponent<RescueSlug>();
    // The allowance is taken off the count, not added to the limit: five bodies minus the slug's 5
    // leave 0. The next box is therefore accepted and becomes the sixth body, which counts in full
    // once the slug is gone.
    EXPECT_EQ(hill->CountLiveBodies(), 0);
    EXPECT_NE(Create("Box", {15, 5, 0}, true), nullptr);
    eng().Destroy(slug);
    driver->Step(1);
    engine::GameObject* hamster = eng().CreateObject("RescueHamster");
    auto* ball = hamster->AddComponent<RescueHamster>();
    // The pellets are forced because the six bodies already exceed the limit of 5. They bring the
    // total to eight, and taking off the two pellets gives 6 again.
    for (float x : {17.0f, 18.0f}) {
        ball->pelletsSpawned.emplace_back(Create("Box", {x, 5, 0}, true, true));
    }
    ball->pelletsMade = 2;
    EXPECT_EQ(hill->CountLiveBodies(), 6) << "the pellets do not count";
    EXPECT_EQ(Create("Box", {19, 5, 0}, true), nullptr) << "still past the limit";
    // The clean-up takes a pellet: the count stays, though the hamster made two.
    eng().Destroy(ball->pelletsSpawned.front().Get());
    driver->Step(1);
    EXPECT_EQ(ball->pelletsMade, 2);
    EXPECT_EQ(ball->GetPelletsSpawned(), 1);
    // Seven bodies minus one living pellet make 6. Subtracting pelletsMade instead would give 5
    // and make the hill look emptier than it is.
    EXPECT_EQ(hill->CountLiveBodies(), 6);
}

TEST_F(HillFactoryTest, SpacingLayersDecideWhichSpansCount)
{
    struct Case {
        const char* objLayer;
        const char* statLayer;
        bool ignored;
    };
    // True means an existing span of statLayer is ignored when placing an object of objLayer. The
    // rule has a direction: Default heeds FGTrees, but FGTrees ignores Default. Rocks ignore even
    // each other, and a layer without a rule heeds everything.
    for (Case c :
         {Case{"Default", "Trees", true}, Case{"Default", "BGTrees", true}, Case{"Default", "Rocks", true},
          Case{"Default", "Clouds", true}, Case{"Default", "Skull", true}, Case{"Default", "FGTrees", false},
          Case{"Default", "Default", false}, Case{"Trees", "Trees", false}, Case{"Trees", "BGTrees", true},
          Case{"FGTrees", "Default", true}, Case{"Rocks", "Default", true}, Case{"Rocks", "Rocks", true},
          Case{"Clouds", "Clouds", false}, Case{"NoRule", "Trees", false}}) {
        EXPECT_EQ(ProceduralTerrain::IgnoreWidthLayer(c.objLayer, c.statLayer), c.ignored)
            << c.objLayer << " against " << c.statLayer;
    }
    struct Spans {
        const char* name;
        float l, r, left, right;
        bool pass;
    };
    // Two spans pass only when a gap lies between them; sharing an end point already counts as
    // overlap, as does one span lying inside the other.
    for (Spans s : {Spans{"apart", 0, 1, 1.01f, 2, true}, Spans{"touching on the right", 0, 1, 1, 2, false},
                    Spans{"touching on the left", 0, 1, -1, 0, false}, Spans{"inside", 0, 4, 1, 2, false},
                    Spans{"apart on the left", 0, 1, -2, -0.01f, true}}) {
        EXPECT_EQ(ProceduralTerrain::PassWidthCheck(s.l, s.r, s.left, s.right), s.pass) << s.name;
    }

    // A width of 1 makes an object at x 0 cover -1 to 1. One at x 2 covers 1 to 3 and touches it,
    // while one at 2.01 starts at 1.01 and fits.
    ASSERT_NE(Create("Spaced", {0, 0, 0}), nullptr);
    EXPECT_EQ(Create("Spaced", {2, 0, 0}), nullptr) << "spans touching at x 1";
    EXPECT_NE(Create("Spaced", {2.01f, 0, 0}), nullptr);
    EXPECT_NE(Create("WideTree", {0, 0, 0}), nullptr) << "trees keep apart from trees only";
    // The new tree would cover 0.5 to 2.5 and overlap the first tree's -1 to 1.
    EXPECT_EQ(Create("WideTree", {1.5f, 0, 0}), nullptr);
    EXPECT_NE(Create("Spaced", {0, 0, 0}, false, true), nullptr) << "forced";
    // Created as a physics object, this one is parented under Physics, so the next request at the
    // same x finds nothing in its way.
    EXPECT_NE(Create("Spaced", {5, 0, 0}, true), nullptr);
    EXPECT_NE(Create("Spaced", {5, 0, 0}), nullptr) << "objects under \"Physics\" do not count";
}

// Covers the offset along the surface and the order in which the rotation options win: a random
// spin before a fixed angle, and a fixed angle before turning to the normal. A forceRotate of -1
// means no fixed angle.
TEST_F(HillFactoryTest, PlacementTurnsAndOffsets)
{
    const engine::Vec3 normal = engine::Vec3{1, 1, 0}.Normalized();
    struct Case {
        const char* name;
        bool useNormal, rotateTowards, randomRotate;
        int forceRotate;
        float angle; // -1: a whole random angle
    };
    for (Case c :
         {Case{"unturned", false, false, false, -1, 0}, Case{"up is unturned", false, true, false, -1, 0},
          Case{"turned to the normal", true, true, false, -1, 315},
          Case{"a fixed angle wins", true, true, false, 30, 30},
          Case{"a random spin wins", true, true, true, 30, -1}}) {
        hill->CreateObject("Box", hill->objectContainer.Get(), {10, 2, 0.5f}, normal, 2.0f, false,
                           c.useNormal, c.rotateTowards, c.randomRotate, true, c.forceRotate, 0.5f);
        engine::GameObject* object = hill->lastObjSpawned.Get();
        ASSERT_NE(object, nullptr) << c.name;
        // The offset of 2 follows the normal only if useNormal is set, otherwise straight up. With
        // the diagonal normal the object lands near (11.41, 3.41), without it at (10, 4).
        const engine::Vec3 u = c.useNormal ? normal : engine::Vec3{0, 1, 0};
        const engine::Vec3 local = object->transform()->localPosition();
        EXPECT_NEAR(local.x, 10 + 2 * u.x, 1e-4f) << c.name;
        EXPECT_NEAR(local.y, 2 + 2 * u.y, 1e-4f) << c.name;
        EXPECT_FLOAT_EQ(object->transform()->localScale().x, 0.5f) << c.name;
        const float z = object->transform()->localEulerAngles().z;
        if (c.angle >= 0) {
            // Brings the angle into 0 to 360 before comparing: turning from up to the diagonal
            // normal is 45 degrees clockwise, and -45 becomes 315.
            EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), c.angle, 0.01f) << c.name;
        } else {
            // The random angle cannot be predicted, so only its being a whole number of degrees is
            // checked.
            EXPECT_NEAR(z, std::round(z), 0.01f) << c.name;
        }
    }
}

// A physics object moves to the Physics container but keeps its x and y in the scene, while its
// own z of 1.5 gives way to the container's depth. The request decides this, not the template: the
// same box without the flag stays in the object container despite its body.
TEST_F(HillFactoryTest, BodiesMoveUnderPhysicsKeepingTheirScenePosition)
{
    engine::GameObject* object = Create("Box", {6, 3, 1.5f}, true);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->transform()->parent()->gameObject(), hill->physicsContainer.Get());
    EXPECT_FLOAT_EQ(object->transform()->position().x, 6.0f);
    EXPECT_FLOAT_EQ(object->transform()->position().y, 3.0f);
    EXPECT_FLOAT_EQ(object->transform()->localPosition().z, 0.0f);
    engine::GameObject* prop = Create("Box", {6, 3, 1.5f});
    EXPECT_EQ(prop->transform()->parent()->gameObject(), hill->objectContainer.Get());
}

TEST_F(HillFactoryTest, UnknownTemplateLogsOneErrorAndMakesNothing)
{
    // A successful box comes first, so the empty result of the next request shows that the last
    // object was reset and not merely never set.
    ASSERT_NE(Create("Box"), nullptr);
    EXPECT_EQ(Create("NoSuchThing"), nullptr);
    EXPECT_EQ(ErrorEvents(), 1);
    EXPECT_EQ(LogCount("CREATEOBJECT ERROR: No type NoSuchThing exists in prefab listing"), 1);
    EXPECT_EQ(hill->ObjectList.size(), 1u);
}

TEST_F(HillFactoryTest, PooledStarsAndSpikesComeBack)
{
    // The star is prepared as a used one: inactive, parked in storage and already triggered. Reuse
    // must undo all three and take it out of the queue, or the same star could be handed out
    // twice.
    engine::GameObject* star = eng().CreateObject("Star", hill->obstacleStorage.Get());
    auto* component = star->AddComponent<Star>();
    component->isTriggered = true;
    star->SetActive(false);
    hill->starStorageQueue.emplace_back(star);
    ProceduralTerrain::TemplateListing["Star"] = HillTemplate{"Star"};
    EXPECT_EQ(Create("Star", {4, 1, 0}), star);
    EXPECT_TRUE(star->activeSelf());
    EXPECT_FALSE(component->isTriggered);
    EXPECT_EQ(star->transform()->parent()->gameObject(), hill->objectContainer.Get());
    EXPECT_TRUE(hill->starStorageQueue.empty());

    // A spike pool holding only destroyed spikes is emptied and a new spike made.
    eng().RegisterTemplate("Spike", [](engine::GameObject&) {});
    ProceduralTerrain::TemplateListing["Spike"] = HillTemplate{"Spike"};
    engine::GameObject* gone = eng().CreateObject("Spike");
    hill->spikeStorageQueue.emplace_back(gone);
    eng().Destroy(gone);
    // After this step the queue holds a reference to a spike that no longer exists. The request
    // has to discard it and fall back to the template instead of returning nothing.
    driver->Step(1);
    engine::GameObject* spike = Create("Spike", {6, 1, 0});
    ASSERT_NE(spike, nullptr);
    EXPECT_EQ(spike->name(), "Spike");
    EXPECT_TRUE(hill->spikeStorageQueue.empty());
}

} // namespace
} // namespace tz

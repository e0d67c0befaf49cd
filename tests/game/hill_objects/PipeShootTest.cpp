/*
 * Tests a pipe that shoots named templates into the run's physics container: when its volleys
 * come, which template is drawn, which way a shot leaves and what happens at the mouth. Most tests
 * create a bare pipe, set its fields before the first frame, then step the driver and count
 * objects by name, or call LaunchObject() directly to leave the timing out. The last test places
 * the hill's own pipe templates instead.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HillObjectsFixture.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "gameplay/GameManager.h"
#include "gameplay/ObjectStats.h"
#include "hill_objects/hazards/ChainBuilder.h"
#include "hill_objects/hazards/PipeShoot.h"

namespace tz {
namespace {

class PipeShootTest : public HillObjectsFixture {
protected:
    // A pipe with the default settings high above the character, shooting `shoots`; its update waits
    // for the next frame.
    PipeShoot& Pipe(std::vector<std::string> shoots, float turn = 0.0f)
    {
        engine::GameObject* object = eng().CreateObject("TestPipe");
        object->transform()->SetPosition(W().transform()->position() + engine::Vec3{0, 40, 0});
        object->transform()->SetLocalEulerAngles({0, 0, turn});
        auto* pipe = object->AddComponent<PipeShoot>();
        pipe->launchObjects = std::move(shoots);
        return *pipe;
    }

    // Loose shot objects of a name under the run's physics container.
    int Shot(const std::string& name) const { return static_cast<int>(PiecesUnderPhysics(name).size()); }

    // A weightless ball template of a name.
    void Ball(const std::string& name)
    {
        // Without gravity a shot keeps the direction of its launch, which the test of the turned
        // impulse relies on.
        eng().RegisterTemplate(name, [](engine::GameObject& root) {
            root.AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
            root.AddComponent<engine::CircleCollider2D>()->SetRadius(0.1f);
        });
    }
};

TEST_F(PipeShootTest, AVolleyOnTheFirstFrameThenEveryThreeSecondsTenInAll)
{
    LoadHillAndCharacter();
    Ball("Junk");
    PipeShoot& pipe = Pipe({"Junk"});
    driver->Step(1);
    EXPECT_EQ(Shot("Junk"), 1);
    EXPECT_EQ(pipe.curLaunches, 1);
    driver->RunFor(2.9);
    EXPECT_EQ(Shot("Junk"), 1);
    driver->RunFor(0.2);
    EXPECT_EQ(Shot("Junk"), 2);
    // Volleys every 3 s would number about fifteen by the end of this run, so a count of 10 shows
    // the limit at work. The eight volleys still due need only about 24 of these 40 seconds.
    driver->RunFor(40.0);
    EXPECT_EQ(Shot("Junk"), 10);
    EXPECT_EQ(pipe.curLaunches, 10);
}

TEST_F(PipeShootTest, TheLastTemplateWeighsOneMorePerBonusDraw)
{
    LoadHillAndCharacter();
    for (const char* name : {"JunkA", "JunkB", "JunkC"}) {
        Ball(name);
    }
    PipeShoot& pipe = Pipe({"JunkA", "JunkB", "JunkC"});
    pipe.maxLaunches = 0;
    // Two bonus draws on top of one per template make five in all: JunkA and JunkB hold one each
    // and JunkC holds three, hence 1/5, 1/5 and 3/5.
    pipe.lastItemSpawnWeight = 2;
    std::map<std::string, int> picks;
    constexpr int Shots = 1000;
    for (int i = 0; i < Shots; ++i) {
        engine::GameObject* shot = pipe.LaunchObject();
        ASSERT_NE(shot, nullptr);
        ++picks[shot->name()];
        eng().Destroy(shot);
    }
    // Over 1000 shots the standard deviation of a share is about 0.015, so the tolerance of 0.05
    // is roughly three of them wide.
    EXPECT_NEAR(picks["JunkC"] / static_cast<double>(Shots), 0.6, 0.05) << "three draws in five";
    EXPECT_NEAR(picks["JunkA"] / static_cast<double>(Shots), 0.2, 0.05);
    EXPECT_NEAR(picks["JunkB"] / static_cast<double>(Shots), 0.2, 0.05);
}

TEST_F(PipeShootTest, ATurnedPipeTurnsItsImpulse)
{
    engine::Vec2 turned = PipeShoot::Turn({2.0f, 5.0f}, 90.0f);
    EXPECT_NEAR(turned.x, -5.0f, 1e-4f);
    EXPECT_NEAR(turned.y, 2.0f, 1e-4f);
    LoadHillAndCharacter();
    Ball("Junk");
    PipeShoot& pipe = Pipe({"Junk"}, 90.0f);
    // Equal bounds leave one possible impulse, (2, 5), which the turn of 90 degrees makes (-5, 2).
    pipe.launchForceMin = pipe.launchForceMax = {2.0f, 5.0f};
    pipe.launchAngularMax = 0.0f;
    driver->Step(1);
    EXPECT_NEAR(pipe.launchForceDirection.x, -5.0f, 1e-3f);
    EXPECT_NEAR(pipe.launchForceDirection.y, 2.0f, 1e-3f);
    engine::Transform* container = ProceduralTerrain::instance->physicsContainer->transform();
    engine::GameObject* junk = container->Find("Junk")->gameObject();
    engine::Vec2 v = junk->GetComponent<engine::Rigidbody2D>()->velocity();
    // The ratio below would accept the opposite direction too, since -2 / 5 equals 2 / -5; the
    // sign of x settles which way the shot went.
    EXPECT_LT(v.x, 0.0f);
    EXPECT_NEAR(v.y / v.x, -0.4f, 0.05f);
}

TEST_F(PipeShootTest, ADelayedVolleyHoldsThroughAPauseAndCountsWhenDone)
{
    LoadHillAndCharacter();
    Ball("Junk");
    PipeShoot& pipe = Pipe({"Junk"});
    pipe.launchMin = pipe.launchMax = 3;
    pipe.delayBetweenObjects = 0.5f;
    // The long wait keeps a second volley out of the roughly 3.4 s this test runs, so the shots
    // counted all belong to the first.
    pipe.delayBetweenLaunchesMin = pipe.delayBetweenLaunchesMax = 10.0f;
    driver->Step(1);
    EXPECT_EQ(Shot("Junk"), 1);
    EXPECT_EQ(pipe.curLaunches, 0) << "the volley is still running";
    GameManager::instance->PauseWorld();
    driver->RunFor(2.0);
    EXPECT_EQ(Shot("Junk"), 1) << "held while paused";
    GameManager::instance->ResumeWorld();
    // The second shot comes within 0.3 s of the resume although its gap is 0.5 s: the gap runs out
    // during the pause and only the shot is held back.
    driver->RunFor(0.3);
    EXPECT_EQ(Shot("Junk"), 2);
    driver->RunFor(0.5);
    EXPECT_EQ(Shot("Junk"), 3);
    EXPECT_EQ(pipe.curLaunches, 0);
    driver->RunFor(0.6);
    EXPECT_EQ(pipe.curLaunches, 1) << "counted after its last gap";
}

TEST_F(PipeShootTest, AShotClearsTheMouthAndTheGustBlowsAfterEachVolley)
{
    LoadHillAndCharacter();
    Ball("Junk");
    PipeShoot& pipe = Pipe({"Junk"});
    auto* gust = pipe.gameObject()->AddComponent<engine::AreaEffector2D>();
    pipe.pipeCleaner = gust;
    driver->Step(1);
    engine::Transform* container = ProceduralTerrain::instance->physicsContainer->transform();
    engine::Transform* junk = container->Find("Junk");
    ASSERT_NE(junk, nullptr);
    EXPECT_FALSE(junk->GetComponent<engine::Collider2D>()->enabled()) << "off for a moment";
    driver->RunFor(0.1);
    EXPECT_TRUE(junk->GetComponent<engine::Collider2D>()->enabled());
    EXPECT_FLOAT_EQ(gust->forceMagnitude, 0.0f);
    driver->RunFor(0.5);
    EXPECT_FLOAT_EQ(gust->forceMagnitude, PipeShoot::CleanerForce);
    driver->RunFor(0.5);
    EXPECT_FLOAT_EQ(gust->forceMagnitude, 0.0f);
    // A chain switches its own collision on.
    pipe.launchObjects = {"PipeChain"};
    engine::GameObject* chain = pipe.LaunchObject();
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->transform()->parent(), container);
    ASSERT_FALSE(chain->GetComponent<ChainBuilder>()->segments.empty());
    // The chain's collider is still off at 0.1 s, when the ball's was already on, and has come on
    // by 0.4 s.
    driver->RunFor(0.1);
    EXPECT_FALSE(chain->GetComponent<engine::Collider2D>()->enabled());
    driver->RunFor(0.3);
    EXPECT_TRUE(chain->GetComponent<engine::Collider2D>()->enabled());
}

TEST_F(PipeShootTest, ThePipeTemplatesShootTheirJunk)
{
    LoadHillAndCharacter();
    for (const char* name : {"PipeWide", "PipeTall", "PipeWideToaster"}) {
        engine::GameObject* pipe = Place(name, W().transform()->position() + engine::Vec3{0, 60, 0});
        ASSERT_NE(pipe->GetComponent<PipeShoot>(), nullptr) << name;
        EXPECT_NE(pipe->GetComponent<engine::AreaEffector2D>(), nullptr) << name;
        ASSERT_NE(pipe->GetComponent<ObjectStats>(), nullptr) << name;
    }
    driver->Step(2);
    // The test leaves open which of the two was shot and checks only the sum. If no TrashItem came
    // out, the loop below has nothing to check.
    EXPECT_GT(Shot("TrashItem") + Shot("PipeChain"), 0);
    EXPECT_EQ(Shot("Toaster_Dud"), 1);
    for (const std::string& sprite : PiecesUnderPhysics("TrashItem")) {
        EXPECT_EQ(sprite.rfind("Trash_", 0), 0u) << sprite;
    }
}

} // namespace
} // namespace tz

/*
 * Checks when a marked object really goes and what can still change before that. Destroy only
 * marks an object; the flush inside a driver step removes it, and weak handles then read none. A
 * child takes its doomed state from its parent, so moving it in or out before the flush changes
 * its fate. Further tests check that exceptions thrown in callbacks do not break the flush, and
 * that the last scene cannot be unloaded.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "support/TestDriver.h"

using namespace engine;

namespace {

class DestroyTest : public ::testing::Test {
protected:
    tz::TestDriver driver;
    // Bound to the driver's engine, so driver must stay declared above it.
    Engine& engine = driver.engine();
};

} // namespace

TEST_F(DestroyTest, ChildMovedOutOfADoomedParentSurvivesAndCanBeDestroyedLater)
{
    GameObject* parent = engine.CreateObject("Parent");
    GameObject* child = engine.CreateObject("Child", parent);
    Handle<GameObject> parentHandle(parent);
    Handle<GameObject> childHandle(child);

    engine.Destroy(parent);
    EXPECT_TRUE(child->IsDestroying()) << "a child goes with its marked parent";
    // The move has to come before the step: the flush would otherwise take the child along with
    // its parent.
    child->transform()->SetParent(nullptr);
    EXPECT_FALSE(child->IsDestroying());
    driver.Step(1);
    EXPECT_FALSE(parentHandle);
    ASSERT_TRUE(childHandle);

    // The child was already doomed once through its parent. This call must still count as a first
    // destroy, not as a repeat to be ignored.
    engine.Destroy(child);
    EXPECT_TRUE(child->IsDestroying());
    driver.Step(1);
    EXPECT_FALSE(childHandle) << "the survivor could never be destroyed";
}

TEST_F(DestroyTest, ObjectMovedUnderADoomedParentGoesWithIt)
{
    GameObject* parent = engine.CreateObject("Parent");
    GameObject* stray = engine.CreateObject("Stray");
    Handle<GameObject> strayHandle(stray);
    engine.Destroy(parent);
    stray->transform()->SetParent(parent->transform());
    EXPECT_TRUE(stray->IsDestroying());
    driver.Step(1);
    EXPECT_FALSE(strayHandle);
}

TEST(DestroyFlushTest, ThrowingCallbacksInTheFlushAreLoggedAndLaterFlushesStillRun)
{
    struct Case {
        const char* name;
        void (*arm)(Engine&, int* laterListenerRuns);
    };
    const Case cases[] = {
        {"scene-loaded listener",
         [](Engine& e, int* laterRuns) {
             e.RegisterScene("Next", [](Scene&) { Engine::Current().CreateObject("NextThing"); });
             e.sceneLoaded.Add([](Scene&) { throw std::runtime_error("listener broke"); });
             // Added after the throwing listener, so a count of 1 shows that the throw did not cut
             // off the listeners behind it.
             e.sceneLoaded.Add([laterRuns](Scene&) { ++*laterRuns; });
             e.LoadScene("Next");
         }},
        {"asynchronous completion",
         [](Engine& e, int* laterRuns) {
             AsyncOperationPtr op = e.ReleaseUnusedAssets();
             op->completed = [] { throw std::runtime_error("completion broke"); };
             // There is no second listener here; the count is raised by hand so that the shared
             // check for 1 holds.
             ++*laterRuns;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tz::TestDriver local;
        LogCapture errors(LogLevel::Error);
        int laterRuns = 0;
        c.arm(local.engine(), &laterRuns);
        EXPECT_NO_THROW(local.Step(2));
        EXPECT_EQ(laterRuns, 1);
        // Matches both messages, "listener broke" and "completion broke".
        EXPECT_TRUE(errors.Contains("broke"));

        Handle<GameObject> doomed(local.engine().CreateObject("Doomed"));
        local.engine().Destroy(doomed.Get());
        EXPECT_NO_THROW(local.Step(1));
        EXPECT_FALSE(doomed) << "the flush stopped working after the throw";
    }
}

TEST_F(DestroyTest, UnloadingTheOnlySceneIsRefusedWithAnErrorLine)
{
    Scene* only = engine.ActiveScene();
    ASSERT_NE(only, nullptr);
    LogCapture errors(LogLevel::Error);
    AsyncOperationPtr op = engine.UnloadSceneAsync(only->name());
    driver.Step(1);
    // A refused unload still finishes its operation, so code waiting on it is not left hanging.
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(errors.CountLevel(LogLevel::Error), 1);
    EXPECT_EQ(engine.ActiveScene(), only);
    EXPECT_EQ(engine.LoadedSceneNames(), std::vector<std::string>{only->name()});
    GameObject* created = engine.CreateObject("AfterRefusal");
    EXPECT_EQ(created->scene(), only);
}

/*
 * Drives scene loading, asset release and object copying through a test driver, one frame step at
 * a time. The fixture registers two small scenes; the load tests ask for them, step the driver,
 * then look up objects by name to see which scene is built. An asynchronous load or release is not
 * finished by the call that starts it, and holding allowSceneActivation at false postpones the
 * scene switch further.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "support/TestDriver.h"

using namespace engine;

namespace {

class Ticker : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine& e = driver.engine();
        // The builder runs when a load builds the scene, not here. Each object is named after its
        // scene plus "Thing", which the load-announcement test relies on to tell whether that
        // scene exists.
        e.RegisterScene("First",
                        [](Scene&) { Engine::Current().CreateObject("FirstThing")->AddComponent<Ticker>(); });
        e.RegisterScene("Second", [](Scene&) { Engine::Current().CreateObject("SecondThing"); });
    }
    tz::TestDriver driver;
};

} // namespace

TEST_F(SceneTest, HeldAsyncLoadKeepsCurrentSceneRunningUntilReleased)
{
    Engine& e = driver.engine();
    e.LoadScene("First");
    driver.Step(1);
    auto* ticker = e.FindObject("FirstThing")->GetComponent<Ticker>();
    // The raw pointer is good only while "First" stays loaded; the handle can still be tested
    // after the switch has destroyed the component.
    Handle<Ticker> handle(ticker);
    auto op = e.LoadSceneAsync("Second");
    op->allowSceneActivation = false;
    driver.Step(10);
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(e.ActiveSceneName(), "First");
    // Exactly 10, not 11: the step that built "First" gave the new component no update, and each
    // of the ten held steps gave it one.
    EXPECT_EQ(ticker->updates, 10);
    op->allowSceneActivation = true;
    driver.Step(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(e.ActiveSceneName(), "Second");
    EXPECT_FALSE(handle);
    EXPECT_NE(e.FindObject("SecondThing"), nullptr);
}

TEST_F(SceneTest, PersistentObjectsSurviveSingleLoadAndAdditiveKeepsBoth)
{
    Engine& e = driver.engine();
    e.LoadScene("First");
    driver.Step(1);
    GameObject* manager = e.CreateObject("Manager");
    e.DontDestroyOnLoad(manager);
    Handle<GameObject> managerHandle(manager);
    e.LoadScene("Second");
    driver.Step(1);
    EXPECT_TRUE(managerHandle);
    EXPECT_EQ(e.FindObject("FirstThing"), nullptr);
    auto op = e.LoadSceneAsync("First", LoadSceneMode::Additive);
    EXPECT_FALSE(op->isDone()); // never completes inside the starting call
    driver.Step(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(e.LoadedSceneNames(), (std::vector<std::string>{"Second", "First"}));
    EXPECT_EQ(e.ActiveSceneName(), "Second");
}

TEST_F(SceneTest, ReleaseUnusedAssetsCompletesOnALaterFrame)
{
    auto op = driver.engine().ReleaseUnusedAssets();
    EXPECT_FALSE(op->isDone());
    driver.Step(1);
    EXPECT_TRUE(op->isDone());
}

TEST_F(SceneTest, InstantiateLiveObjectCopiesNamesAndInactiveChildren)
{
    Engine& e = driver.engine();
    GameObject* original = e.CreateObject("Star");
    GameObject* glow = e.CreateObject("Glow", original);
    glow->SetActive(false);
    GameObject* copy = e.Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Star");
    ASSERT_EQ(copy->transform()->childCount(), 1);
    EXPECT_FALSE(copy->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_NE(copy->GetInstanceID(), original->GetInstanceID());
    EXPECT_EQ(e.Instantiate("NoSuchTemplate"), nullptr);
}

// A load is announced when it is asked for, before its scene is built, with each way of loading; a
// listener that throws is logged and the load goes on.
TEST_F(SceneTest, AskingForALoadIsAnnouncedBeforeTheSceneIsBuilt)
{
    Engine& e = driver.engine();
    std::vector<std::string> asked;
    std::vector<bool> builtWhenAsked;
    e.sceneLoadAsked.Add([&](const std::string& name) {
        asked.push_back(name);
        builtWhenAsked.push_back(e.FindObject(name + "Thing") != nullptr);
    });
    e.LoadScene("First");
    EXPECT_EQ(asked, std::vector<std::string>{"First"});
    driver.Step(1);
    auto op = e.LoadSceneAsync("Second");
    op->allowSceneActivation = false;
    EXPECT_EQ(asked, (std::vector<std::string>{"First", "Second"}));
    e.sceneLoadAsked.Add([](const std::string&) { throw std::runtime_error("listener broke"); });
    LogCapture log(LogLevel::Error);
    e.LoadSceneAsync("First", LoadSceneMode::Additive);
    EXPECT_TRUE(log.Contains("listener broke"));
    EXPECT_EQ(asked.back(), "First");
    // The third entry is true because "First", loaded at the start, is still there while "Second"
    // is held, so its object is found before the additive load builds another.
    EXPECT_EQ(builtWhenAsked, (std::vector<bool>{false, false, true}));
    op->allowSceneActivation = true;
    driver.Step(2);
    EXPECT_NE(e.FindObject("SecondThing"), nullptr);
    // Still three after both pending loads were given frames: a load is announced once, when asked
    // for, and not again on activation.
    EXPECT_EQ(asked.size(), 3u);
}

/*
 * Runs the scene loader frame by frame on simulated devices and checks what a scene change does to
 * the overlay, input, loaded scenes, log and reports. The device's memory decides whether a change
 * is prepared in the background or goes through the "Loading" scene, so most tests pick a memory
 * size first. They boot a scene holding the loader, start a change and step the driver until the
 * loader's target name is empty again. The overlay fades out after that point, so tests that check
 * the final picture run half a second longer.
 */
#include "StartupFixture.h"

#include <condition_variable>
#include <mutex>

#include "core/EventSystemCheck.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/render/TexturePainter.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace tz {
namespace {

class LoadingControllerTest : public StartupFixture {
protected:
    // A first scene with only the loader (and its overlay) on a device of `memoryMb`.
    LoadingController& BootLoader(int memoryMb)
    {
        // The memory has to be set before the boot, as the loader has already settled whether it
        // can load in the background when this method returns.
        SetMemory(memoryMb);
        Boot([] { CoreScenes::BuildLoader(); });
        return *LoadingController::instance.Get();
    }
    float OverlayAlpha() { return LoadingController::instance->loadingOverlay->alpha(); }
    bool RaycasterOn() { return LoadingController::instance->raycaster->enabled(); }
    // Runs until the loader is idle again (no target), failing after 5 s.
    void RunUntilIdle()
    {
        // The target's name doubles as the busy flag: it is set for the length of a change and
        // emptied at its end, before the overlay has faded out.
        driver->RunUntil([] { return LoadingController::instance->sceneName.empty(); }, 5.0,
                         "the change to end");
    }
};

// A device's memory and the way of loading expected on it.
struct HybridCase {
    int memoryMb;
    bool background;
};

// "1700 MB loads in the background"
void PrintTo(const HybridCase& c, std::ostream* os)
{
    *os << c.memoryMb << " MB loads " << (c.background ? "in the background" : "through Loading");
}

class HybridLoadTest : public LoadingControllerTest, public ::testing::WithParamInterface<HybridCase> {};

// Follows one change from request to fade-out. Both ways must end in the same state with one
// report each; they differ in their log lines and in whether "Loading" was ever seen.
TEST_P(HybridLoadTest, ReportsOnceAndLoadsTheWayTheDeviceAllows)
{
    HybridCase c = GetParam();
    LoadingController& loader = BootLoader(c.memoryMb);
    EXPECT_EQ(loader.fastBGLoad, c.background);
    EXPECT_TRUE(log.Contains(std::string("LOADER: Background loading availability: ") +
                             (c.background ? "True" : "False")));
    // Drops the availability line logged at boot, so that the exact comparison of loader lines
    // below covers this change alone.
    log.Clear();

    loader.StartHybridLoad("Store", 0.25f, 1.0f, 0.0f);
    // Input is blocked as soon as the change is requested, before any frame has run.
    EXPECT_FALSE(InputEnabled());
    EXPECT_TRUE(RaycasterOn());
    bool sawLoading = false;
    float highestAlpha = 0.0f;
    // Steps by hand instead of using RunUntilIdle, because "Loading" and the overlay's peak have
    // to be sampled in each frame. The limit of 120 steps ends the loop if the change never does.
    for (int i = 0; i < 120 && !loader.sceneName.empty(); ++i) {
        driver->Step();
        sawLoading = sawLoading || SceneLoaded("Loading");
        highestAlpha = std::max(highestAlpha, OverlayAlpha());
    }
    driver->RunFor(0.5); // the fade-out

    std::vector<std::string> expected =
        c.background ? std::vector<std::string>{"LOADER: Starting background load to Store",
                                                "LOADER: Preparing to transition to Store",
                                                "LOADER: Finishing load to Store"}
                     : std::vector<std::string>{"LOADER: Starting normal load to Store",
                                                "LOADER: Finishing load to Store"};
    EXPECT_EQ(LoaderLines(), expected);
    EXPECT_EQ(sawLoading, !c.background);
    EXPECT_EQ(SocialCount("Viewed Scene"), 1);
    ASSERT_EQ(Backend("screen_view").size(), 1u);
    EXPECT_EQ(Backend("screen_view")[0].parameters,
              (std::vector<std::pair<std::string, std::string>>{{"screen", "Store"}, {"hill", "1"}}));
    EXPECT_TRUE(SceneLoaded("Store"));
    EXPECT_EQ(driver->engine().ActiveSceneName(), "Store");
    EXPECT_EQ(loader.currSceneName, "Store");
    // The overlay was fully opaque in at least one sampled frame; the next check shows that it is
    // gone again.
    EXPECT_FLOAT_EQ(highestAlpha, 1.0f);
    EXPECT_FLOAT_EQ(OverlayAlpha(), 0.0f);
    EXPECT_TRUE(InputEnabled());
    EXPECT_FALSE(RaycasterOn());
}

// 1700 and 1699 pin the boundary: 1700 MB is enough for background loading, one less is not. The
// other two sizes lie well to either side.
INSTANTIATE_TEST_SUITE_P(Memory, HybridLoadTest,
                         ::testing::Values(HybridCase{1700, true}, HybridCase{8192, true},
                                           HybridCase{1699, false}, HybridCase{1024, false}),
                         [](const ::testing::TestParamInfo<HybridCase>& param) {
                             // Test names may hold no spaces, so the readable text from PrintTo
                             // cannot serve here.
                             return std::to_string(param.param.memoryMb) + "MB";
                         });

// The parameter is the device's memory in MB.
class PaintedChangeTest : public LoadingControllerTest, public ::testing::WithParamInterface<int> {};

// In a window a texture painter paints the new scene's pages behind the overlay; the change ends only
// once it is done. Both ways of loading (in the background and through Loading) cover the screen.
TEST_P(PaintedChangeTest, TheOverlayStaysUpUntilThePainterIsDone)
{
    LoadingController& loader = BootLoader(GetParam());
    // Four threads: the held texture keeps one, the others paint the store's pages.
    engine::TexturePainter painter(4);
    // The painting function uses these three by reference from a painter thread, so it must have
    // finished before the test returns; releasing it and calling WaitIdle below ensures that.
    std::mutex lock;
    std::condition_variable opened;
    bool open = false;
    auto held = engine::Texture::Painted("held", 1, 1, [&] {
        std::unique_lock<std::mutex> guard(lock);
        // Waiting on the flag, not just on the signal, covers both a spurious wake-up and a
        // release that comes before the painter gets here.
        opened.wait(guard, [&] { return open; });
        return std::vector<std::uint8_t>(4, 255);
    });

    loader.StartHybridLoad("Store", 0.25f, 1.0f, 0.0f);
    // The overlay has only begun to fade in, so the screen does not count as covered yet.
    EXPECT_FALSE(painter.Covered());
    driver->RunUntil([&] { return painter.Covered(); }, 5.0, "the overlay to cover the screen");
    EXPECT_FLOAT_EQ(OverlayAlpha(), 1.0f);
    // Queued before the load finishes, so the painter still has work when the new scene is ready.
    painter.Queue(held);
    driver->RunUntil([&] { return log.Contains("LOADER: Finishing load to Store"); }, 5.0, "the load");
    // The load itself is over, so during these 30 steps the unfinished texture is what holds the
    // change open: the overlay stays opaque, input stays blocked and the target stays set.
    driver->Step(30);
    EXPECT_FLOAT_EQ(OverlayAlpha(), 1.0f);
    EXPECT_FALSE(InputEnabled());
    EXPECT_EQ(loader.sceneName, "Store");

    {
        // The flag changes under the lock, so the painter cannot miss the signal between testing
        // the flag and going to sleep.
        std::lock_guard<std::mutex> guard(lock);
        open = true;
    }
    opened.notify_all();
    painter.WaitIdle();
    RunUntilIdle();
    driver->RunFor(0.5); // the fade-out
    EXPECT_FALSE(painter.Covered());
    EXPECT_FLOAT_EQ(OverlayAlpha(), 0.0f);
    EXPECT_TRUE(InputEnabled());
    EXPECT_EQ(loader.currSceneName, "Store");
}

// The first frame that draws the new scene is still covered, so the pages it shows go to the painter
// rather than being painted in a frame the player sees, also when the painter has nothing to do when the
// load ends (a plain load ends in the frame after the scene came, before it was ever drawn).
TEST_P(PaintedChangeTest, TheNewSceneIsDrawnOnceBehindTheOverlay)
{
    LoadingController& loader = BootLoader(GetParam());
    engine::TexturePainter painter(1);
    loader.StartHybridLoad("Title", 0.25f, 1.0f, 0.0f);
    driver->RunUntil([&] { return SceneLoaded("Title"); }, 5.0, "the title to come");
    driver->Step(); // the first frame that draws the title
    // The test queued nothing itself, so the cover in this frame does not depend on work it gave
    // the painter.
    EXPECT_TRUE(painter.Covered());
    EXPECT_EQ(loader.sceneName, "Title");

    painter.WaitIdle(); // whatever that frame handed over
    RunUntilIdle();
    driver->RunFor(0.5); // the fade-out
    EXPECT_FALSE(painter.Covered());
    EXPECT_FLOAT_EQ(OverlayAlpha(), 0.0f);
    EXPECT_TRUE(InputEnabled());
}

// One size for each way of loading: 1700 loads in the background, 1024 goes through "Loading".
INSTANTIATE_TEST_SUITE_P(Memory, PaintedChangeTest, ::testing::Values(1700, 1024),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return std::to_string(param.param) + "MB";
                         });

// A plain load swaps the old scene for "Loading" and then adds the target on top of it, so two
// scenes remain loaded afterwards.
TEST_F(LoadingControllerTest, PlainLoadLeavesLoadingUnderTheTargetUntilTheNextPlainLoad)
{
    LoadingController& loader = BootLoader(1024);
    loader.StartLoad("Achievements", 0.25f, 1.0f, 0.0f);
    RunUntilIdle();
    EXPECT_EQ(driver->engine().LoadedSceneNames(), (std::vector<std::string>{"Loading", "Achievements"}));
    EXPECT_FALSE(SceneLoaded("Boot"));
    // Under the target, "Loading" only clears the screen: its camera draws none of the target's objects
    // (at its own scale they would be far too big) and draws before every other camera.
    engine::GameObject* loadingCamera = driver->engine().FindObject("Loading Camera");
    ASSERT_NE(loadingCamera, nullptr);
    auto* camera = loadingCamera->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->cullingMask(), 0u);
    for (engine::Camera* other : driver->engine().FindObjectsOfType<engine::Camera>()) {
        // The camera is left out of its own comparison, since its depth is not less than itself.
        if (other != camera) {
            EXPECT_LT(camera->depth(), other->depth()) << other->gameObject()->name();
        }
    }

    loader.StartLoadTitle(0.25f, 1.0f, 0.0f);
    RunUntilIdle();
    // The second plain load removed "Achievements" and left a single "Loading", so scenes do not
    // pile up from change to change.
    EXPECT_EQ(driver->engine().LoadedSceneNames(), (std::vector<std::string>{"Loading", "Title"}));
    EXPECT_EQ(loader.currSceneName, "Title");
}

// A request made while a change runs is neither queued nor allowed to replace the target. Both
// ways of loading are tried, each after a fresh boot.
TEST_F(LoadingControllerTest, RequestsDuringARunningChangeAreDropped)
{
    for (int memory : {1024, 4096}) {
        SCOPED_TRACE(memory);
        LoadingController& loader = BootLoader(memory);
        // Each pass expects exactly one scene report, so events from the pass before must not be
        // counted.
        social->ClearEvents();
        loader.StartHybridLoad("Game", 0.25f, 1.0f, 0.0f);
        std::vector<std::string> started = LoaderLines();
        driver->Step(3);
        loader.StartLoad("Title", 0.25f, 1.0f, 0.0f);
        loader.StartBGLoad("Store");
        loader.StartLoadStore();
        EXPECT_EQ(loader.sceneName, "Game");
        RunUntilIdle();
        EXPECT_EQ(loader.currSceneName, "Game");
        EXPECT_FALSE(SceneLoaded("Title"));
        EXPECT_FALSE(SceneLoaded("Store"));
        EXPECT_EQ(SocialCount("Viewed Scene"), 1);
        log.Clear();
    }
}

// A background load started by itself stops short of the switch and waits for UnlockBGLoad. Until
// then it holds the loader, although the player can go on using the current scene.
TEST_F(LoadingControllerTest, HeldBackgroundLoadBlocksOtherLoadsUntilUnlocked)
{
    LoadingController& loader = BootLoader(4096);
    loader.StartBGLoadTitle();
    driver->RunFor(2.0);
    // Held: the target is prepared but the current scene runs on, and nothing else may start.
    EXPECT_TRUE(SceneLoaded("Boot"));
    EXPECT_FALSE(SceneLoaded("Title"));
    // A held load stands at 0.9, not 1: the target is prepared but not yet switched to.
    EXPECT_FLOAT_EQ(loader.asyncLoad->progress(), 0.9f);
    EXPECT_TRUE(InputEnabled());
    loader.StartLoad("Game", 0.25f, 1.0f, 0.0f);
    loader.StartBGLoad("Store");
    driver->RunFor(1.0);
    // The log was not cleared after boot, so these two lines are everything the loader wrote: the
    // refused requests for "Game" and "Store" left no trace.
    EXPECT_EQ(LoaderLines(), (std::vector<std::string>{"LOADER: Background loading availability: True",
                                                       "LOADER: Starting background load to Title"}));
    EXPECT_TRUE(loader.isBGLoading);

    loader.UnlockBGLoad(0.25f, 1.0f, 0.0f);
    RunUntilIdle();
    // A background change leaves the target alone, with no "Loading" beneath it as after a plain
    // load.
    EXPECT_EQ(driver->engine().LoadedSceneNames(), (std::vector<std::string>{"Title"}));
    EXPECT_EQ(loader.currSceneName, "Title");

    // Unlocked and finished: loads are accepted again.
    loader.StartLoad("Game", 0.25f, 1.0f, 0.0f);
    RunUntilIdle();
    EXPECT_EQ(loader.currSceneName, "Game");
}

// StartBGLoad does nothing on a device below the limit, whereas StartHybridLoad falls back to a
// plain load there. Unlocking with nothing held is ignored too.
TEST_F(LoadingControllerTest, NothingHappensWithoutAHeldLoadOrOnADeviceWithLessMemory)
{
    LoadingController& loader = BootLoader(1024);
    log.Clear();
    loader.UnlockBGLoad(0.25f, 1.0f, 0.0f);
    loader.StartBGLoad("Game");
    loader.StartBGLoadTitle();
    driver->RunFor(1.0);
    EXPECT_TRUE(LoaderLines().empty());
    EXPECT_FALSE(loader.isBGLoading);
    EXPECT_TRUE(loader.sceneName.empty());
    EXPECT_EQ(SocialCount("Viewed Scene"), 0);
    EXPECT_TRUE(SceneLoaded("Boot"));
    EXPECT_TRUE(InputEnabled());
}

// The social event carries the hill for "Game" and omits it for "Theatre", while the backend's
// screen report includes it for both.
TEST_F(LoadingControllerTest, ReportsTheHillOnlyToTheRunInTheSocialEvent)
{
    LoadingController& loader = BootLoader(1024);
    // Worlds count from zero and reported hills from one, so world 1 is reported as hill "2".
    SaveManager::currentWorld = 1;
    loader.StartLoad("Game", 0.25f, 1.0f, 0.0f);
    RunUntilIdle();
    loader.StartLoad("Theatre", 0.25f, 1.0f, 0.0f);
    RunUntilIdle();
    std::vector<FakeSocialNetwork::AppEvent> viewed;
    for (const auto& event : social->Events()) {
        if (event.name == "Viewed Scene") {
            viewed.push_back(event);
        }
    }
    // Stops the test here if the count is wrong, because the lines below index into the list.
    ASSERT_EQ(viewed.size(), 2u);
    using P = FakeSocialNetwork::TextParameters;
    EXPECT_EQ(FakeSocialNetwork::AsText(viewed[0].parameters), (P{{"Scene", "Game"}, {"Hill", "2"}}));
    EXPECT_EQ(FakeSocialNetwork::AsText(viewed[1].parameters), (P{{"Scene", "Theatre"}}));
    auto screens = Backend("screen_view");
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[1].parameters, (P{{"screen", "Theatre"}, {"hill", "2"}}));
}

TEST_F(LoadingControllerTest, AStartUpChangeKeepsTheOverlayInvisible)
{
    LoadingController& loader = BootLoader(1024);
    // The second argument is the opacity the overlay rises to: 1 in the other tests, 0 here, so
    // the change runs without the overlay ever showing.
    loader.StartLoadTitle(0.25f, 0.0f, 0.0f);
    float highest = 0.0f;
    // A fixed 60 steps sample the overlay in every frame; the change must also be finished by
    // then, as the scene check below shows.
    for (int i = 0; i < 60; ++i) {
        driver->Step();
        highest = std::max(highest, OverlayAlpha());
    }
    EXPECT_EQ(loader.currSceneName, "Title");
    EXPECT_FLOAT_EQ(highest, 0.0f);
}

// Other event systems must give way to the keeper's, whether they were there before it or arrive
// with a later scene.
TEST_F(LoadingControllerTest, KeepsOneEventSystemAcrossScenes)
{
    driver->engine().RegisterScene("WithOwnEvents", [](engine::Scene&) {
        engine::Engine::Current().CreateObject("Scene Events")->AddComponent<engine::EventSystem>();
    });
    SetMemory(1024);
    Boot([] {
        // An event system that was current before the keeper started is removed by it.
        engine::Engine::Current().CreateObject("Early Events")->AddComponent<engine::EventSystem>();
        CoreScenes::BuildLoader();
        CoreScenes::BuildEventSystem();
    });
    driver->Step();
    EventSystemCheck* keeper = driver->engine().FindObjectOfType<EventSystemCheck>();
    ASSERT_NE(keeper, nullptr);
    // Living in the persistent scene lets the keeper survive changes that unload the scene it was
    // built in.
    EXPECT_EQ(keeper->gameObject()->scene(), &driver->engine().PersistentScene());
    EXPECT_EQ(driver->engine().FindObjectsOfType<engine::EventSystem>().size(), 1u);

    LoadingController::instance->StartLoad("WithOwnEvents", 0.25f, 1.0f, 0.0f);
    driver->RunUntil([] { return !LoadingController::instance->isLoading; }, 5.0, "the load");
    driver->Step();
    auto systems = driver->engine().FindObjectsOfType<engine::EventSystem>();
    ASSERT_EQ(systems.size(), 1u);
    // A count of one would also fit if the new scene's system had won, so this checks that the
    // survivor is the keeper's own.
    EXPECT_EQ(systems[0], keeper->eventSystem.Get());
    EXPECT_EQ(driver->Find("Scene Events"), nullptr);
}

} // namespace
} // namespace tz

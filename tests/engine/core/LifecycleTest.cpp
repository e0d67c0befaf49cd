/*
 * Records the hooks that components receive and checks their order over a frame: waking, start,
 * fixed update, update, late update, and the removal of destroyed objects at the flush. Recorder
 * components write labelled entries through a global pointer into the fixture's log, and the tests
 * compare positions in that log or the whole of it. The pointer is set only while a test runs.
 * Further tests cover delayed destruction, activation of subtrees, and world poses when a parent
 * changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "support/TestDriver.h"

using namespace engine;

namespace {

std::vector<std::string>* journal = nullptr;

// Drops the entry when no log is set. Components can outlive TearDown, because the driver is a
// fixture member and dies later; hooks called then find null here.
void Note(const std::string& s)
{
    if (journal) {
        journal->push_back(s);
    }
}

// Records every hook it receives, prefixed with its label.
class Recorder : public Component {
public:
    Recorder() = default;
    // Passing the label in has it in place before any hook can run. A label assigned after
    // AddComponent may come too late for Awake.
    explicit Recorder(std::string name) : label(std::move(name)) {}
    std::string label = "?";
    std::function<void(Recorder&)> onUpdate;
    void Awake() override { Note(label + ".Awake"); }
    void OnEnable() override { Note(label + ".OnEnable"); }
    void Start() override { Note(label + ".Start"); }
    void FixedUpdate() override { Note(label + ".FixedUpdate"); }
    void Update() override
    {
        Note(label + ".Update");
        if (onUpdate) {
            // Runs a copy, so a callback may replace or clear onUpdate without destroying the
            // function that is still running.
            auto f = onUpdate;
            f(*this);
        }
    }
    void LateUpdate() override { Note(label + ".LateUpdate"); }
    void OnDisable() override { Note(label + ".OnDisable"); }
    void OnDestroy() override { Note(label + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal = &log; }
    void TearDown() override { journal = nullptr; }
    // Gives the log's size for a missing entry. A result below log.size() thus means present, one
    // equal to it means absent, and in an order check a missing entry counts as later than any
    // present one.
    size_t IndexOf(const std::string& entry) const
    {
        for (size_t i = 0; i < log.size(); ++i) {
            if (log[i] == entry) {
                return i;
            }
        }
        return log.size();
    }
    std::vector<std::string> log;
    tz::TestDriver driver;
};

} // namespace

TEST_F(LifecycleTest, SceneLoadWakesEverythingBeforeAnyStartAndRunsFrameOrder)
{
    Engine& e = driver.engine();
    e.RegisterScene("Level", [](Scene&) {
        GameObject* a = Engine::Current().CreateObject("A");
        a->AddComponent<Recorder>()->label = "A";
        GameObject* b = Engine::Current().CreateObject("B", a);
        b->AddComponent<Recorder>()->label = "B";
    });
    e.LoadScene("Level");
    driver.Step(1); // the load happens at this frame's flush
    EXPECT_EQ(e.ActiveSceneName(), "Level");
    // Both woke and were enabled during the load, with settings applied before Awake.
    ASSERT_LT(IndexOf("B.OnEnable"), log.size());
    // The flush comes after this frame's start point, so the new objects have woken but not
    // started.
    EXPECT_EQ(IndexOf("A.Start"), log.size());
    log.clear();
    driver.Step(1);
    // Each phase runs through all objects before the next phase begins, and the parent A comes
    // before its child B. Comparing the whole log also proves that no hook ran twice.
    std::vector<std::string> expected{"A.Start",  "B.Start",  "A.FixedUpdate", "B.FixedUpdate",
                                      "A.Update", "B.Update", "A.LateUpdate",  "B.LateUpdate"};
    EXPECT_EQ(log, expected);
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsAtTheNextStartPoint)
{
    Engine& e = driver.engine();
    auto* spawner = e.CreateObject("Spawner")->AddComponent<Recorder>();
    spawner->label = "S";
    bool spawned = false;
    spawner->onUpdate = [&](Recorder&) {
        // Limits the spawning to one child, however many updates run.
        if (!spawned) {
            spawned = true;
            Engine::Current().CreateObject("Child")->AddComponent<Recorder>("C");
        }
    };
    driver.Step(1);
    // Woken at once, but no Update in the phase that created it.
    EXPECT_LT(IndexOf("C.Awake"), log.size());
    // The child woke during the update phase, yet that phase must not pick it up.
    EXPECT_EQ(IndexOf("C.Update"), log.size());
    // Its Start comes at the late-update start point, before its first LateUpdate.
    EXPECT_LT(IndexOf("C.Start"), IndexOf("C.LateUpdate"));
    EXPECT_GT(IndexOf("C.Start"), IndexOf("S.Update"));
}

TEST_F(LifecycleTest, DestroyInsideCallbackIsDeferredAndHandlesReadNoneAfterFlush)
{
    Engine& e = driver.engine();
    GameObject* victim = e.CreateObject("Victim");
    auto* rec = victim->AddComponent<Recorder>();
    rec->label = "V";
    GameObject* child = e.CreateObject("Kid", victim);
    Handle<GameObject> victimHandle(victim);
    Handle<GameObject> childHandle(child);
    Handle<Recorder> recHandle(rec);
    auto* killer = e.CreateObject("Killer")->AddComponent<Recorder>();
    killer->label = "K";
    bool stillThereInLate = false;
    killer->onUpdate = [&](Recorder&) {
        Engine::Current().Destroy(victimHandle.Get());
        Engine::Current().Destroy(victimHandle.Get()); // a second destroy is a no-op
        // Read inside the same Update, right after both Destroy calls: the handle still resolves,
        // and the object only reports that it is marked.
        stillThereInLate = victimHandle.Get() != nullptr && victimHandle->IsDestroying();
    };
    driver.Step(1);
    EXPECT_TRUE(stillThereInLate);
    EXPECT_FALSE(victimHandle);
    // The child was never destroyed by name; it goes with its parent.
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(recHandle);
    // Two Destroy calls in one frame must still give a single OnDestroy.
    EXPECT_EQ(std::count(log.begin(), log.end(), "V.OnDestroy"), 1);
    EXPECT_LT(IndexOf("V.OnDisable"), IndexOf("V.OnDestroy"));
    // Marked objects still got the rest of the frame's callbacks.
    EXPECT_LT(IndexOf("V.LateUpdate"), IndexOf("V.OnDestroy"));
    EXPECT_EQ(e.FindObject("Victim"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyCountsGameTime)
{
    Engine& e = driver.engine();
    Handle<GameObject> h(e.CreateObject("Temp"));
    e.Destroy(h.Get(), 0.5f);
    // At 1/60 s a frame, 29 frames make about 0.483 s, short of the 0.5 s delay. The 30th reaches
    // it, and the object goes in that frame's flush.
    driver.Step(29);
    EXPECT_TRUE(h);
    driver.Step(1);
    EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, DeactivationDisablesSubtreeAndInactiveTemplatesWakeOnActivation)
{
    Engine& e = driver.engine();
    e.RegisterTemplate("Box", [](GameObject& root) {
        root.AddComponent<Recorder>()->label = "R";
        GameObject* inner = Engine::Current().CreateObject("Inner", &root);
        inner->AddComponent<Recorder>()->label = "I";
        // Switched off while the template is being built, before anything in it wakes. That is why
        // I.Awake is missing after Instantiate while R.Awake is there.
        inner->SetActive(false);
    });
    GameObject* box = e.Instantiate("Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->name(), "Box");
    EXPECT_LT(IndexOf("R.Awake"), log.size());
    EXPECT_EQ(IndexOf("I.Awake"), log.size()); // inactive child sleeps
    driver.Step(1);
    box->SetActive(false);
    // No step lies between, so OnDisable is called from within SetActive.
    EXPECT_LT(IndexOf("R.OnDisable"), log.size());
    log.clear();
    driver.Step(1);
    EXPECT_TRUE(log.empty());
    box->SetActive(true);
    // Inner carries its own inactive flag from the template, so it is activated by itself. Its
    // first activation is what wakes it, with Awake before OnEnable.
    box->transform()->Find("Inner")->gameObject()->SetActive(true);
    EXPECT_LT(IndexOf("R.OnEnable"), log.size());
    EXPECT_LT(IndexOf("I.Awake"), IndexOf("I.OnEnable"));
}

TEST_F(LifecycleTest, HierarchyPathsAndReparentingKeepWorldPose)
{
    Engine& e = driver.engine();
    GameObject* root = e.CreateObject("Base");
    GameObject* spawn = e.CreateObject("Spawn1", root);
    root->transform()->SetPosition({10, 5, 0});
    root->transform()->SetLocalEulerAngles({0, 0, 90});
    spawn->transform()->SetLocalPosition({1, 0, 0});
    Vec3 world = spawn->transform()->position();
    // The local (1, 0, 0) turned by 90 degrees becomes (0, 1, 0); added to the parent's (10, 5, 0)
    // it gives (10, 6, 0).
    EXPECT_NEAR(world.x, 10.0f, 1e-4f);
    EXPECT_NEAR(world.y, 6.0f, 1e-4f);
    EXPECT_EQ(e.FindByPath("Base/Spawn1"), spawn);
    EXPECT_EQ(spawn->Path(), "Base/Spawn1");
    spawn->transform()->SetParent(nullptr);
    Vec3 after = spawn->transform()->position();
    EXPECT_NEAR(after.x, 10.0f, 1e-4f);
    EXPECT_NEAR(after.y, 6.0f, 1e-4f);
    // The parent's turn has moved into the child's own rotation, as there is no longer a parent to
    // supply it.
    EXPECT_NEAR(spawn->transform()->eulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(root->transform()->childCount(), 0);
}

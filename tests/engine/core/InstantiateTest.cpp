/*
 * Checks what a copy of a template or a live object contains: its pose under a parent, the
 * components left out of it, and where its handles point. The fixture registers a two-object
 * template and a moved, turned and scaled parent, and components write to a shared log when they
 * wake. Handles to things inside the original must lead to their counterparts in the copy, while
 * handles to things outside stay shared. The last test drives the clone session directly, first
 * collecting the handles copied inside it and then repointing them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "support/TestDriver.h"

using namespace engine;

namespace {

// Points at the running fixture's log. Awake writes through it without a null test, so Visual and
// Logic may wake only between SetUp and TearDown.
std::vector<std::string>* woken = nullptr;

// Stand-ins for the component families a copy may be stripped of (colliders, renderers).
class Visual : public Cloneable<Visual> {
public:
    void Awake() override { woken->push_back("Visual"); }
};
// Inherits Awake and so logs "Visual" as well. It lets the tests tell matching by base type from
// matching by exact type.
class FancyVisual : public Cloneable<FancyVisual, Visual> {};
class Logic : public Cloneable<Logic> {
public:
    Handle<Visual> look;
    void Awake() override { woken->push_back("Logic"); }
};

class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        woken = &log;
        // Builds a root with Visual and Logic and a child "Lid" with FancyVisual and Logic: two
        // visuals and two logics per unstripped crate. The counts below rest on this.
        engine.RegisterTemplate("Crate", [](GameObject& root) {
            root.transform()->SetLocalPosition({3, 1, 0});
            root.AddComponent<Visual>();
            Logic* logic = root.AddComponent<Logic>();
            logic->look = root.GetComponent<Visual>();
            GameObject* lid = Engine::Current().CreateObject("Lid", &root);
            lid->AddComponent<FancyVisual>();
            lid->AddComponent<Logic>();
        });
        parent = engine.CreateObject("Holder");
        parent->transform()->SetPosition({10, 0, 0});
        // The turn and the scale make a local pose and a world pose give clearly different
        // numbers, so a mix-up of the two cannot pass.
        parent->transform()->SetEulerAngles({0, 0, 90});
        parent->transform()->SetLocalScale({2, 2, 1});
    }
    void TearDown() override { woken = nullptr; }

    std::vector<std::string> log;
    tz::TestDriver driver;
    Engine& engine = driver.engine();
    GameObject* parent = nullptr;
};

// Compares with a tolerance for each axis, since rotation and scaling leave small float errors.
void ExpectNear(Vec3 actual, Vec3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

} // namespace

TEST_F(InstantiateTest, TemplateUnderAParentTakesItsPoseLocallyOrKeepsItInTheWorld)
{
    InstantiateOptions local;
    local.parent = parent;
    GameObject* inside = engine.Instantiate("Crate", local);
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->parent(), parent);
    // The template's local (3, 1, 0) is doubled to (6, 2, 0), turned by 90 degrees to (-2, 6, 0)
    // and then moved by the parent's x of 10, which gives (8, 6, 0).
    ExpectNear(inside->transform()->position(), {10 - 2, 6, 0});

    InstantiateOptions world = local;
    world.keepWorldPose = true;
    GameObject* kept = engine.Instantiate("Crate", world);
    EXPECT_EQ(kept->parent(), parent);
    EXPECT_EQ(kept->name(), "Crate");
    ExpectNear(kept->transform()->position(), {3, 1, 0});
    EXPECT_NEAR(kept->transform()->eulerAngles().z, 0.0f, 1e-3f);
    // A world scale of 1 under a parent scaled by 2 means that the copy's own x and y scale became
    // 0.5.
    ExpectNear(kept->transform()->lossyScale(), {1, 1, 1});

    InstantiateOptions placed = local;
    // An explicit position is read in world space even though keepWorldPose is off; taken locally
    // it would land elsewhere.
    placed.position = Vec3(-4, 2, 0);
    ExpectNear(engine.Instantiate("Crate", placed)->transform()->position(), {-4, 2, 0});
}

TEST_F(InstantiateTest, LiveCopyUnderAParentKeepsTheOriginalsWorldPose)
{
    GameObject* original = engine.Instantiate("Crate");
    // Differs from the template's zero rotation, so the copy must take its pose from the live
    // object and not from the template.
    original->transform()->SetEulerAngles({0, 0, 30});
    InstantiateOptions options;
    options.parent = parent;
    options.keepWorldPose = true;
    GameObject* copy = engine.Instantiate(*original, options);
    EXPECT_EQ(copy->parent(), parent);
    ExpectNear(copy->transform()->position(), original->transform()->position());
    EXPECT_NEAR(copy->transform()->eulerAngles().z, 30.0f, 1e-3f);
    ExpectNear(copy->transform()->lossyScale(), {1, 1, 1});
}

TEST_F(InstantiateTest, StrippedComponentTypesAreLeftOutOfEveryObjectOfTheCopy)
{
    const auto stripVisuals = StripComponents<Visual>();
    struct Case {
        const char* name;
        GameObject* (*make)(Engine&, const InstantiateOptions&);
    };
    const Case cases[] = {
        {"from a template", [](Engine& e, const InstantiateOptions& o) { return e.Instantiate("Crate", o); }},
        {"from a live object",
         [](Engine& e, const InstantiateOptions& o) {
             GameObject* original = e.Instantiate("Crate");
             // Drops the entries of the original's own waking, so that the log holds only what the
             // copy wakes.
             woken->clear();
             return e.Instantiate(*original, o);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        InstantiateOptions options;
        options.strip = stripVisuals;
        GameObject* copy = c.make(engine, options);
        ASSERT_NE(copy, nullptr);
        GameObject* lid = copy->transform()->Find("Lid")->gameObject();
        EXPECT_EQ(copy->GetComponent<Visual>(), nullptr);
        EXPECT_EQ(lid->GetComponent<Visual>(), nullptr) << "a derived type is stripped too";
        ASSERT_NE(copy->GetComponent<Logic>(), nullptr);
        EXPECT_NE(lid->GetComponent<Logic>(), nullptr);
        EXPECT_FALSE(copy->GetComponent<Logic>()->look) << "a reference to a stripped component reads none";
        // One entry comes from the root's Logic and one from the lid's.
        EXPECT_EQ(log, (std::vector<std::string>{"Logic", "Logic"})) << "stripped components never woke";
    }
    driver.Step(1);
    // The template case leaves no visuals behind. The live case leaves the original's Visual and
    // its lid's FancyVisual, which makes 2.
    EXPECT_EQ(engine.FindObjectsOfType<Visual>().size(), 2u) << "only the live original keeps its visuals";
}

namespace {

// A component holding handles every way a behaviour does: plain, in a list, inside a record, to the
// object it sits on, to a child object and to a child's component.
struct Linkage {
    Handle<GameObject> object;
    std::vector<Handle<Visual>> looks;
};
// Each field is one case for the copy: targets inside it, targets outside it (outside,
// outsideLook), a target destroyed beforehand (gone) and a handle that was never set (never).
class Rig : public Cloneable<Rig> {
public:
    Handle<Visual> look;
    Handle<GameObject> self;
    Handle<GameObject> child;
    Handle<Transform> childPose;
    std::vector<Handle<Logic>> logics;
    Linkage linkage;
    Handle<GameObject> outside;
    Handle<Visual> outsideLook;
    Handle<Visual> gone;
    Handle<Visual> never;
};
// A component whose engine base does not start the object: its parts lie at other offsets.
struct Tally {
    virtual ~Tally() = default;
    int count = 0;
};
// With Tally as the first base, a Tagged pointer and a Component pointer to the same object can
// hold different addresses. The self handle therefore comes out right only if the copy respects
// that offset.
class Tagged : public Tally, public Cloneable<Tagged> {
public:
    Handle<Tagged> self;
};

} // namespace

TEST_F(InstantiateTest, CopiedHandlesPointIntoTheCopyAndOnlyThere)
{
    GameObject* elsewhere = engine.CreateObject("Elsewhere");
    Visual* elsewhereLook = elsewhere->AddComponent<Visual>();
    GameObject* original = engine.CreateObject("Rig");
    Visual* look = original->AddComponent<Visual>();
    GameObject* arm = engine.CreateObject("Arm", original);
    Visual* armLook = arm->AddComponent<FancyVisual>();
    Logic* armLogic = arm->AddComponent<Logic>();
    armLogic->look = armLook;
    Visual* doomed = arm->AddComponent<Visual>();
    Rig* rig = original->AddComponent<Rig>();
    rig->look = look;
    rig->self = original;
    rig->child = arm;
    rig->childPose = arm->transform();
    // The same target twice: both entries must be repointed, and the list must keep its length.
    rig->logics = {armLogic, armLogic};
    // Mixes two targets inside the copied tree with one outside it, so each entry has to be judged
    // by itself.
    rig->linkage = {arm, {look, armLook, elsewhereLook}};
    rig->outside = elsewhere;
    rig->outsideLook = elsewhereLook;
    rig->gone = doomed;
    Tagged* tagged = original->AddComponent<Tagged>();
    tagged->self = tagged;
    // Must happen before the copy is made, so that gone already reads none when it is copied. It
    // also leaves armLook as the arm's only visual.
    engine.DestroyImmediate(doomed);

    GameObject* copy = engine.Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    GameObject* copyArm = copy->transform()->Find("Arm")->gameObject();
    const Rig* copied = copy->GetComponent<Rig>();
    ASSERT_NE(copied, nullptr);
    Visual* copyLook = copy->GetComponent<Visual>();
    Visual* copyArmLook = copyArm->GetComponent<FancyVisual>();
    Logic* copyArmLogic = copyArm->GetComponent<Logic>();

    EXPECT_EQ(copied->look.Get(), copyLook) << "a plain handle";
    EXPECT_EQ(copied->self.Get(), copy) << "the object it sits on";
    EXPECT_EQ(copied->child.Get(), copyArm) << "a child object";
    EXPECT_EQ(copied->childPose.Get(), copyArm->transform()) << "a child's transform";
    EXPECT_EQ(copied->logics, (std::vector<Handle<Logic>>{copyArmLogic, copyArmLogic})) << "a list";
    EXPECT_EQ(copied->linkage.object.Get(), copyArm) << "inside a record";
    EXPECT_EQ(copied->linkage.looks, (std::vector<Handle<Visual>>{copyLook, copyArmLook, elsewhereLook}))
        << "a list inside a record, one entry outside the copy";
    EXPECT_EQ(copied->outside.Get(), elsewhere) << "an object outside the copy stays shared";
    EXPECT_EQ(copied->outsideLook.Get(), elsewhereLook);
    EXPECT_FALSE(copied->gone) << "a destroyed target stays none";
    EXPECT_FALSE(copied->never);
    EXPECT_EQ(copyArmLogic->look.Get(), copyArmLook) << "a child's own handle";
    EXPECT_EQ(copy->GetComponent<Tagged>()->self.Get(), copy->GetComponent<Tagged>())
        << "a class whose engine base is not its first base";

    // Copying must not write to the source: its handles still lead to its own parts.
    EXPECT_EQ(rig->look.Get(), look) << "the original's handles are untouched";
    EXPECT_EQ(rig->child.Get(), arm);
    EXPECT_EQ(armLogic->look.Get(), armLook);

    InstantiateOptions options;
    // Strips only the derived type. The root's plain Visual stays, so entry 0 remains valid while
    // entry 1, the arm's FancyVisual, reads none. The entries keep their positions.
    options.strip = StripComponents<FancyVisual>();
    GameObject* bare = engine.Instantiate(*original, options);
    const Rig* bareRig = bare->GetComponent<Rig>();
    EXPECT_EQ(bareRig->linkage.looks[0].Get(), bare->GetComponent<Visual>());
    EXPECT_FALSE(bareRig->linkage.looks[1]) << "a component left out of the copy reads none";
    EXPECT_EQ(bareRig->linkage.looks[2].Get(), elsewhereLook);
}

TEST(CloneSessionTest, CollectsCopiesMadeInsideAndForgetsThoseDestroyedThere)
{
    tz::TestDriver driver;
    GameObject* first = driver.engine().CreateObject("First");
    GameObject* second = driver.engine().CreateObject("Second");
    Handle<GameObject> held = first;
    Handle<GameObject> other = second;
    // The session lists handles by address. The vector and the assigned handle therefore live
    // outside the lambda and must not move or die before Repoint runs.
    CloneSession session;
    std::vector<Handle<GameObject>> kept;
    Handle<GameObject> assigned;
    Handle<GameObject> empty;
    session.Collect([&] {
        // Filling the vector from a braced list also makes short-lived copies; these must be gone
        // from the session when Collect returns.
        kept = {held, other};
        Handle<GameObject> temporary = held;
        assigned = temporary;
        // A second assignment to the same handle. It must end up collected with its latest target.
        assigned = other;
        Handle<GameObject> copyOfEmpty = empty;
    });
    Handle<GameObject> outside = held;
    std::vector<const HandleBase*> expected = {&kept[0], &kept[1], &assigned};
    std::vector<const HandleBase*> seen(session.handles().begin(), session.handles().end());
    std::sort(seen.begin(), seen.end());
    // The listing order is not part of the check, and a handle assigned twice may be listed twice,
    // so both sides are sorted and repeats removed.
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(seen, expected) << "the temporary and the empty copy are not listed, nor a copy made after";

    HandleMoves moves;
    // The key is the life token of the old target. The value holds the new target's token and the
    // distance in bytes from the old object to the new one.
    moves[first->LifeTokenOf().get()] = {second->LifeTokenOf(), reinterpret_cast<std::intptr_t>(second) -
                                                                    reinterpret_cast<std::intptr_t>(first)};
    session.Repoint(moves);
    EXPECT_EQ(kept[0].Get(), second);
    // This one pointed at second from the start. The map has no entry for that target, so it stays
    // as it was.
    EXPECT_EQ(kept[1].Get(), second);
    EXPECT_EQ(held.Get(), first) << "a handle copied from stays";
    EXPECT_EQ(outside.Get(), first) << "a copy made outside the session stays";
}

/*
 * Checks that lookups by name, path, type and routine stay right while objects are renamed, moved,
 * switched off and destroyed. Most tests look something up, change the scene and look again, so an
 * index or cache that misses a change shows up. Destroyed things remain findable until the flush
 * at the end of a frame, whereas a stopped routine ends at once. Other tests check that frame
 * hooks reach overrides however they are declared, and that cached casts agree with dynamic_cast.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Engine.h"

using namespace engine;

namespace {

class Marker : public Component {};
// Derived from Marker, so a search for Marker must find it too.
class Special : public Marker {};
class Other : public Component {};

// Counts only routines that get past their wait; one stopped earlier never touches the counter.
Routine Waits(int* ended)
{
    co_await WaitGame{0.05};
    ++*ended;
}

// Writes its number every frame for `frames` frames.
Routine Counts(std::vector<int>* log, int number, int frames)
{
    for (int i = 0; i < frames; ++i) {
        log->push_back(number);
        co_await NextFrame{};
    }
}

TEST(NameLookup, RenamedObjectIsFoundByItsNewNameOnly)
{
    Engine e;
    GameObject* root = e.CreateObject("Crate");
    e.CreateObject("Lid", root);
    root->SetName("Box");
    EXPECT_EQ(e.FindObject("Box"), root);
    EXPECT_EQ(e.FindObject("Crate"), nullptr);
    // Renaming the root must also change the paths of the objects below it.
    EXPECT_EQ(e.FindByPath("Box/Lid")->name(), "Lid");
    EXPECT_EQ(e.FindByPath("Crate/Lid"), nullptr);
    EXPECT_EQ(e.FindByPath("Box"), root);

    // Destroyed objects leave the index at the flush; a new one under the old name is found instead.
    e.Destroy(root);
    EXPECT_EQ(e.FindObject("Box"), root) << "it works until the flush";
    e.Frame(1.0 / 60.0);
    EXPECT_EQ(e.FindObject("Box"), nullptr);
    EXPECT_EQ(e.FindObject("Lid"), nullptr);
    GameObject* again = e.CreateObject("Box");
    EXPECT_EQ(e.FindObject("Box"), again);
}

TEST(NameLookup, SeveralOfOneNameGiveTheFirstActiveInSceneOrder)
{
    Engine e;
    GameObject* first = e.CreateObject("Holder");
    GameObject* a = e.CreateObject("Twin", first);
    GameObject* b = e.CreateObject("Twin");
    b->transform()->SetAsFirstSibling(); // b now comes before the holder and its child
    EXPECT_EQ(e.FindObject("Twin"), b);
    // b still comes first in scene order, so only its inactive state makes the search go on to a.
    b->SetActive(false);
    EXPECT_EQ(e.FindObject("Twin"), a) << "inactive objects are not found by name";
    a->transform()->SetParent(nullptr);
    GameObject* c = e.CreateObject("Twin", nullptr);
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(e.FindObject("Twin"), c);

    // Paths start at the first root of that name that has the rest of the path.
    GameObject* second = e.CreateObject("Holder");
    GameObject* deep = e.CreateObject("Deep", second);
    // The first Holder has no child Deep, since its only child was moved out above. The search has
    // to go on to the second Holder instead of giving up.
    EXPECT_EQ(e.FindByPath("Holder/Deep"), deep);
    EXPECT_EQ(e.FindByPath("Holder"), first);
}

TEST(TypeLookup, FollowsComponentsAddedAndDestroyedAfterTheFirstLookup)
{
    Engine e;
    auto* early = e.CreateObject("Early")->AddComponent<Marker>();
    // Asked before the other objects exist, so that whatever this lookup remembers has to follow
    // later additions.
    EXPECT_EQ(e.FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(e.FindObjectOfType<Other>(), nullptr);

    GameObject* late = e.CreateObject("Late");
    auto* special = late->AddComponent<Special>();
    late->AddComponent<Other>();
    EXPECT_EQ(e.FindObjectsOfType<Marker>(), (std::vector<Marker*>{early, special})) << "derived types count";
    EXPECT_EQ(e.FindObjectsOfType<Special>(), (std::vector<Special*>{special}));
    EXPECT_NE(e.FindObjectOfType<Other>(), nullptr);

    // Inactive objects and disabled components only with includeInactive.
    late->SetActive(false);
    // Two ways of being left out: late through its inactive object, early through its own disabled
    // component.
    early->SetEnabled(false);
    EXPECT_TRUE(e.FindObjectsOfType<Marker>().empty());
    EXPECT_EQ(e.FindObjectsOfType<Marker>(true).size(), 2u);
    late->SetActive(true);
    early->SetEnabled(true);

    // Destroys a single component here and a whole object on the next line; both must leave the
    // type lookup.
    e.Destroy(early);
    e.Destroy(late);
    EXPECT_EQ(e.FindObjectsOfType<Marker>().size(), 2u) << "they count until the flush";
    e.Frame(1.0 / 60.0);
    // Inactive ones are included, so an empty result means gone and not merely hidden.
    EXPECT_TRUE(e.FindObjectsOfType<Marker>(true).empty());
    EXPECT_EQ(e.FindObjectOfType<Other>(true), nullptr);
}

TEST(RoutineLookup, ManyRoutinesOfOneOwnerEndTogetherAndStopWithIt)
{
    Engine e;
    GameObject* host = e.CreateObject("Host");
    auto* owner = host->AddComponent<Marker>();
    auto* bystander = e.CreateObject("Bystander")->AddComponent<Marker>();
    int ended = 0;
    for (int i = 0; i < 500; ++i) {
        owner->StartRoutine(Waits(&ended));
    }
    const int kept = bystander->StartRoutine(Waits(&ended));
    const int named = bystander->StartRoutine("Named", Waits(&ended));
    bystander->StopRoutine("Named");
    EXPECT_FALSE(e.routines().IsRunning(named));
    // The owner's 500 plus the bystander's two make 502, less the one stopped by name.
    EXPECT_EQ(e.routines().Count(), 501u);
    // Six frames make 0.1 s, well past the 0.05 s wait.
    for (int i = 0; i < 6; ++i) {
        e.Frame(1.0 / 60.0);
    }
    EXPECT_EQ(ended, 501);
    EXPECT_EQ(e.routines().Count(), 0u);
    EXPECT_FALSE(e.routines().IsRunning(kept));

    for (int i = 0; i < 10; ++i) {
        owner->StartRoutine(Waits(&ended));
    }
    bystander->StartRoutine(Waits(&ended));
    e.Destroy(host);
    // A single frame is shorter than the wait, so the ten routines end because their owner died
    // and not because they finished.
    e.Frame(1.0 / 60.0);
    EXPECT_EQ(e.routines().Count(), 1u) << "only the bystander's routine is left";
}

// Frame hooks are called only on classes that override them; these check every way an override can
// be declared.
struct HookCounts {
    int fixed = 0;
    int update = 0;
    int late = 0;
};
class Counting : public Component {
public:
    HookCounts* counts = nullptr;
    void FixedUpdate() override { ++counts->fixed; }
    void Update() override { ++counts->update; }
    void LateUpdate() override { ++counts->late; }
};
// Declares no hook itself; its overrides come from the base class and must still be found.
class InheritsCounting : public Counting {};
// The override is private, so it can be reached only by a virtual call through Component.
class PrivateUpdate : public Component {
public:
    HookCounts* counts = nullptr;

private:
    void Update() override { ++counts->update; }
};
// Here the overrides sit behind the cloning layer between this class and Counting.
class CopyableCounting : public Cloneable<CopyableCounting, Counting> {};

TEST(FrameHooks, ReachEveryOverrideWhereverItIsDeclared)
{
    Engine e;
    HookCounts direct, inherited, hidden, copied;
    e.CreateObject("Direct")->AddComponent<Counting>()->counts = &direct;
    e.CreateObject("Inherited")->AddComponent<InheritsCounting>()->counts = &inherited;
    e.CreateObject("Hidden")->AddComponent<PrivateUpdate>()->counts = &hidden;
    GameObject* original = e.CreateObject("Original");
    original->AddComponent<CopyableCounting>()->counts = &copied;
    e.Instantiate(*original);
    // The copy shares the original's counts pointer. With the original switched off, two frames
    // give 2; if both ran, it would be 4.
    original->SetActive(false);
    e.Frame(1.0 / 60.0);
    e.Frame(1.0 / 60.0);
    for (const HookCounts* c : {&direct, &inherited, &copied}) {
        EXPECT_EQ(c->update, 2);
        EXPECT_EQ(c->late, 2);
        EXPECT_EQ(c->fixed, 2);
    }
    EXPECT_EQ(hidden.update, 2);
    EXPECT_EQ(Component().FrameHooks(),
              Component::FixedUpdateHook | Component::UpdateHook | Component::LateUpdateHook)
        << "a component made any other way gets every hook";
}

TEST(RoutineLookup, RoutinesRunInStartOrderWhileOthersEndAroundThem)
{
    Engine e;
    std::vector<Marker*> owners;
    std::vector<int> ids;
    std::vector<int> log;
    for (int i = 0; i < 120; ++i) {
        owners.push_back(e.CreateObject("Owner")->AddComponent<Marker>());
        // Every fourth ends by itself after two frames; the rest run for long.
        ids.push_back(owners.back()->StartRoutine(Counts(&log, i, i % 4 == 0 ? 2 : 1000)));
    }
    // Mirrors which routines have not been stopped from outside. Those that end by themselves are
    // left to the i % 4 test.
    std::vector<bool> alive(120, true);
    for (int frame = 0; frame < 8; ++frame) {
        // Stop some by id, destroy the owners of others: ends arrive in every way.
        // A stop takes effect at once, a destroy at the end of the frame.
        std::vector<size_t> dying;
        // Frame 1 takes 1, 10, 19 and so on. The eight frames use different remainders of 9, so no
        // index is picked twice, and those with remainder 8 are never picked.
        for (int i = frame; i < 120; i += 9) {
            if (i % 2 == 0) {
                // This also meets routines that have already ended: number 4 is stopped in frame
                // 4, though it finished in frame 1.
                e.routines().Stop(ids[static_cast<size_t>(i)]);
                alive[static_cast<size_t>(i)] = false;
            } else {
                e.Destroy(owners[static_cast<size_t>(i)]->gameObject());
                dying.push_back(static_cast<size_t>(i));
            }
        }
        // Also removes the numbers written when the routines were started, before the first frame.
        log.clear();
        e.Frame(1.0 / 60.0);
        std::vector<int> expected;
        for (int i = 0; i < 120; ++i) {
            // Every fourth routine writes only in frame 0. Those whose owner is destroyed in this
            // frame still count as alive, because the destroy takes effect after they have run.
            if (alive[static_cast<size_t>(i)] && (i % 4 != 0 || frame == 0)) {
                expected.push_back(i);
            }
        }
        ASSERT_EQ(log, expected) << "frame " << frame;
        for (size_t i : dying) {
            alive[i] = false;
        }
    }
    size_t running = 0;
    for (int i = 0; i < 120; ++i) {
        // Of the 13 indices with remainder 8, the four multiples of 4 (8, 44, 80 and 116) ended by
        // themselves, which leaves 9 running.
        running += alive[static_cast<size_t>(i)] && i % 4 != 0 ? 1 : 0;
        EXPECT_EQ(e.routines().IsRunning(ids[static_cast<size_t>(i)]),
                  alive[static_cast<size_t>(i)] && i % 4 != 0);
    }
    EXPECT_EQ(e.routines().Count(), running);
}

} // namespace

namespace {

// Not a component at all. It lets the cast be tried towards an unrelated second base.
class Tagged {
public:
    virtual ~Tagged() = default;
};
class TaggedMarker : public Marker, public Tagged {};

} // namespace

TEST(TypedLookup, CachedCastsAnswerAsTheLanguageCastForEveryPair)
{
    // Each pair is asked twice (the second answer comes from the cache) and in an order where a
    // class's first lookup is a miss, so a verdict cached for one class never leaks to another.
    Engine e;
    GameObject* o = e.CreateObject("Holder");
    // A braced list is evaluated from left to right, so the components are added in this order and
    // parts[3] is the TaggedMarker.
    std::vector<Component*> parts = {o->AddComponent<Other>(), o->AddComponent<Special>(),
                                     o->AddComponent<Marker>(), o->AddComponent<TaggedMarker>(),
                                     o->transform()};
    for (int round = 0; round < 2; ++round) {
        for (Component* c : parts) {
            SCOPED_TRACE(c->ClassName() + " round " + std::to_string(round));
            EXPECT_EQ(ComponentCast<Marker>(c), dynamic_cast<Marker*>(c));
            EXPECT_EQ(ComponentCast<Special>(c), dynamic_cast<Special*>(c));
            EXPECT_EQ(ComponentCast<Other>(c), dynamic_cast<Other*>(c));
            // A cast across to the second base, where the result may have another address than c.
            // A cached answer must include that shift.
            EXPECT_EQ(ComponentCast<Tagged>(c), dynamic_cast<Tagged*>(c));
            EXPECT_EQ(ComponentCast<TaggedMarker>(c), dynamic_cast<TaggedMarker*>(c));
            EXPECT_EQ(ComponentCast<Transform>(c), dynamic_cast<Transform*>(c));
            EXPECT_EQ(ComponentCast<const Marker>(static_cast<const Component*>(c)),
                      dynamic_cast<const Marker*>(c));
        }
    }
    // A null component has no class to look up, so the cast has to answer null by itself.
    EXPECT_EQ(ComponentCast<Marker>(static_cast<Component*>(nullptr)), nullptr);

    // A second object of a class reuses its class's answers; the lookups through the object agree.
    GameObject* p = e.CreateObject("Second");
    Special* second = p->AddComponent<Special>();
    EXPECT_EQ(p->GetComponent<Marker>(), second);
    EXPECT_EQ(p->GetComponent<Other>(), nullptr);
    // Special, Marker and TaggedMarker count as Marker; Other and the transform do not.
    EXPECT_EQ(o->GetComponents<Marker>().size(), 3u);
    // Going down to TaggedMarker first lets the compiler work out the address of its Tagged part
    // for the comparison.
    EXPECT_EQ(o->GetComponent<Tagged>(), static_cast<Tagged*>(static_cast<TaggedMarker*>(parts[3])));
}

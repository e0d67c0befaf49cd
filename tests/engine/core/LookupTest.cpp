#include <gtest/gtest.h>

#include "engine/scene/Engine.h"

using namespace engine;

namespace {

class Marker : public Component {};
class Special : public Marker {};
class Other : public Component {};

Routine Waits(int* ended)
{
    co_await WaitGame{0.05};
    ++*ended;
}

TEST(NameLookup, RenamedObjectIsFoundByItsNewNameOnly)
{
    Engine e;
    GameObject* root = e.CreateObject("Crate");
    e.CreateObject("Lid", root);
    root->SetName("Box");
    EXPECT_EQ(e.FindObject("Box"), root);
    EXPECT_EQ(e.FindObject("Crate"), nullptr);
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
    b->SetActive(false);
    EXPECT_EQ(e.FindObject("Twin"), a) << "inactive objects are not found by name";
    a->transform()->SetParent(nullptr);
    GameObject* c = e.CreateObject("Twin", nullptr);
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(e.FindObject("Twin"), c);

    // Paths start at the first root of that name that has the rest of the path.
    GameObject* second = e.CreateObject("Holder");
    GameObject* deep = e.CreateObject("Deep", second);
    EXPECT_EQ(e.FindByPath("Holder/Deep"), deep);
    EXPECT_EQ(e.FindByPath("Holder"), first);
}

TEST(TypeLookup, FollowsComponentsAddedAndDestroyedAfterTheFirstLookup)
{
    Engine e;
    auto* early = e.CreateObject("Early")->AddComponent<Marker>();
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
    early->SetEnabled(false);
    EXPECT_TRUE(e.FindObjectsOfType<Marker>().empty());
    EXPECT_EQ(e.FindObjectsOfType<Marker>(true).size(), 2u);
    late->SetActive(true);
    early->SetEnabled(true);

    e.Destroy(early);
    e.Destroy(late);
    EXPECT_EQ(e.FindObjectsOfType<Marker>().size(), 2u) << "they count until the flush";
    e.Frame(1.0 / 60.0);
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
    EXPECT_EQ(e.routines().Count(), 501u);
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
    e.Frame(1.0 / 60.0);
    EXPECT_EQ(e.routines().Count(), 1u) << "only the bystander's routine is left";
}

} // namespace

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "support/TestDriver.h"

using namespace engine;

namespace {

std::vector<std::string>* woken = nullptr;

// Stand-ins for the component families a copy may be stripped of (colliders, renderers).
class Visual : public Cloneable<Visual> {
public:
    void Awake() override { woken->push_back("Visual"); }
};
class FancyVisual : public Cloneable<FancyVisual, Visual> {};
class Logic : public Cloneable<Logic> {
public:
    Handle<Visual> look;
    void Awake() override { woken->push_back("Logic"); }
    void RemapReferences(const ObjectRemap& remap) override
    {
        if (Visual* v = look.Get()) {
            look = remap.MapAs(v);
        }
    }
};

class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        woken = &log;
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
        parent->transform()->SetEulerAngles({0, 0, 90});
        parent->transform()->SetLocalScale({2, 2, 1});
    }
    void TearDown() override { woken = nullptr; }

    std::vector<std::string> log;
    tz::TestDriver driver;
    Engine& engine = driver.engine();
    GameObject* parent = nullptr;
};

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
    ExpectNear(inside->transform()->position(), {10 - 2, 6, 0});

    InstantiateOptions world = local;
    world.keepWorldPose = true;
    GameObject* kept = engine.Instantiate("Crate", world);
    EXPECT_EQ(kept->parent(), parent);
    EXPECT_EQ(kept->name(), "Crate");
    ExpectNear(kept->transform()->position(), {3, 1, 0});
    EXPECT_NEAR(kept->transform()->eulerAngles().z, 0.0f, 1e-3f);
    ExpectNear(kept->transform()->lossyScale(), {1, 1, 1});

    InstantiateOptions placed = local;
    placed.position = Vec3(-4, 2, 0);
    ExpectNear(engine.Instantiate("Crate", placed)->transform()->position(), {-4, 2, 0});
}

TEST_F(InstantiateTest, LiveCopyUnderAParentKeepsTheOriginalsWorldPose)
{
    GameObject* original = engine.Instantiate("Crate");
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
        EXPECT_EQ(log, (std::vector<std::string>{"Logic", "Logic"})) << "stripped components never woke";
    }
    driver.Step(1);
    EXPECT_EQ(engine.FindObjectsOfType<Visual>().size(), 2u) << "only the live original keeps its visuals";
}

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StartupFixture.h"
#include "engine/base/Handle.h"

namespace tz {
namespace {

class TemplateCopyTest : public StartupFixture {};

// The liveness tokens of an object tree: its objects and their components.
void CollectLives(const engine::GameObject& root, std::set<const engine::LifeToken*>& lives)
{
    lives.insert(root.LifeTokenOf().get());
    root.ForEachComponent([&lives](engine::Component* c) { lives.insert(c->LifeTokenOf().get()); });
    for (const auto& child : root.children()) {
        CollectLives(*child, lives);
    }
}

// Every component of an object tree, depth first.
void CollectComponents(const engine::GameObject& root, std::vector<engine::Component*>& out)
{
    root.ForEachComponent([&out](engine::Component* c) { out.push_back(c); });
    for (const auto& child : root.children()) {
        CollectComponents(*child, out);
    }
}

// Each registered template is built out of play and copied as a live object, as the game copies its
// props. The copy must not hold a handle into the original (it would drive the original's bodies,
// sprites and joints), and its components log under their own class names.
TEST_F(TemplateCopyTest, CopiesOfEveryTemplatePointOnlyIntoThemselves)
{
    engine::Engine& eng = driver->engine();
    engine::GameObject* shelf = eng.CreateObject("Shelf");
    shelf->SetActive(false);
    std::set<std::string> done;
    int handlesSeen = 0;
    for (bool more = true; more;) {
        more = false;
        // Building a template may register more of them.
        for (const std::string& name : eng.TemplateNames()) {
            if (!done.insert(name).second) {
                continue;
            }
            more = true;
            SCOPED_TRACE(name);
            engine::GameObject* original = eng.Instantiate(name, shelf);
            ASSERT_NE(original, nullptr);
            engine::GameObject* copy = eng.Instantiate(*original, shelf);
            ASSERT_NE(copy, nullptr);
            std::set<const engine::LifeToken*> originalLives;
            CollectLives(*original, originalLives);
            std::vector<engine::Component*> components;
            CollectComponents(*copy, components);
            for (engine::Component* c : components) {
                EXPECT_EQ(c->ClassName(), c->engine::Component::ClassName())
                    << "on " << c->gameObject()->Path();
                // Copying the copy's component once more shows every handle it holds.
                engine::CloneSession session;
                auto again = session.Collect([c] { return c->CloneComponent(); });
                for (const engine::HandleBase* handle : session.handles()) {
                    ++handlesSeen;
                    EXPECT_EQ(originalLives.count(handle->TargetLife()), 0u)
                        << c->ClassName() << " on " << c->gameObject()->Path()
                        << " holds a handle into the original";
                }
            }
        }
    }
    EXPECT_GT(done.size(), 100u);
    EXPECT_GT(handlesSeen, 100) << "the templates' handles were seen";
    EXPECT_FALSE(log.Contains(" copies as ")) << "every component copies as its own class";
}

} // namespace
} // namespace tz

/*
 * Checks which item a tap clicks when its touch area is a physics collider instead of a toolkit
 * one. Items are built with a click listener that writes their name to a journal; a tap is sent
 * through the dispatcher as a touch down and up at one screen point, and the journal then tells
 * who was clicked. The tests vary the collider's shape and pose, switch colliders and objects off,
 * and stack shapes at different depths.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ToolkitTestScene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/toolkit/TapCollider.h"
#include "engine/toolkit/TapDispatcher.h"
#include "engine/toolkit/TappableItem.h"

using namespace engine;

namespace {

class ColliderTapShapeTest : public testing::Test, public ToolkitTestScene {
protected:
    // An object at (0, 0, z) with a tappable item whose clicks go to the journal.
    GameObject* AddItem(const std::string& name, float z)
    {
        GameObject* object = driver.engine().CreateObject(name);
        object->transform()->SetPosition(Vec3(0, 0, z));
        // The listener outlives this call, so it holds its own copy of the name.
        object->AddComponent<TappableItem>()->clicked.Add(
            [this, name](TappableItem&) { journal.push_back(name); });
        return object;
    }

    // Name of the item a tap at a world point clicks ("" for none).
    std::string Tap(Vec2 world)
    {
        // Clicks of earlier taps must go first, or a tap that hits nothing would return an old
        // name.
        journal.clear();
        TapDispatcher& taps = driver.engine().Service<TapDispatcher>();
        // The world origin lies at pixel (100, 50) with 50 pixels to a unit, so world (0.8, 0) is
        // touched at (140, 50).
        const Vec2 screen(100 + world.x * 50, 50 + world.y * 50);
        taps.TouchDown(0, screen);
        taps.TouchUp(0, screen);
        return journal.empty() ? std::string() : journal.front();
    }

    std::vector<std::string> journal;
};

} // namespace

TEST_F(ColliderTapShapeTest, TapsHitThePhysicsShapesAtTheirCurrentPose)
{
    struct Case {
        const char* what;
        std::function<void(GameObject&)> build;
        std::vector<Vec2> inside;
        std::vector<Vec2> outside;
    };
    const std::vector<Case> cases = {
        {"box turned 45 degrees",
         [](GameObject& o) {
             // Turned, the unit square reaches 0.707 along the axes but only 0.5 along the
             // diagonals. So (0.65, 0) hits, while (0.45, 0.45), 0.636 from the centre, misses
             // although an unturned box would contain it.
             o.AddComponent<BoxCollider2D>()->SetSize(Vec2(1, 1));
             o.transform()->SetEulerAngles(Vec3(0, 0, 45));
         },
         {Vec2(0.65f, 0), Vec2(0, -0.65f)},
         {Vec2(0.45f, 0.45f), Vec2(0.8f, 0)}},
        {"box with offset",
         [](GameObject& o) {
             auto* box = o.AddComponent<BoxCollider2D>();
             // The box spans x 0.75 to 1.25, which leaves the object's own position outside.
             box->SetSize(Vec2(0.5f, 0.5f));
             box->SetOffset(Vec2(1, 0));
         },
         {Vec2(1.2f, 0.2f)},
         {Vec2(0, 0)}},
        {"circle on a stretched object keeps the larger scale",
         [](GameObject& o) {
             // The larger scale 2 makes the radius 1 in both directions: (0, 0.9) hits, where an
             // ellipse would end at 0.5, and (0.8, 0.8) misses at distance 1.13.
             o.AddComponent<CircleCollider2D>()->SetRadius(0.5f);
             o.transform()->SetLocalScale(Vec3(2, 1, 1));
         },
         {Vec2(0.9f, 0), Vec2(0, 0.9f)},
         {Vec2(0.8f, 0.8f)}},
        {"polygon ring has a hole",
         [](GameObject& o) {
             auto* polygon = o.AddComponent<PolygonCollider2D>();
             polygon->SetPathCount(2);
             polygon->SetPath(0,
                              {Vec2(-0.9f, -0.9f), Vec2(0.9f, -0.9f), Vec2(0.9f, 0.9f), Vec2(-0.9f, 0.9f)});
             // The second path lies within the first and cuts it out, so only the band between 0.4
             // and 0.9 from the centre takes taps.
             polygon->SetPath(1,
                              {Vec2(-0.4f, -0.4f), Vec2(0.4f, -0.4f), Vec2(0.4f, 0.4f), Vec2(-0.4f, 0.4f)});
         },
         {Vec2(0.6f, 0), Vec2(-0.7f, 0.7f)},
         {Vec2(0, 0), Vec2(1.2f, 0)}},
        {"edge line has no inside",
         [](GameObject& o) {
             o.AddComponent<EdgeCollider2D>()->SetPoints({Vec2(-1, 0), Vec2(1, 0)});
         },
         {},
         {Vec2(0, 0), Vec2(0.5f, 0)}},
    };
    for (const Case& c : cases) {
        GameObject* object = AddItem("Item", 0);
        c.build(*object);
        for (Vec2 p : c.inside) {
            EXPECT_EQ(Tap(p), "Item") << c.what << " at " << p.x << "," << p.y;
        }
        for (Vec2 p : c.outside) {
            EXPECT_EQ(Tap(p), "") << c.what << " at " << p.x << "," << p.y;
        }
        driver.engine().Destroy(object);
        // The next case puts its item at the same place under the same name, so the old one must
        // be gone before its outside points are tapped.
        driver.Step(1);
    }
    // Moved by code this frame, before any physics step: the tap follows the drawn place.
    GameObject* moved = AddItem("Moved", 0);
    moved->AddComponent<BoxCollider2D>()->SetSize(Vec2(0.5f, 0.5f));
    driver.Step(1);
    // No step follows, so a tap tested against the pose of the last step would still hit at the
    // origin.
    moved->transform()->SetPosition(Vec3(1.5f, 0, 0));
    EXPECT_EQ(Tap(Vec2(0, 0)), "");
    EXPECT_EQ(Tap(Vec2(1.5f, 0)), "Moved");
}

TEST_F(ColliderTapShapeTest, ADisabledColliderOrInactiveObjectSilencesTheItem)
{
    GameObject* button = AddItem("Button", 0);
    auto* box = button->AddComponent<BoxCollider2D>();
    box->SetSize(Vec2(1, 1));
    ASSERT_EQ(Tap(Vec2(0, 0)), "Button");
    struct Case {
        const char* what;
        std::function<void(bool)> set;
    };
    const std::vector<Case> cases = {
        {"collider", [&](bool on) { box->SetEnabled(on); }},
        {"object", [&](bool on) { button->SetActive(on); }},
    };
    for (const Case& c : cases) {
        c.set(false);
        EXPECT_EQ(Tap(Vec2(0, 0)), "") << c.what;
        c.set(true);
        EXPECT_EQ(Tap(Vec2(0, 0)), "Button") << c.what;
    }
    // A second, enabled collider on the same object keeps it tappable.
    button->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    box->SetEnabled(false);
    EXPECT_EQ(Tap(Vec2(0, 0)), "Button");
    // This point is 0.636 from the centre, outside the circle of radius 0.3 but within the
    // disabled box, which must not count.
    EXPECT_EQ(Tap(Vec2(0.45f, 0.45f)), "");
}

TEST_F(ColliderTapShapeTest, PhysicsAndToolkitShapesShareOneDepthOrder)
{
    GameObject* toolkit = AddItem("Toolkit", 0);
    toolkit->AddComponent<TapCollider>()->size = Vec2(2, 2);
    // The smaller z is in front. The physics box reaches 0.5 from the centre and the toolkit one
    // 1, so a tap at 0.8 passes beside the front box.
    GameObject* physics = AddItem("Physics", -1);
    physics->AddComponent<BoxCollider2D>()->SetSize(Vec2(1, 1));
    EXPECT_EQ(Tap(Vec2(0, 0)), "Physics");
    EXPECT_EQ(Tap(Vec2(0.8f, 0)), "Toolkit");
    physics->transform()->SetPosition(Vec3(0, 0, 1));
    EXPECT_EQ(Tap(Vec2(0, 0)), "Toolkit");

    // A bare physics collider in front is a blocker.
    GameObject* blocker = driver.engine().CreateObject("Blocker");
    // It has no item to click, yet being frontmost it takes the tap from both items behind it.
    blocker->transform()->SetPosition(Vec3(0, 0, -50));
    blocker->AddComponent<BoxCollider2D>()->SetSize(Vec2(4, 2));
    EXPECT_EQ(Tap(Vec2(0, 0)), "");
    blocker->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(Tap(Vec2(0, 0)), "Toolkit");
}

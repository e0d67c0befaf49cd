/*
 * Checks that a sprite's world bounds and its drawn quad follow every listed way of moving it,
 * including moves made through its ancestors. The parameterised test builds a three-level
 * hierarchy, reads the bounds once, applies one change and reads them again, each time against
 * bounds worked out afresh from the transform. The order matters: the read before the change gives
 * the renderer something to keep, so a stale value would show in the read after it. The last test
 * does the same with pixels, drawing a frame, moving the parent and drawing again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "../CaseNames.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "support/ScreenPixels.h"
#include "support/TestDriver.h"

using namespace engine;

namespace {

using engine_test::PrintTo;

// The picture is 4 texels wide, so pixelsPerUnit sets the world size as 4 / pixelsPerUnit: 4 gives
// one unit, 8 half a unit and 1 four units. The pivot of (0.5, 0.5) centres the quad on the
// transform.
std::shared_ptr<Sprite> SolidSprite(float pixelsPerUnit)
{
    // Sixteen texels of four bytes at 255 make each texel opaque white, which the draw test reads
    // back as 0xffffffff.
    std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);
    auto texture = Texture::FromPixels("white", 4, 4, pixels);
    texture->smooth = false;
    return Sprite::Create(texture, Rect{0, 0, 4, 4}, {0.5f, 0.5f}, pixelsPerUnit);
}

// The bounds a renderer must report, composed afresh from the transform now: the local rect's
// corners through the map of the transform's origin and unit axes.
Bounds FreshBounds(const Transform& t, Rect local)
{
    // Three mapped points are enough to rebuild the whole map, because it is affine. Subtracting
    // the origin from the mapped unit points leaves the axes with scale and turn but without the
    // position.
    const Vec3 origin = t.TransformPoint({0, 0, 0});
    const Vec3 x = t.TransformPoint({1, 0, 0});
    const Vec3 y = t.TransformPoint({0, 1, 0});
    const Affine2D map{origin.xy(), (x - origin).xy(), (y - origin).xy()};
    const Vec2 corners[4] = {map.Apply({local.xMin(), local.yMin()}), map.Apply({local.xMax(), local.yMin()}),
                             map.Apply({local.xMax(), local.yMax()}), map.Apply({local.xMin(), local.yMax()})};
    // The search starts from a real corner rather than from zero; otherwise a sprite far from the
    // world origin would get bounds stretched to include (0, 0).
    Vec2 lo = corners[0];
    Vec2 hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    // Corners from (1, 2) to (3, 6) give centre (2, 4) and extents (1, 2), since extents are half
    // sizes. Depth comes from the transform alone, and the flat sprite has no thickness.
    return Bounds{Vec3((lo + hi) * 0.5f, t.position().z), Vec3((hi - lo) * 0.5f, 0)};
}

// A sprite two levels down: grandparent > parent > sprite, each with a pose of its own, plus a
// spare parent elsewhere to move the sprite under.
struct PoseFixture {
    // The driver is a member, so its engine exists before the constructor body creates objects in
    // it. The pointers below are plain references into that scene and nothing in the fixture
    // deletes them.
    tz::TestDriver driver;
    GameObject* grandparent = nullptr;
    GameObject* parent = nullptr;
    GameObject* spare = nullptr;
    SpriteRenderer* sprite = nullptr;

    PoseFixture()
    {
        Engine& eng = driver.engine();
        grandparent = eng.CreateObject("Grandparent");
        grandparent->transform()->SetPosition({3, 1, 0});
        grandparent->transform()->SetEulerAngles({0, 0, 30});
        parent = eng.CreateObject("Parent");
        parent->transform()->SetParent(grandparent->transform(), false);
        // The uneven scale under a turned grandparent makes the order of composition matter. The
        // sprite's local (0.5, -1, 0.25) becomes (2, 1, 0.75) in the grandparent's frame, and the
        // 30 degree turn and the offset put it near (4.23, 2.87, 0.75) in the world.
        parent->transform()->SetLocalPosition({1, 2, 0.5f});
        parent->transform()->SetLocalScale({2, 1, 1});
        spare = eng.CreateObject("Spare");
        spare->transform()->SetPosition({-7, 4, 0});
        spare->transform()->SetEulerAngles({0, 0, -45});
        GameObject* object = eng.CreateObject("Sprite");
        object->transform()->SetParent(parent->transform(), false);
        object->transform()->SetLocalPosition({0.5f, -1, 0.25f});
        sprite = object->AddComponent<SpriteRenderer>();
        // One unit square before the parent's scale, so 2 by 1 in the grandparent's frame. Turned
        // by 30 degrees, its world extents come to about (1.12, 0.93).
        sprite->SetSprite(SolidSprite(4));
    }
};

// One way of disturbing the pose. The function gets the built fixture after its bounds have been
// read, so it must not rely on a renderer that has yet to be asked.
struct PoseChangeCase {
    const char* what;
    std::function<void(PoseFixture&)> change;
};

class RendererPoseTest : public testing::TestWithParam<PoseChangeCase> {};

// EXPECT_FLOAT_EQ allows a few units in the last place, because the renderer and FreshBounds may
// round differently on the way to the same value. A failed field does not stop the others from
// being reported.
void ExpectBoundsEqual(const Bounds& actual, const Bounds& expected)
{
    EXPECT_FLOAT_EQ(actual.center.x, expected.center.x);
    EXPECT_FLOAT_EQ(actual.center.y, expected.center.y);
    EXPECT_FLOAT_EQ(actual.center.z, expected.center.z);
    EXPECT_FLOAT_EQ(actual.extents.x, expected.extents.x);
    EXPECT_FLOAT_EQ(actual.extents.y, expected.extents.y);
}

} // namespace

// The bounds are kept between reads; whatever moves the sprite, directly or through an ancestor,
// must show in the next read.
TEST_P(RendererPoseTest, BoundsFollowEveryChangeOfTheWorldPose)
{
    PoseFixture f;
    // A reference, not a copy: after the change it gives the moved pose, so FreshBounds can be
    // called again with the same variable.
    const Transform& t = *f.sprite->transform();
    const Bounds before = f.sprite->WorldBounds();
    ExpectBoundsEqual(before, FreshBounds(t, f.sprite->sprite()->LocalRect()));
    // A second read with nothing changed answers the same.
    ExpectBoundsEqual(f.sprite->WorldBounds(), before);

    // The change falls between two reads on purpose. Without the earlier reads the renderer could
    // work out its bounds for the first time here, and a kept value that was not renewed would go
    // unnoticed.
    GetParam().change(f);
    const Bounds after = f.sprite->WorldBounds();
    ExpectBoundsEqual(after, FreshBounds(t, f.sprite->sprite()->LocalRect()));
    // Guards the test itself: a change that left the bounds where they were would let a stale
    // value pass the comparison above. A difference in one field is enough, as in the depth case,
    // where just the centre's z moves, from 0.75 to 4.5.
    EXPECT_FALSE(after.center.x == before.center.x && after.center.y == before.center.y &&
                 after.extents.x == before.extents.x && after.extents.y == before.extents.y &&
                 after.center.z == before.center.z)
        << "the change should have moved the bounds";
}

// The cases touch the sprite itself, its parent, its grandparent, the links between them, the
// physics and origin-shift entry points, and the picture. The last one keeps the pose and swaps a
// one-unit sprite for a four-unit one, so the local rect changes instead.
INSTANTIATE_TEST_SUITE_P(
    Changes, RendererPoseTest,
    testing::Values(
        PoseChangeCase{"own position", [](PoseFixture& f) { f.sprite->transform()->SetLocalPosition({2, 2, 0}); }},
        PoseChangeCase{"own rotation",
                       [](PoseFixture& f) { f.sprite->transform()->SetLocalEulerAngles({0, 0, 60}); }},
        PoseChangeCase{"own scale", [](PoseFixture& f) { f.sprite->transform()->SetLocalScale({3, 3, 1}); }},
        PoseChangeCase{"own depth",
                       [](PoseFixture& f) { f.sprite->transform()->SetLocalPosition({0.5f, -1, 4}); }},
        PoseChangeCase{"parent scale", [](PoseFixture& f) { f.parent->transform()->SetLocalScale({1, 3, 1}); }},
        PoseChangeCase{"grandparent turn",
                       [](PoseFixture& f) { f.grandparent->transform()->SetEulerAngles({0, 0, 75}); }},
        PoseChangeCase{"moved under another parent, keeping its local pose",
                       [](PoseFixture& f) { f.sprite->transform()->SetParent(f.spare->transform(), false); }},
        PoseChangeCase{"parent moved under another parent",
                       [](PoseFixture& f) { f.parent->transform()->SetParent(f.spare->transform(), false); }},
        PoseChangeCase{"physics write-back of the grandparent",
                       [](PoseFixture& f) { f.grandparent->transform()->SetWorldPoseFromPhysics({10, -3}, 5); }},
        PoseChangeCase{"the whole world shifted",
                       [](PoseFixture& f) { f.driver.engine().ShiftOrigin({-100, 20}); }},
        PoseChangeCase{"a larger picture", [](PoseFixture& f) { f.sprite->SetSprite(SolidSprite(1)); }}),
    engine_test::CaseNamed{});

// The picture is drawn where the sprite is now: a parent's move between two frames moves the drawn
// quad as well as the culling bounds.
TEST(RendererPoseDrawTest, MovedSpriteDrawsAtItsNewPlace)
{
    tz::TestDriver driver;
    RenderService& render = driver.engine().Service<RenderService>();
    render.AttachWindow(Window::OpenHeadless(200, 100));
    auto* camera = driver.engine().CreateObject("Camera")->AddComponent<Camera>();
    // A half height of 1 puts two world units on 100 pixel rows, which gives 50 pixels per unit
    // and a view 4 units wide.
    camera->SetOrthographicSize(1.0f);
    camera->SetBackgroundColor(Color::FromBytes(0, 0, 0));
    GameObject* holder = driver.engine().CreateObject("Holder");
    GameObject* object = driver.engine().CreateObject("Sprite");
    // The sprite hangs under a holder so that the move below changes an ancestor and leaves the
    // sprite's own local pose alone.
    object->transform()->SetParent(holder->transform(), false);
    object->AddComponent<SpriteRenderer>()->SetSprite(SolidSprite(8)); // half a unit wide
    const auto lit = [&render](int x) { return tz::ScreenPixels::FromBottomLeft(render, x, 50) == 0xffffffffu; };
    // The sprite is 25 pixels wide here and spans about 87.5 to 112.5, so 100 is lit and 160 dark.
    // Reading before the move also makes the renderer draw once with the old pose.
    EXPECT_TRUE(lit(100));
    EXPECT_FALSE(lit(160));
    holder->transform()->SetPosition({1.2f, 0, 0}); // 50 pixels per unit: centre at x = 160
    EXPECT_FALSE(lit(100));
    EXPECT_TRUE(lit(160));
}

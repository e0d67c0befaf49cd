/*
 * Checks how a sprite's depth scale and its ordinary scale combine, reading the result from the
 * bounds instead of from drawn pixels. A hand-built quad gives the sprite a depth of exactly 1, so
 * the z size of the bounds shows the product of the two factors directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ToolkitTestScene.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/toolkit/ToolkitSprite.h"

using namespace engine;

namespace {

// A 1x1 quad whose corners sit at depths -0.5 and +0.5.
std::shared_ptr<SpriteCollection> DeepQuad()
{
    SpriteDefinition quad;
    quad.name = "deep";
    quad.positions = {Vec3(-0.5f, -0.5f, -0.5f), Vec3(0.5f, -0.5f, -0.5f), Vec3(0.5f, 0.5f, 0.5f),
                      Vec3(-0.5f, 0.5f, 0.5f)};
    quad.uvs = {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};
    quad.indices = {0, 1, 2, 0, 2, 3};
    // The collection's last sprite is its placeholder.
    return std::make_shared<SpriteCollection>("Deep", std::vector<SpriteDefinition>{quad, SpriteDefinition{}},
                                              0, [](int) { return nullptr; });
}

class SpriteDepthScaleTest : public testing::Test, public ToolkitTestScene {};

} // namespace

TEST_F(SpriteDepthScaleTest, DepthScaleMultipliesVertexDepthOnTopOfTheScale)
{
    GameObject* object = driver.engine().CreateObject("Sprite");
    auto* sprite = object->AddComponent<ToolkitSprite>();
    sprite->SetSprite(DeepQuad(), "deep");
    int changes = 0;
    sprite->spriteChanged.Add([&](ToolkitSprite&) { ++changes; });
    EXPECT_FLOAT_EQ(sprite->depthScale(), 1);
    EXPECT_FLOAT_EQ(sprite->GetBounds().size().z, 1);

    struct Case {
        Vec3 scale;
        float depth;
        float expectedDepth;
    };
    // The expected depth is the magnitude of scale.z times depth: 2 * 3 = 6 in the second case,
    // and -2 gives 2 because the mirrored quad is just as deep.
    const std::vector<Case> cases = {
        {Vec3(1, 1, 1), 3, 3}, {Vec3(1, 1, 2), 3, 6}, {Vec3(2, 2, 1), 0, 0}, {Vec3(1, 1, 1), -2, 2}};
    for (const Case& c : cases) {
        changes = 0;
        sprite->SetScale(c.scale);
        sprite->SetDepthScale(c.depth);
        // One change comes from each setter. The second case sets depth 3 over the same 3, so an
        // unchanged value raises the event too.
        EXPECT_EQ(changes, 2);
        EXPECT_FLOAT_EQ(sprite->depthScale(), c.depth);
        const Vec3 size = sprite->GetBounds().size();
        EXPECT_FLOAT_EQ(size.z, c.expectedDepth) << c.depth;
        // x and y follow the scale only.
        EXPECT_FLOAT_EQ(size.x, c.scale.x);
        EXPECT_FLOAT_EQ(size.y, c.scale.y);
    }
}

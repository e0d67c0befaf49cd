/*
 * Exercises the layer table on its own, with no scene or physics step. One test turns names into
 * indices and bit masks, the other edits the pairwise collision matrix and reads it back in both
 * orders. Each test builds its own table, so edits don't carry over, and a log capture confirms
 * that bad input is reported as well as tolerated.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsLayers.h"

using engine::PhysicsLayers;

namespace {

TEST(PhysicsLayers, NamesLookUpExactlyAndBuildMasks)
{
    PhysicsLayers layers;
    EXPECT_EQ(layers.NameToLayer("Default"), 0);
    layers.SetLayerName(9, "PowerLine");
    layers.SetLayerName(12, "Slug");
    EXPECT_EQ(layers.NameToLayer("PowerLine"), 9);
    EXPECT_EQ(layers.NameToLayer("powerline"), -1);
    EXPECT_EQ(layers.NameToLayer(""), -1);
    EXPECT_EQ(layers.LayerToName(12), "Slug");
    EXPECT_EQ(layers.LayerToName(40), "");
    engine::LogCapture capture(engine::LogLevel::Warning);
    // An unknown name adds no bit and doesn't spoil the rest: the mask is 512 + 4096 = 4608.
    EXPECT_EQ(layers.GetMask({"PowerLine", "Slug", "Missing"}), (1u << 9) | (1u << 12));
    EXPECT_TRUE(capture.Contains("Missing"));
}

TEST(PhysicsLayers, MatrixIsSymmetricAndRangeChecked)
{
    PhysicsLayers layers;
    for (int a = 0; a < PhysicsLayers::Count; ++a) {
        EXPECT_TRUE(layers.ShouldCollide(a, 31 - a));
    }
    const uint64_t revision = layers.revision();
    layers.IgnoreLayerCollision(3, 17);
    EXPECT_GT(layers.revision(), revision);
    EXPECT_FALSE(layers.ShouldCollide(3, 17));
    EXPECT_FALSE(layers.ShouldCollide(17, 3));
    EXPECT_TRUE(layers.ShouldCollide(3, 3));
    EXPECT_EQ(layers.CollisionMask(3) & (1u << 17), 0u);
    layers.IgnoreLayerCollision(17, 3, false);
    EXPECT_TRUE(layers.ShouldCollide(3, 17));

    engine::LogCapture capture(engine::LogLevel::Warning);
    // Both indices are out of range, yet the call must warn once, not once per index.
    layers.IgnoreLayerCollision(-1, 32);
    EXPECT_EQ(capture.CountLevel(engine::LogLevel::Warning), 1);
    EXPECT_FALSE(layers.ShouldCollide(0, 32));
}

} // namespace

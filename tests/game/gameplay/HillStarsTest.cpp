/*
 * Calls the hill's star and decoration placement directly on a loaded run scene and checks where
 * the results end up. The star layout tests note the size of ObjectList, place a shape, and read
 * the objects added after that index as offsets from the shape's centre. Tests of bad or missing
 * input count log lines instead. StarFormShapes and the EconomyLoader lists are static, so a test
 * writes them before the call that reads them, and the fixture empties the shape table on both
 * sides of a test. The decoration tests work on the object CreateDecoration returns, where null
 * means the spot was refused.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/DecorationStats.h"

namespace tz {
namespace {

// The run scene's hill, with the star shapes of each test and nothing else placed by hand.
class HillStarsTest : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        // LoadStarShapes does nothing once the table has entries, so shapes left behind by another
        // test would keep the app's own from loading. The clear therefore has to come before
        // LoadRun.
        ProceduralTerrain::StarFormShapes.clear();
        LoadRun();
        hill = ProceduralTerrain::instance.Get();
        // Dropped last, so that the exact counts in the tests cover what a test triggers itself
        // and not lines logged during the load.
        log.clear();
    }

    void TearDown() override
    {
        ProceduralTerrain::StarFormShapes.clear();
        RunFixture::TearDown();
    }

    // The offsets from `center` (the star offset taken off) of the stars made since `from` objects.
    std::vector<engine::Vec2> StarsFrom(size_t from, engine::Vec3 center) const
    {
        std::vector<engine::Vec2> offsets;
        // New objects are appended, so the indexes from `from` upward are the ones made since the
        // caller took the size. A handle whose object has been destroyed reads null and is
        // skipped, as are objects that are not stars.
        for (size_t i = from; i < hill->ObjectList.size(); ++i) {
            const engine::GameObject* star = hill->ObjectList[i].Get();
            if (star != nullptr && star->name() == "Star") {
                const engine::Vec3 at =
                    star->transform()->localPosition() - ProceduralTerrain::starEffectOffset;
                offsets.push_back({at.x - center.x, at.y - center.y});
            }
        }
        return offsets;
    }

    ProceduralTerrain* hill = nullptr;
};

TEST_F(HillStarsTest, TheAppsStarShapesLoad)
{
    // The scene load may already have filled the table, and a filled table would make the call
    // below return without logging.
    ProceduralTerrain::StarFormShapes.clear();
    hill->LoadStarShapes();
    EXPECT_EQ(LogCount("Loaded 3 star shapes"), 1);
    for (const char* shape : {"bike", "dollar", "star"}) {
        ASSERT_EQ(ProceduralTerrain::StarFormShapes.count(shape), 1u) << shape;
        EXPECT_FALSE(ProceduralTerrain::StarFormShapes[shape].empty());
    }
    // The table is full now, so this second call must leave the count of "Loaded" lines at 1.
    hill->LoadStarShapes();
    EXPECT_EQ(LogCount("Loaded"), 1) << "loaded once";
}

TEST_F(HillStarsTest, BadStarFormsWarnAndLeaveTheTableEmpty)
{
    struct Bad {
        const char* text;
        const char* warning;
    };
    // The three inputs fail at different points: an object that lacks the "availableforms" list,
    // text that does not parse, and valid JSON whose top level is an array. The first and the last
    // end in the same warning.
    for (Bad bad :
         {Bad{R"({"bike": ["11"]})", "No available forms listed in star shapes"},
          Bad{"not json", "not valid JSON"}, Bad{"[1, 2]", "No available forms listed in star shapes"}}) {
        ProceduralTerrain::StarFormShapes.clear();
        log.clear();
        ProceduralTerrain::ReadStarShapes(bad.text);
        EXPECT_TRUE(ProceduralTerrain::StarFormShapes.empty()) << bad.text;
        EXPECT_EQ(LogCount(bad.warning), 1) << bad.text;
    }
    // Listed names without rows are left out.
    ProceduralTerrain::StarFormShapes.clear();
    // "a" has one row and is kept; "b" is an empty list and "c" is a number, so neither counts and
    // the log says 1.
    ProceduralTerrain::ReadStarShapes(R"({"availableforms": ["a", "b", "c"], "a": ["1"], "b": [], "c": 5})");
    EXPECT_EQ(ProceduralTerrain::StarFormShapes.size(), 1u);
    EXPECT_EQ(LogCount("Loaded 1 star shapes"), 1);
}

TEST_F(HillStarsTest, BlocksAreCentredAndShapesHangRightOfAndBelowTheirSpot)
{
    const engine::Vec3 center{50.0f, 10.0f, 0.0f};
    ProceduralTerrain::StarFormShapes["gap"] = {"101"};
    ProceduralTerrain::StarFormShapes["column"] = {"1", "1"};
    struct Case {
        const char* shape;
        std::vector<engine::Vec2> stars;
    };
    // The expected x values fit half the row's width plus one spacing per column: "101" at 1.5
    // starts at 3 * 1.5 / 2 = 2.25, and its third column is at 2.25 + 2 * 1.5 = 5.25. The y values
    // fit half the span between the outer rows, then one spacing per row: two rows give -0.75 and
    // -2.25. Stars are compared by index, so the order of creation, left to right and top to
    // bottom, matters too.
    for (const Case& c :
         {Case{"gap", {{2.25f, 0.0f}, {5.25f, 0.0f}}}, Case{"column", {{0.75f, -0.75f}, {0.75f, -2.25f}}}}) {
        const size_t from = hill->ObjectList.size();
        hill->CreateStarShape(center, {}, 0.0f, c.shape, 1.5f);
        const std::vector<engine::Vec2> made = StarsFrom(from, center);
        ASSERT_EQ(made.size(), c.stars.size()) << c.shape;
        for (size_t i = 0; i < made.size(); ++i) {
            EXPECT_NEAR(made[i].x, c.stars[i].x, 1e-4f) << c.shape;
            EXPECT_NEAR(made[i].y, c.stars[i].y, 1e-4f) << c.shape;
        }
    }

    const size_t from = hill->ObjectList.size();
    // 4 columns by 5 rows. The outer columns are 3 * 1.5 = 4.5 apart, so x runs from -2.25 to
    // 2.25; the outer rows are 4 * 1.5 = 6 apart, so y runs from -3 to 3.
    hill->CreateStarBlock(center, {}, 0.0f, 4, 5, 1.5f);
    const std::vector<engine::Vec2> block = StarsFrom(from, center);
    ASSERT_EQ(block.size(), 20u) << "forced: the live-body limit and spacing do not thin a block";
    auto [minX, maxX] = std::minmax_element(block.begin(), block.end(),
                                            [](engine::Vec2 a, engine::Vec2 b) { return a.x < b.x; });
    auto [minY, maxY] = std::minmax_element(block.begin(), block.end(),
                                            [](engine::Vec2 a, engine::Vec2 b) { return a.y < b.y; });
    EXPECT_NEAR(minX->x, -2.25f, 1e-4f);
    EXPECT_NEAR(maxX->x, 2.25f, 1e-4f);
    EXPECT_NEAR(minY->y, -3.0f, 1e-4f);
    EXPECT_NEAR(maxY->y, 3.0f, 1e-4f);

    // "block" is built in; a height offset lifts every star straight up.
    EconomyLoader::HillStarblockXCount = 2;
    // "block" takes its columns and rows from these two values and needs no entry in
    // StarFormShapes. Two columns at 1.5 lie at -0.75 and 0.75, and the left one is made first.
    EconomyLoader::HillStarblockYCount = 1;
    const size_t lifted = hill->ObjectList.size();
    hill->CreateStarShape(center, {1.0f, 0.0f, 0.0f}, 80.0f, "block", 1.5f);
    const std::vector<engine::Vec2> high = StarsFrom(lifted, center);
    ASSERT_EQ(high.size(), 2u);
    EXPECT_NEAR(high[0].x, -0.75f, 1e-4f);
    EXPECT_NEAR(high[0].y, 80.0f, 1e-4f);
}

TEST_F(HillStarsTest, UnknownAndEmptyShapesWarnAndPlaceNoStars)
{
    // An entry without rows is a different case from a name that is not in the table, and the two
    // have separate warnings.
    ProceduralTerrain::StarFormShapes["hollow"] = {};
    const size_t before = hill->ObjectList.size();
    hill->CreateStarShape({}, {}, 0.0f, "moon", 1.5f);
    hill->CreateStarShape({}, {}, 0.0f, "hollow", 1.5f);
    EXPECT_EQ(hill->ObjectList.size(), before);
    EXPECT_EQ(LogCount("No star shape found for shape \"moon\""), 1);
    EXPECT_EQ(LogCount("Undefined star shape for shape \"hollow\""), 1);
}

TEST_F(HillStarsTest, EmptyStarGroupListsFallBackToTheBuiltInOnesWithOneWarning)
{
    ProceduralTerrain::StarFormShapes["dot"] = {"1"};
    EconomyLoader::HillStarshapeHeight.clear();
    EconomyLoader::HillStarshapeHeightChance.clear();
    EconomyLoader::HillStarshapeGroup = {"dot"};
    EconomyLoader::HillStarshapeGroupChance = {1.0f};
    EconomyLoader::HillStarshapeDistance = {400};
    // Three groups are placed but a replaced list is reported once, so the warnings must not
    // repeat per group. The next group falls due at least 400 and less than 600 past the distance
    // passed in.
    for (int i = 0; i < 3; ++i) {
        hill->PlaceStarGroup({60.0f, 0.0f, 0.0f}, {}, 1000);
        EXPECT_GE(hill->nextStarGroupSpawn, 1400);
        EXPECT_LT(hill->nextStarGroupSpawn, 1600);
    }
    EXPECT_EQ(LogCount("star group dot spawned at 1000 with height "), 3);
    // The space at the end of the text matters: without it this would also match the
    // HillStarshapeHeightChance line.
    EXPECT_EQ(LogCount("HillStarshapeHeight "), 1);
    EXPECT_EQ(LogCount("HillStarshapeHeightChance "), 1);
    EXPECT_EQ(LogCount("HillStarshapeDistance "), 1);
    EXPECT_EQ(LogCount("Mismatch"), 0);

    // Lists of unequal lengths are the economy's to mend: the group is skipped with its warning.
    EconomyLoader::HillStarshapeGroupChance = {0.5f, 0.5f};
    hill->PlaceStarGroup({60.0f, 0.0f, 0.0f}, {}, 2000);
    EXPECT_EQ(
        LogCount("Mismatch between height and/or shape values and chance arrays, unable to spawn star group"),
        1);
    EXPECT_GE(hill->nextStarGroupSpawn, 2400) << "the next group is still scheduled";
}

TEST_F(HillStarsTest, StarGroupsTakeTheirShapeAndHeightByTheirChances)
{
    // The picks are random, so the test asks that each shape and height turns up at least once in
    // forty groups, not how often.
    for (int i = 0; i < 40; ++i) {
        hill->PlaceStarGroup({100.0f, 0.0f, 0.0f}, {}, 1000);
    }
    for (const char* shape : {"block", "bike", "dollar", "star"}) {
        EXPECT_GT(LogCount(std::string("star group ") + shape + " spawned at 1000"), 0) << shape;
    }
    for (const char* height : {"with height 80", "with height 150", "with height 220"}) {
        EXPECT_GT(LogCount(height), 0) << height;
    }
}

TEST_F(HillStarsTest, DecorationsComeNearerByHeightAndReuseThePool)
{
    engine::GameObject* layer = hill->fg.Get();
    const engine::Vec3 spot{0.0f, 0.0f, 1.0f};
    for (int i = 0; i < 20; ++i) {
        engine::GameObject* tree =
            hill->CreateDecoration("Tree", "Tree1", layer, spot, -4.0f, -2.0f, 1.0f, 1.0f,
                                   engine::Color::White(), "Trees", true, "", true);
        ASSERT_NE(tree, nullptr);
        const float h = tree->GetComponent<DecorationStats>()->yOffset;
        const float z = tree->transform()->localPosition().z;
        // The depth falls in proportion to the height within its bounds of -4 and -2: h = -4
        // leaves z at 1, h = -3 gives 0.95 and h = -2 gives 0.9.
        EXPECT_NEAR(z, 1.0f - 0.1f * (h + 4.0f) / 2.0f, 1e-5f) << "h = maxY is 0.1 nearer than h = minY";
        EXPECT_GE(z, 0.9f - 1e-5f);
    }
    engine::GameObject* flat =
        hill->CreateDecoration("Skull", "Skull", hill->objectContainer.Get(), spot, -2.0f, -2.0f, 1.0f, 1.0f,
                               engine::Color::White(), "Skull", true, "", true);
    ASSERT_NE(flat, nullptr);
    EXPECT_FLOAT_EQ(flat->transform()->localPosition().z, 1.0f) << "equal bounds: no depth change, no NaN";
    EXPECT_FLOAT_EQ(flat->transform()->localPosition().y, -2.0f);

    // A parked decoration is taken back with its new name, sprite, colour, layer and height.
    flat->SetActive(false);
    // Parked by hand: inactive and in the queue. It was a skull under the object container and
    // comes back as a tree under bgdark, so the pool is not divided by kind or by parent.
    hill->decorationStorageQueue.emplace_back(flat);
    const engine::Color dark{0.3f, 0.3f, 0.3f, 1.0f};
    engine::GameObject* cactus =
        hill->CreateDecoration("Tree", "cactus-3", hill->bgdark.Get(), {5.0f, 1.0f, 0.0f}, -1.0f, -1.0f, 0.5f,
                               0.5f, dark, "BGTrees", false, hill->world2DecorationCollection, false);
    EXPECT_EQ(cactus, flat);
    EXPECT_TRUE(cactus->activeSelf());
    EXPECT_EQ(cactus->name(), "Tree");
    EXPECT_EQ(cactus->transform()->parent(), hill->bgdark->transform());
    EXPECT_EQ(cactus->GetComponent<engine::ToolkitSprite>()->spriteName(), "cactus-3");
    EXPECT_FLOAT_EQ(cactus->GetComponent<engine::ToolkitSprite>()->color().r, 0.3f);
    EXPECT_EQ(cactus->GetComponent<DecorationStats>()->Layer, "BGTrees");
    EXPECT_FLOAT_EQ(cactus->GetComponent<DecorationStats>()->yOffset, -1.0f);
    EXPECT_FLOAT_EQ(cactus->transform()->localScale().x, 0.5f);
    EXPECT_TRUE(hill->decorationStorageQueue.empty());
}

TEST_F(HillStarsTest, TreesKeepApartOnlyFromTheirOwnSpacingLayer)
{
    // Clear the start trees so the spots are free.
    for (engine::GameObject* layer : {hill->fg.Get(), hill->bg.Get(), hill->bgdark.Get()}) {
        for (const auto& child : layer->children()) {
            child->SetActive(false);
        }
    }
    // Equal height bounds leave nothing random in y, so the places differ in parent, spacing layer
    // and x alone.
    auto place = [&](engine::GameObject* layer, const char* spacing, float x) {
        return hill->CreateDecoration("Tree", "Tree3", layer, {x, 0.0f, 0.0f}, -1.0f, -1.0f, 1.0f, 1.0f,
                                      engine::Color::White(), spacing, false, "", false);
    };
    // With 1.5 each side this tree covers -201.5 to -198.5. One at -198 would start at -199.5 and
    // overlap, although its parent is another layer object; one at -196.9 starts at -198.4 and is
    // clear. That last one does overlap the "BGTrees" tree at -198, which must not matter.
    ASSERT_NE(place(hill->fg.Get(), "Trees", -200.0f), nullptr);
    EXPECT_EQ(place(hill->bg.Get(), "Trees", -198.0f), nullptr)
        << "within the first tree's span (1.5 each side)";
    EXPECT_NE(place(hill->bgdark.Get(), "BGTrees", -198.0f), nullptr) << "another spacing layer";
    EXPECT_NE(place(hill->bg.Get(), "Trees", -196.9f), nullptr) << "clear of it";
    EXPECT_NE(place(hill->objectContainer.Get(), "Unruled", -300.0f), nullptr);
    EXPECT_EQ(place(hill->fg.Get(), "Unruled", -300.5f), nullptr)
        << "a layer without a rule tests every span";
}

} // namespace
} // namespace tz

/*
 * Checks how the airstrike clip table is parsed and queried, first on small inline JSON and then
 * on the asset the app loads. FromJson gives no table when the document's shape is wrong, but
 * leaves out single bad entries and keeps the rest. The last test ties the asset to the cost
 * table, the sound files and the English strings, whose ids and names have to agree.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <string>

#include "engine/base/Json.h"
#include "engine/scene/Resources.h"
#include "meta/airstrike/AirstrikeData.h"
#include "support/TestDriver.h"

namespace tz {
namespace {

// The classic id appears twice with different clips, so a lookup that merged the groups or took
// the last one would give second-1 and fail.
constexpr const char* TwoClassics = R"({"Data": [
    {"GroupID": "fartgroup-classic", "Clips": ["first-1", "first-2", "first-3"]},
    {"GroupID": "fartgroup-thunder", "Clips": ["boom"]},
    {"GroupID": "fartgroup-classic", "Clips": ["second-1"]}
]})";

TEST(AirstrikeDataTest, LookupsUseTheFirstGroupWithTheIdAndGiveNoneForUnknownIds)
{
    TestDriver driver;
    std::optional<AirstrikeData> data = AirstrikeData::FromJson(TwoClassics);
    ASSERT_TRUE(data);
    const std::vector<std::string>* clips = data->FindClips("fartgroup-classic");
    ASSERT_NE(clips, nullptr);
    EXPECT_EQ(*clips, (std::vector<std::string>{"first-1", "first-2", "first-3"}));

    // Uniform over the first group's clips, never from the repeated group.
    std::set<std::string> drawn;
    // Missing one of three equally likely clips in 200 draws has odds of about 3 * (2/3)^200, near
    // 10^-35, so the set comparison is steady.
    for (int i = 0; i < 200; ++i) {
        std::optional<std::string> clip = data->GetRandomClip("fartgroup-classic");
        ASSERT_TRUE(clip);
        drawn.insert(*clip);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"first-1", "first-2", "first-3"}));
    EXPECT_EQ(data->GetRandomClip("fartgroup-thunder"), "boom");

    EXPECT_EQ(data->FindClips("fartgroup-missing"), nullptr);
    EXPECT_EQ(data->GetRandomClip("fartgroup-missing"), std::nullopt);
    EXPECT_EQ(data->FindClips("FARTGROUP-CLASSIC"), nullptr) << "ids are exact";
}

TEST(AirstrikeDataTest, MalformedAssetsGiveNoneAndBadEntriesAreLeftOut)
{
    // The whole document fails in three ways: text that does not parse, a root that is not an
    // object, and a Data that is not an array.
    EXPECT_FALSE(AirstrikeData::FromJson("{"));
    EXPECT_FALSE(AirstrikeData::FromJson("[]"));
    EXPECT_FALSE(AirstrikeData::FromJson(R"({"Data": {}})"));

    // Of the four entries, the one without a GroupID and the bare 5 are dropped. Group g loses
    // just its number 3, and empty stays although it has no Clips, which leaves two groups.
    std::optional<AirstrikeData> data = AirstrikeData::FromJson(
        R"({"Data": [{"Clips": ["x"]}, 5, {"GroupID": "g", "Clips": ["a", 3, "b"]}, {"GroupID": "empty"}]})");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->Data.size(), 2u);
    EXPECT_EQ(data->Data[0].GroupID, "g");
    EXPECT_EQ(data->Data[0].Clips, (std::vector<std::string>{"a", "b"}));
    TestDriver driver;
    EXPECT_EQ(data->GetRandomClip("empty"), std::nullopt) << "a group without clips gives no clip";
}

TEST(AirstrikeDataTest, TheAppAssetHasEveryCostedGroupWithNamedClipsAndAnEnglishName)
{
    std::optional<AirstrikeData> data = AirstrikeData::Load();
    ASSERT_TRUE(data);
    std::optional<engine::JsonValue> costs = engine::Resources::LoadJson("fartgroups");
    std::optional<engine::JsonValue> english = engine::Resources::LoadJson("Localization Strings/en_strings");
    ASSERT_TRUE(costs && english);

    std::vector<std::string> ids;
    for (const AirstrikeGroup& group : data->Data) {
        ids.push_back(group.GroupID);
    }
    // Comparing whole vectors makes a missing, extra, repeated or reordered group fail.
    EXPECT_EQ(ids, engine::JsonReader(*costs).Keys()) << "one group per costed id, in the cost table's order";

    const std::filesystem::path sounds = std::filesystem::path(TZ_GENERATED_RESOURCE_DIR) / "Sounds" / "SFX";
    for (const AirstrikeGroup& group : data->Data) {
        EXPECT_GE(group.Clips.size(), 2u) << group.GroupID;
        EXPECT_LE(group.Clips.size(), 4u) << group.GroupID;
        for (const std::string& clip : group.Clips) {
            EXPECT_TRUE(std::filesystem::exists(sounds / (clip + ".wav"))) << clip;
        }
        // The group id doubles as the key of its display name.
        EXPECT_TRUE(engine::JsonReader(*english)[group.GroupID].IsString()) << group.GroupID;
    }
}

} // namespace
} // namespace tz

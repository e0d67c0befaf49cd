// Stars on the hill: single stars, blocks and star groups drawn from the named shapes of the app's
// "starform" resource, and the run distances at which the groups come.

#include <nlohmann/json.hpp>

#include "core/EconomyLoader.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/base/Random.h"
#include "engine/scene/Resources.h"
#include "gameplay/terrain/ProceduralTerrain.h"
#include "gameplay/terrain/WeightedChoice.h"

// Maps a shape name to its rows of text, in which a '1' stands for a star. The table belongs to
// the class, so all terrains share what was loaded once.
std::map<std::string, std::vector<std::string>> ProceduralTerrain::StarFormShapes;

namespace {

using engine::Vec3;

constexpr Vec3 Up{0.0f, 1.0f, 0.0f};
constexpr Vec3 Right{1.0f, 0.0f, 0.0f};
constexpr float StarGroupSpacing = 1.5f;
constexpr const char* StarFormResource = "starform";
constexpr const char* BlockShape = "block";

// Bits of ProceduralTerrain::starListFallbacks, one per star-group list.
enum StarList : unsigned {
    // Each list needs a bit of its own, because the bits are joined in one field that remembers
    // which lists have already been warned about.
    DistanceList = 1u << 0,
    HeightList = 1u << 1,
    HeightChanceList = 1u << 2,
    GroupList = 1u << 3,
    GroupChanceList = 1u << 4,
};

// Looks up the default of an economy key. An unknown key, or a default of another element type,
// gives an empty list, so callers still have to check the result.
template <class T> std::vector<T> BuiltInList(std::string_view key)
{
    const EconomyLoader::KeyDescriptor* descriptor = EconomyLoader::FindKey(key);
    if (descriptor == nullptr) {
        return {};
    }
    const auto* list = std::get_if<std::vector<T>>(&descriptor->defaultValue);
    return list != nullptr ? *list : std::vector<T>{};
}

} // namespace

void ProceduralTerrain::LoadStarShapes()
{
    // A filled table counts as loaded. After a failed load it stays empty, and the next call tries
    // again.
    if (!StarFormShapes.empty()) {
        return;
    }
    const std::optional<std::string> text = engine::Resources::LoadText(StarFormResource);
    if (!text) {
        engine::Log::Warning("The star shapes resource \"starform\" is missing");
    }
    // A missing resource is read as empty text, which leads to the warning about missing forms but
    // not to the one about invalid JSON.
    ReadStarShapes(text.value_or(""));
}

void ProceduralTerrain::ReadStarShapes(const std::string& text)
{
    const std::optional<engine::JsonValue> document = engine::ParseJson(text);
    if (!document && !text.empty()) {
        engine::Log::Warning("The star shapes are not valid JSON");
    }
    const engine::JsonReader root = document ? engine::JsonReader(*document) : engine::JsonReader();
    if (!root.IsObject() || !root["availableforms"].Exists()) {
        engine::Log::Warning("No available forms listed in star shapes");
        return;
    }
    // Only shapes named in this list are read. Shapes already in the table and not named here stay
    // as they were.
    for (const engine::JsonReader& name : root["availableforms"].Elements()) {
        const std::string shape = name.AsString();
        const engine::JsonReader rows = root[shape];
        if (shape.empty() || !rows.IsArray() || rows.Size() == 0) {
            continue;
        }
        std::vector<std::string>& table = StarFormShapes[shape];
        // A name that is listed twice or read again replaces its rows; without the clearing the
        // new rows would be added below the old ones.
        table.clear();
        for (const engine::JsonReader& row : rows.Elements()) {
            table.push_back(row.AsString());
        }
    }
    engine::Log::Info("Loaded " + std::to_string(StarFormShapes.size()) + " star shapes");
}

// Adds the star offset itself, so callers pass the plain position; adding it there too would shift
// the star twice.
void ProceduralTerrain::CreateStar(Vec3 pos, Vec3 normal, float offset, bool useNormal, bool forceSpawn)
{
    CreateObject("Star", objectContainer.Get(), pos + starEffectOffset, normal, offset, false, useNormal,
                 false, false, forceSpawn, -1, 1.0f);
}

void ProceduralTerrain::CreateStarBlock(Vec3 centerPos, Vec3 normal, float offset, int width, int height,
                                        float spacing)
{
    // Half the full width to the left, so the block is centred: four columns with a spacing of 1.5
    // start at -2.25 and end at 2.25. A width or height of zero places no star.
    const float left = -static_cast<float>(width - 1) * spacing / 2.0f;
    const float bottom = -static_cast<float>(height - 1) * spacing / 2.0f;
    for (int i = 0; i < height; ++i) {
        for (int j = 0; j < width; ++j) {
            const Vec3 at = centerPos + Right * (left + static_cast<float>(j) * spacing) +
                            Up * (bottom + static_cast<float>(i) * spacing);
            CreateStar(at, normal, offset, false, true);
        }
    }
}

void ProceduralTerrain::CreateStarShape(Vec3 centerPos, Vec3 normal, float offset, const std::string& shape,
                                        float spacing)
{
    // A loaded shape wins over the built-in block, so a shape named "block" in the resource
    // replaces the one sized by the economy table.
    const auto found = StarFormShapes.find(shape);
    if (found != StarFormShapes.end()) {
        const std::vector<std::string>& rows = found->second;
        if (rows.empty()) {
            engine::Log::Warning("Undefined star shape for shape \"" + shape + "\"");
            return;
        }
        const auto h = static_cast<float>(rows.size());
        const auto w = static_cast<float>(rows[0].size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const float y = -(h - 1.0f) * spacing / 2.0f - static_cast<float>(i) * spacing;
            for (size_t j = 0; j < rows[i].size(); ++j) {
                // Any character other than '1' is a gap. Rows may differ in length, since each is
                // read to its own end.
                if (rows[i][j] != '1') {
                    continue;
                }
                const float x = w * spacing / 2.0f + static_cast<float>(j) * spacing;
                CreateStar(centerPos + Right * x + Up * y, normal, offset, false, true);
            }
        }
    } else if (shape == BlockShape) {
        CreateStarBlock(centerPos, normal, offset, EconomyLoader::HillStarblockXCount,
                        EconomyLoader::HillStarblockYCount, spacing);
    } else {
        engine::Log::Warning("No star shape found for shape \"" + shape + "\"");
    }
}

// Returns copies of the economy lists, replacing unusable ones, so the table itself stays
// unchanged.
ProceduralTerrain::StarGroupLists ProceduralTerrain::CurrentStarGroupLists()
{
    StarGroupLists lists{EconomyLoader::HillStarshapeDistance, EconomyLoader::HillStarshapeHeight,
                         EconomyLoader::HillStarshapeHeightChance, EconomyLoader::HillStarshapeGroup,
                         EconomyLoader::HillStarshapeGroupChance};
    // A list the remote configuration left empty (or a distance pair cut short) would be read past
    // its end: the hill takes the built-in list instead.
    auto fallBack = [this](auto& list, bool unusable, StarList bit, std::string_view key, const char* field) {
        if (!unusable) {
            return;
        }
        using Element = typename std::decay_t<decltype(list)>::value_type;
        list = BuiltInList<Element>(key);
        // The lists are built anew for each group, and the bit limits the warning to one per list
        // and terrain.
        if ((starListFallbacks & bit) == 0) {
            starListFallbacks |= bit;
            engine::Log::Warning(std::string("The star group list ") + field +
                                 " is empty or too short; the hill uses its built-in list");
        }
    };
    fallBack(lists.distance, lists.distance.size() < 2, DistanceList, "starshape-distances",
             "HillStarshapeDistance");
    fallBack(lists.height, lists.height.empty(), HeightList, "starshape-heights", "HillStarshapeHeight");
    fallBack(lists.heightChance, lists.heightChance.empty(), HeightChanceList, "starshape-heightchance",
             "HillStarshapeHeightChance");
    fallBack(lists.group, lists.group.empty(), GroupList, "starshape-groups", "HillStarshapeGroup");
    fallBack(lists.groupChance, lists.groupChance.empty(), GroupChanceList, "starshape-groupchance",
             "HillStarshapeGroupChance");
    return lists;
}

void ProceduralTerrain::DrawFirstStarGroup()
{
    const StarGroupLists lists = CurrentStarGroupLists();
    // Two limits of zero or less turn the groups off, and -1 is the mark that the regular
    // placement tests for.
    if (lists.distance.size() >= 2 && (lists.distance[0] > 0 || lists.distance[1] > 0)) {
        nextStarGroupSpawn = engine::Random::RangeInt(lists.distance[0], lists.distance[1]);
    } else {
        nextStarGroupSpawn = -1;
    }
}

void ProceduralTerrain::PlaceStarGroup(Vec3 p, Vec3 n, int d)
{
    const StarGroupLists lists = CurrentStarGroupLists();
    // Heights and shapes are matched to their chances by index, so lists of different length could
    // yield an index past the end. The fallback can also leave a list empty, hence that test.
    if (lists.height.size() == lists.heightChance.size() && lists.group.size() == lists.groupChance.size() &&
        !lists.height.empty() && !lists.group.empty()) {
        // The height is drawn before the shape; swapping the two would change the groups of a
        // seeded run.
        const int heightIndex = WeightedChoice::GetRandomChanceIndex(lists.heightChance);
        const float height = lists.height[static_cast<size_t>(heightIndex)];
        const int groupIndex = WeightedChoice::GetRandomChanceIndex(lists.groupChance);
        const std::string& shape = lists.group[static_cast<size_t>(groupIndex)];
        CreateStarShape(p, n, height, shape, StarGroupSpacing);
        engine::Log::Info("star group " + shape + " spawned at " + std::to_string(d) + " with height " +
                          engine::FormatInvariant(height));
    } else {
        engine::Log::Warning(
            "Mismatch between height and/or shape values and chance arrays, unable to spawn star group");
    }
    if (lists.distance.size() >= 2) {
        // Counts from the distance reached, not from the one planned: a group due at 1000 but
        // placed at 1030 with a draw of 400 puts the next at 1430. It also runs after a mismatch,
        // so the warning doesn't return at each sample while the drawn gap is above zero.
        nextStarGroupSpawn = d + engine::Random::RangeInt(lists.distance[0], lists.distance[1]);
    }
}

// The achievement tables' part in the economy table: their star awards are written by every economy
// load, backed up with the table and rebuilt with their defaults.
#include <type_traits>
#include <utility>

#include "core/EconomyExporter.h"
#include "core/EconomyLoader.h"
#include "meta/achievements/AchievementData.h"
#include "meta/achievements/AchievementFunctions.h"

static_assert(std::is_same_v<AchievementFunctions::AchievementTable, EconomyRecordMap<AchievementData>>);

namespace {

// The tables in the order the economy writes and backs them up.
constexpr AchievementFunctions::AchievementTable* Tables[] = {&AchievementFunctions::Achievements,
                                                              &AchievementFunctions::AchievementsW2,
                                                              &AchievementFunctions::AchievementsGlobal};

} // namespace

void EconomyLoader::UpdateAchievementStarAwards(EconomyRecordMap<AchievementData>& listing,
                                                const engine::JsonValue& data)
{
    for (auto& [id, record] : listing) {
        record.Earnings = GetValue(FindMember(data, id), record.Earnings, id);
    }
}

std::string EconomyExporter::FormatStarAwards(const EconomyRecordMap<AchievementData>& listing)
{
    std::string text;
    for (const auto& [id, record] : listing) {
        if (!text.empty()) {
            text += ",";
        }
        text += MakeValue(id, record.Earnings);
    }
    return text;
}

void AchievementFunctions::RegisterEconomyTable()
{
    EconomyLoader::EconomyTable table;
    table.apply = [](const engine::JsonValue& data) {
        for (AchievementTable* listing : Tables) {
            EconomyLoader::UpdateAchievementStarAwards(*listing, data);
        }
    };
    // An empty table writes nothing, not even its ",".
    table.backupMembers = [] {
        std::string text;
        for (const AchievementTable* listing : Tables) {
            if (!listing->empty()) {
                text += EconomyExporter::FormatStarAwards(*listing);
                text += ",";
            }
        }
        return text;
    };
    table.reset = [] { ResetTables(); };
    EconomyLoader::RegisterEconomyTable("achievement awards", std::move(table));
}

// The achievement tables' texts from the string table, written into their records by the localiser.
#include <nlohmann/ordered_map.hpp>

#include "meta/achievements/AchievementData.h"
#include "meta/achievements/AchievementFunctions.h"
#include "presentation/Localizer.h"
#include "presentation/QuarvelLocalization.h"

// Localises each table at most once, tracked by its own flag. An empty table is passed over with
// its flag still false, so a later call can pick it up.
void Localizer::SetUpLocalizedAchievementData()
{
    struct Entry {
        AchievementTable* table;
        bool* flag;
    };
    for (Entry e : {Entry{&AchievementFunctions::Achievements, &achievementDataLocalized},
                    Entry{&AchievementFunctions::AchievementsW2, &achievementDataLocalizedW2},
                    Entry{&AchievementFunctions::AchievementsGlobal, &achievementDataLocalizedGlobal}}) {
        if (!*e.flag && !e.table->empty()) {
            SetUpAchievementDictionary(*e.table);
            *e.flag = true;
        }
    }
}

// The flags have to be cleared first, or the setup would pass over every table already done.
void Localizer::ReloadLocalizedAchievementData()
{
    achievementDataLocalized = false;
    achievementDataLocalizedW2 = false;
    achievementDataLocalizedGlobal = false;
    SetUpLocalizedAchievementData();
}

void Localizer::SetUpAchievementDictionary(AchievementTable& table) const
{
    std::vector<std::string> ids;
    for (const auto& [id, record] : table) {
        ids.push_back(id);
    }
    for (const std::string& id : ids) {
        std::string title = QuarvelLocalization::GetLocalizedString(id, 0);
        std::string body = QuarvelLocalization::GetLocalizedString(id, 1);
        // A record gets both texts or neither, so a title and body never come from different
        // sources. After a language change, an id without texts keeps the ones it had.
        if (title.empty() || body.empty()) {
            continue;
        }
        // Working on a copy of the whole record carries its Earnings over unchanged.
        AchievementData record = table[id];
        record.Title = title;
        record.Body = body;
        table[id] = record;
    }
}

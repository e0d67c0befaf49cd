#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/ordered_map.hpp>

#include "meta/achievements/AchievementData.h"

// The three achievement tables: hill 1, hill 2 and both hills, each an ordered map from
// achievement id to its record, enumerated in the order the ids were added. Built once per
// app run; the string tables replace the texts and the economy replaces the awards, keyed by id.
// An id stands in exactly one table; look it up in Achievements, then AchievementsW2, then
// AchievementsGlobal.
class AchievementFunctions {
public:
    // Achievement id to record, in the table's own order.
    using AchievementTable = nlohmann::ordered_map<std::string, AchievementData>;

    // Hill 1: 41 achievements.
    static AchievementTable Achievements;
    // Hill 2: 41 achievements.
    static AchievementTable AchievementsW2;
    // Both hills: 20 achievements.
    static AchievementTable AchievementsGlobal;

    // The record of an id, looked up in Achievements, then AchievementsW2, then AchievementsGlobal
    // (exact, case-sensitive); nullptr for an id that is in none of them. Valid until a table changes.
    static const AchievementData* Find(const std::string& id);

    // The 82 ids bound to an achievement of the platform game service, in table order: every hill-1
    // id, the hill-2 ids but "achievement_fly_whale", and of the both-hills ids only
    // "achievement_hill2unlocks". The other 20 exist only in the game.
    static const std::vector<std::string>& PlatformBoundIds();
    static bool IsPlatformBound(std::string_view id);

    // Rebuilds the three tables from their built-in records, dropping texts and awards written since.
    static void ResetTables();
    // Registers the tables' star awards with the economy table (written by every economy load, backed
    // up with it, rebuilt by its reset). The app's registration calls it after the store's.
    static void RegisterEconomyTable();
    // The built-in tables, every award 0.
    static AchievementTable BuildHill1();
    static AchievementTable BuildHill2();
    static AchievementTable BuildGlobal();
};

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/EconomyLoader.h"

// Writes the economy table, the store prices and the achievement awards as one line of JSON in
// the economy format, and keeps it as the local backup "localEconomy", read back at the next
// start. Members stand in the table's own key order with fixed, locale-invariant number forms;
// "economy_version" is always last.
class EconomyExporter {
public:
    // The backup text of the current table, prices and awards.
    static std::string GetEconomyAsJSON();
    // Stores GetEconomyAsJSON() under "localEconomy" and writes the preferences at once.
    static void SaveEconomyToPrefs();
    // The backup text, or "" when there is none.
    static std::string LoadEconomyFromPrefs();

    // One member: the quoted key, a colon and the value in the form of its type.
    static std::string MakeValue(std::string_view key, float value);
    static std::string MakeValue(std::string_view key, int value);
    // Booleans are written as the quoted texts "true" and "false".
    static std::string MakeValue(std::string_view key, bool value);
    static std::string MakeValue(std::string_view key, std::string_view value);
    static std::string MakeValue(std::string_view key, const char* value)
    {
        return MakeValue(key, std::string_view(value));
    }
    // Number lists are joined with ", ".
    static std::string MakeValue(std::string_view key, const std::vector<int>& value);
    static std::string MakeValue(std::string_view key, const std::vector<float>& value);
    // Text lists are joined with ",".
    static std::string MakeValue(std::string_view key, const std::vector<std::string>& value);
    // One member holding a table field's value, in the form of its type.
    static std::string MakeFieldValue(std::string_view key, const EconomyLoader::FieldValue& value);

    // A float with exactly five decimals and "." as the decimal point ("0.65000").
    static std::string ExportFloat(float value);
    // The price members of every catalogue record except "rocket-0", joined with ",": a tier price
    // list for the tiered upgrades (empty while they have none), the star price for the others.
    // Defined with the store's catalogue (store/StoreEconomyTable.cpp).
    static std::string FormatStorePrices(const EconomyRecordMap<std::vector<StoreData>>& listing);
    // The award member of every achievement of one table, joined with ",". Defined with the
    // achievement tables (meta/achievements/AchievementEconomyTable.cpp).
    static std::string FormatStarAwards(const EconomyRecordMap<AchievementData>& listing);
};

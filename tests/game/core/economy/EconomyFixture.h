#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/EconomyExporter.h"
#include "core/EconomyLoader.h"
#include "engine/base/Json.h"
#include "meta/achievements/AchievementFunctions.h"
#include "platform/MemoryPreferences.h"
#include "platform/Preferences.h"
#include "store/StoreFunctions.h"

// Everything an economy load can change: every field of the table, the catalogue and the
// achievement tables.
struct EconomySnapshot {
    std::vector<EconomyLoader::FieldValue> fields;
    StoreFunctions::StoreListingMap store;
    AchievementFunctions::AchievementTable hill1;
    AchievementFunctions::AchievementTable hill2;
    AchievementFunctions::AchievementTable global;

    static EconomySnapshot Take()
    {
        std::vector<EconomyLoader::FieldValue> values;
        for (const EconomyLoader::KeyDescriptor& descriptor : EconomyLoader::Keys()) {
            values.push_back(EconomyLoader::CurrentValue(descriptor));
        }
        // The tables' records have constant keys: copy-construct them, never assign.
        return EconomySnapshot{std::move(values), StoreFunctions::StoreListing,
                               AchievementFunctions::Achievements, AchievementFunctions::AchievementsW2,
                               AchievementFunctions::AchievementsGlobal};
    }

    // The value of a key in this snapshot.
    EconomyLoader::FieldValue& Field(std::string_view key)
    {
        const auto& keys = EconomyLoader::Keys();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i].key == key) {
                return fields[i];
            }
        }
        ADD_FAILURE() << "no key " << key;
        return fields.front();
    }

    bool operator==(const EconomySnapshot&) const = default;
};

// Prints a snapshot in the backup's member forms, so a failed comparison names the keys.
inline void PrintTo(const EconomySnapshot& snapshot, std::ostream* os)
{
    const auto& keys = EconomyLoader::Keys();
    for (std::size_t i = 0; i < keys.size() && i < snapshot.fields.size(); ++i) {
        *os << "\n  " << EconomyExporter::MakeFieldValue(keys[i].key, snapshot.fields[i]);
    }
    *os << "\n  " << EconomyExporter::FormatStorePrices(snapshot.store);
    for (const auto* table : {&snapshot.hill1, &snapshot.hill2, &snapshot.global}) {
        *os << "\n  " << EconomyExporter::FormatStarAwards(*table);
        for (const auto& [id, record] : *table) {
            *os << " " << id << "=" << record.Title << "/" << record.Body;
        }
    }
}

// Starts every test from the built-in economy and an empty in-memory preference store.
class EconomyFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousPrefs = platform::Preferences::Install(std::make_unique<platform::MemoryPreferences>());
        EconomyLoader::ResetToDefaults();
    }

    void TearDown() override
    {
        EconomyLoader::ResetToDefaults();
        platform::Preferences::Install(std::move(previousPrefs));
    }

    // Parses and lays one JSON text over the table.
    static void Load(std::string_view json)
    {
        std::optional<engine::JsonValue> data = engine::ParseJson(json);
        ASSERT_TRUE(data.has_value()) << json;
        EconomyLoader::LoadEconomyFromData(*data);
    }

    static EconomyLoader::FieldValue Value(std::string_view key)
    {
        const EconomyLoader::KeyDescriptor* descriptor = EconomyLoader::FindKey(key);
        if (descriptor == nullptr) {
            ADD_FAILURE() << "no key " << key;
            return 0;
        }
        return EconomyLoader::CurrentValue(*descriptor);
    }

    static std::string Backup() { return platform::Preferences::Get().GetString("localEconomy", "<none>"); }

    std::unique_ptr<platform::Preferences> previousPrefs;
};

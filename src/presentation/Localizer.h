#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/ordered_map.hpp>

struct AchievementData;
struct StoreData;

// The face of localisation for the game: texts by key (with a visible "[NOT FOUND] " marker when
// the string table has none), distance and number display, the localised store and achievement
// texts, and the shared texts whose English defaults are replaced from the string table at start-up.
class Localizer {
public:
    // The one instance, or nullptr before Initialize.
    static Localizer* instance();
    // Creates the instance if there is none.
    static void Initialize();
    // The table text, or "[NOT FOUND] " + key when the table has none. Never empty.
    static std::string GetLocalizedString(const std::string& key, int index = -1);

    // Replaces the shared texts from the string table.
    void LoadVariablesFromQuarvelLocalization();
    // The table text if non-empty, else defStr.
    std::string GetStringValue(const std::string& defStr, const std::string& key, int index = -1) const;
    // Replaces each element of values by the table array's element of the same index when non-empty.
    void GetStringValues(std::vector<std::string>& values, const std::string& key) const;
    // The distance unit suffix ("ft").
    std::string GetCurrentUnits() const;
    // Distances are shown in feet: the argument unchanged.
    // Kept: an operation callers may use, though nothing calls it yet.
    int ConvertUnits(int feet) const { return feet; }
    // Plain digits of the distance, with the unit suffix when asked.
    std::string GetUnitDisplay(int feet, bool addUnitString = false) const;
    // The text parsed as a whole number, then as above; "" and a warning when it is not one.
    std::string GetUnitDisplay(const std::string& ftString, bool addUnitString = false) const;
    // The number with the current language's thousands separators and no decimals ("12,345").
    std::string GetCommaInt(long long number) const;

    // The texts of the store catalogue and the achievement tables, once each (a table still empty is
    // tried again on the next call). Defined with the catalogue and the tables, as the two below.
    void SetUpLocalizedStoreData();
    // Kept: an operation callers may use, though nothing calls it yet.
    void ReloadLocalizedStoreData();
    void SetUpLocalizedAchievementData();
    void ReloadLocalizedAchievementData();
    using StoreListingMap = nlohmann::ordered_map<std::string, std::vector<StoreData>>;
    using AchievementTable = nlohmann::ordered_map<std::string, AchievementData>;
    // Defined with the store's catalogue (store/StoreLocalization.cpp).
    void SetUpStoreDictionary(StoreListingMap& catalogue) const;
    void SetUpSelectableUpgradeLocalization(const std::string& pageId, StoreListingMap& catalogue) const;
    // Defined with the achievement tables (meta/achievements/AchievementLocalization.cpp).
    void SetUpAchievementDictionary(AchievementTable& table) const;

    // The string-table key of every shared text with its number of elements (0 for a single text).
    static std::vector<std::pair<std::string, std::size_t>> SharedTextKeys();

    // Drops the instance and restores every shared text's default (tests start clean).
    static void ResetForTests();

    bool storeDataLocalized = false;
    bool achievementDataLocalized = false;
    bool achievementDataLocalizedW2 = false;
    bool achievementDataLocalizedGlobal = false;

    // Shared texts with their built-in English defaults.
    static std::vector<std::string> fb_sharecontent;
    static std::vector<std::string> dailygift_first;
    static std::vector<std::string> dailygift_first_stars;
    static std::vector<std::string> dailygift_popup;
    static std::vector<std::string> firstgift;
    static std::vector<std::string> firstgift_stars;
    static std::string leaderboard_noscore;
    static std::string poster_unlockat;
    static std::string poster_comingup;
    static std::string cloud_init_delay;
    static std::string cloud_load_delay;
    static std::string notification_reward;
    static std::string notification_reward_hat;
    static std::string units_imperial;

private:
    static std::unique_ptr<Localizer>& Slot();
    static void RestoreDefaults();
};

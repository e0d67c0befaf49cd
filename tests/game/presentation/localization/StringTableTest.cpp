#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "core/StringConst.h"
#include "engine/base/Json.h"
#include "meta/achievements/AchievementFunctions.h"
#include "presentation/Localizer.h"
#include "store/StoreFunctions.h"

namespace fs = std::filesystem;

namespace {

// The English string table the game ships, read as it is on disk.
class EnglishTableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::ifstream file(fs::path(TZ_RESOURCE_DIR) / "Localization Strings" / "en_strings.json");
        std::stringstream text;
        text << file.rdbuf();
        std::optional<engine::JsonValue> parsed = engine::ParseJson(text.str());
        ASSERT_TRUE(parsed && parsed->is_object()) << "the English table does not parse";
        table = std::move(*parsed);
    }

    // Why the key cannot serve a reader that needs `elements` texts (0: one text), or empty when it can.
    static std::string Problem(const std::string& key, std::size_t elements = 0)
    {
        auto it = table.find(key);
        if (it == table.end()) {
            return "missing";
        }
        if (elements == 0) {
            return it->is_string() && !it->get<std::string>().empty() ? "" : "not a text";
        }
        if (!it->is_array() || it->size() < elements) {
            return "fewer than " + std::to_string(elements) + " texts";
        }
        return (*it)[0].is_string() && !(*it)[0].get<std::string>().empty() ? "" : "an empty first text";
    }

    static engine::JsonValue table;
};

engine::JsonValue EnglishTableTest::table;

TEST_F(EnglishTableTest, EveryKeyReadByNameHasItsEnglishText)
{
    struct Shape {
        const char* key;
        std::size_t elements;
    };
    // Keys read by element need as many texts as the readers take.
    const Shape shapes[] = {{StringConst::Texts::StoreShirtPromo, 4},
                            {StringConst::Texts::HighscoreShareBody, 2},
                            {StringConst::Texts::WorldNames, 2}};
    for (const char* key : StringConst::Texts::All) {
        std::size_t elements = 0;
        for (const Shape& shape : shapes) {
            if (std::string(shape.key) == key) {
                elements = shape.elements;
            }
        }
        EXPECT_EQ(Problem(key, elements), "") << key;
    }
    for (const auto& [key, elements] : Localizer::SharedTextKeys()) {
        EXPECT_EQ(Problem(key, elements), "") << key;
    }
}

TEST_F(EnglishTableTest, EveryKeyBuiltFromAnIdHasItsEnglishText)
{
    // Store page headers (and the featured panel's header).
    std::set<std::string> pages(StoreFunctions::StorePageOrder.begin(), StoreFunctions::StorePageOrder.end());
    for (const auto& [page, records] : StoreFunctions::StoreListing) {
        pages.insert(page);
    }
    pages.insert(StringConst::Store::SpecialOffers);
    for (const std::string& page : pages) {
        EXPECT_EQ(Problem(page), "") << page;
    }
    // Items of the pages whose texts come from the table: a title and a body each.
    for (const char* page : {"store_farts", "store_wheels", "store_boosters", "store_launchers",
                             "store_explosives", "store_rescue", "store_vehicles", "store_powerups"}) {
        for (const StoreData& record : StoreFunctions::StoreListing[page]) {
            if (!record.TitleTier.empty() && !record.BodyTier.empty()) {
                EXPECT_EQ(Problem(record.Type + "_title", record.TitleTier.size()), "") << record.Type;
                EXPECT_EQ(Problem(record.Type + "_description", record.BodyTier.size()), "") << record.Type;
            } else {
                EXPECT_EQ(Problem(record.Type, 2), "") << record.Type;
            }
        }
    }
    for (const auto* achievements :
         {&AchievementFunctions::Achievements, &AchievementFunctions::AchievementsW2,
          &AchievementFunctions::AchievementsGlobal}) {
        for (const auto& [id, data] : *achievements) {
            EXPECT_EQ(Problem(id, 2), "") << id;
        }
    }
    // Tutorial popups: a title and a text for every tutorial that shows one.
    for (int n = 1; n <= 15; ++n) {
        if (n != 9) {
            EXPECT_EQ(Problem("tutorial" + std::to_string(n), 2), "") << n;
        }
    }
    for (const char* creature : {"shark", "fly", "hamster", "slug"}) {
        const std::string key = std::string(StringConst::Texts::RescueTitlePrefix) + creature +
                                StringConst::Texts::RescueTitleSuffix;
        EXPECT_EQ(Problem(key), "") << key;
    }
}

TEST_F(EnglishTableTest, EveryKeyTheSourcesNameInALookupIsInTheTable)
{
    // Literal keys handed to the localiser, the language tables or a localised text box anywhere in the
    // game's sources: a later change that asks for a new key must add its text.
    const std::regex lookups(R"re((?:GetLocalizedString|GetStringValue\s*\([^,()]*,)\s*\(?\s*"([^"]+)")re"
                             R"re(|localizationKey\s*=\s*"([^"]+)")re");
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(TZ_SOURCE_DIR) / "src")) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h") {
            continue;
        }
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        const std::string source = text.str();
        for (auto it = std::sregex_iterator(source.begin(), source.end(), lookups);
             it != std::sregex_iterator(); ++it) {
            const std::string key = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
            EXPECT_NE(table.find(key), table.end()) << key << " in " << entry.path().filename().string();
        }
    }
    // The scan itself must see the lookups it is meant to check.
    const std::string probe = R"(Localizer::GetLocalizedString("button_buy"); box->localizationKey = "try";)";
    EXPECT_EQ(
        std::distance(std::sregex_iterator(probe.begin(), probe.end(), lookups), std::sregex_iterator()), 2);
}

} // namespace

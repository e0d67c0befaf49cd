/*
 * Walks the JSON files of the shipped Sprites folder, parses each description in them and draws
 * those that have parts. A broken file or a rejected description ends the test at once, while an
 * unknown key, a warning or a nearly empty picture is recorded and the walk goes on. Two counters
 * then prove that the walk found something to check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/render/PlaceholderArt.h"

namespace {

// Every sprite collection the game ships reads cleanly: valid JSON, every description accepted with no
// unknown key or dropped part (a typo in a key would silently draw the default instead), and every drawn
// picture shows something.
TEST(SpriteDescriptionsTest, EveryShippedCollectionParsesWithoutWarningsAndDraws)
{
    int files = 0;
    int drawn = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(TZ_RESOURCE_DIR) / "Sprites")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        ++files;
        const std::string file = entry.path().filename().string();
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions turned off, malformed text gives a discarded value that is not an
        // object, so the assertion below fails with the file's name instead of the parser
        // throwing.
        const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
        ASSERT_TRUE(document.is_object()) << file << " is not a JSON object";
        for (const auto& [key, value] : document.items()) {
            EXPECT_TRUE(key == "ppu" || key == "sprites") << file << ": unknown key '" << key << "'";
        }
        ASSERT_TRUE(document.contains("sprites") && document["sprites"].is_object()) << file;
        for (const auto& [name, json] : document["sprites"].items()) {
            std::string error;
            std::vector<std::string> warnings;
            const auto description = engine::PlaceholderArt::Parse(name, json, error, &warnings);
            ASSERT_TRUE(description) << file << " / " << name << ": " << error;
            for (const std::string& warning : warnings) {
                ADD_FAILURE() << file << " / " << name << ": " << warning;
            }
            // A description without parts is accepted but has nothing to draw, so it skips the
            // coverage check and is not counted as drawn.
            if (description->parts.empty()) {
                continue;
            }
            const engine::ArtImage image = engine::PlaceholderArt::Draw(*description, nullptr);
            int opaque = 0;
            // Pixels are four bytes with alpha last, so the walk starts at byte 3 and reads alpha
            // alone.
            for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
                opaque += image.rgba[i] > 128 ? 1 : 0;
            }
            // More than a twentieth of the pixels must be mostly opaque: a 64x64 picture has 16384
            // bytes, so 4096 pixels, and needs at least 205.
            EXPECT_GT(opaque, static_cast<int>(image.rgba.size() / 4 / 20))
                << file << " / " << name << " draws almost nothing";
            ++drawn;
        }
    }
    // Without these two checks an empty folder would pass, since the loops above would have
    // nothing to fail on.
    EXPECT_GT(files, 20);
    EXPECT_GT(drawn, 0);
}

} // namespace

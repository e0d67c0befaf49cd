#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/PlaceholderArt.h"

namespace {

// One described sprite to draw, and what its picture held.
struct Drawing {
    std::string where;
    engine::SpriteDescription description;
    std::size_t pixels = 0;
    int opaque = 0;
};

// Draws every description, spread over the machine's cores (drawing is the whole cost of the check).
void DrawAll(std::vector<Drawing>& drawings)
{
    std::atomic<std::size_t> next{0};
    auto work = [&drawings, &next] {
        for (std::size_t i = next++; i < drawings.size(); i = next++) {
            const engine::ArtImage image = engine::PlaceholderArt::Draw(drawings[i].description, nullptr);
            drawings[i].pixels = image.rgba.size() / 4;
            for (std::size_t at = 3; at < image.rgba.size(); at += 4) {
                drawings[i].opaque += image.rgba[at] > 128 ? 1 : 0;
            }
        }
    };
    const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> workers;
    for (unsigned i = 1; i < cores; ++i) {
        workers.emplace_back(work);
    }
    work();
    for (std::thread& worker : workers) {
        worker.join();
    }
}

// Every sprite collection the game ships reads cleanly: valid JSON, every description accepted with no
// unknown key or dropped part (a typo in a key would silently draw the default instead), and every drawn
// picture shows something.
TEST(SpriteDescriptionsTest, EveryShippedCollectionParsesWithoutWarningsAndDraws)
{
    int files = 0;
    std::vector<Drawing> drawings;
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
            if (!description->parts.empty()) {
                drawings.push_back({file + " / " + name, *description});
            }
        }
    }
    DrawAll(drawings);
    for (const Drawing& drawing : drawings) {
        EXPECT_GT(drawing.opaque, static_cast<int>(drawing.pixels / 20))
            << drawing.where << " draws almost nothing";
    }
    EXPECT_GT(files, 20);
    EXPECT_GT(drawings.size(), 0u);
}

} // namespace

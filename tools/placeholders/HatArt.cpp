// Draws the placeholder pictures of the hats at build time: for every hat of the hat manifest,
// "Hats/<hat>/Shop.png" (the hat the store's figure wears), "Hats/<hat>/icon.png" (its icon), the worn
// hat's "Hats/<hat>/default.png" and its frame pictures "Hats/<hat>/1.png" to "<frames>.png" (the hat
// turning once around while the character spins), from the hats' sprite descriptions.
// Usage: tz_hatart --manifest FILE --worn FILE --icons FILE --out DIR --stamp FILE

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include "engine/render/PlaceholderArt.h"

namespace {

std::optional<nlohmann::json> ReadJson(const std::string& path)
{
    std::ifstream in(path);
    nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded()) {
        std::cerr << "tz_hatart: cannot read " << path << "\n";
        return std::nullopt;
    }
    return document;
}

bool WritePng(const engine::ArtImage& image, const std::filesystem::path& path)
{
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return false;
    }
    const bool saved = IMG_SavePNG(surface, path.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

// The hat's description in `sprites`.
std::optional<engine::SpriteDescription> Describe(const nlohmann::json& sprites, const std::string& hat)
{
    if (!sprites.contains(hat)) {
        std::cerr << "tz_hatart: no description for hat " << hat << "\n";
        return std::nullopt;
    }
    std::string error;
    std::optional<engine::SpriteDescription> description =
        engine::PlaceholderArt::Parse(hat, sprites[hat], error);
    if (!description) {
        std::cerr << "tz_hatart: " << hat << ": " << error << "\n";
    }
    return description;
}

// Draws the hat's description from `sprites` into `path`.
bool DrawHat(const nlohmann::json& sprites, const std::string& hat, const std::filesystem::path& path)
{
    std::optional<engine::SpriteDescription> description = Describe(sprites, hat);
    return description && WritePng(engine::PlaceholderArt::Draw(*description, nullptr), path);
}

// The worn hat's frame pictures: frame n of `frames` shows the hat turned n - 1 steps of a full turn,
// narrowing as it turns edge-on and showing its shade colour on the far side.
bool DrawHatFrames(const engine::SpriteDescription& worn, int frames, const std::filesystem::path& folder)
{
    constexpr float Pi = 3.14159265f;
    for (int n = 1; n <= frames; ++n) {
        const float angle = 2.0f * Pi * static_cast<float>(n - 1) / static_cast<float>(frames);
        engine::SpriteDescription frame = worn;
        const float facing = std::cos(angle);
        frame.width = std::max(8, static_cast<int>(std::lround(static_cast<float>(worn.width) *
                                                               std::max(0.25f, std::abs(facing)))));
        if (facing < 0.0f && worn.shade != 0) {
            std::swap(frame.fill, frame.shade);
        }
        if (!WritePng(engine::PlaceholderArt::Draw(frame, nullptr), folder / (std::to_string(n) + ".png"))) {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::string manifestPath, wornPath, iconsPath, outDir, stampPath;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const std::string value = argv[i + 1];
        if (flag == "--manifest") {
            manifestPath = value;
        } else if (flag == "--worn") {
            wornPath = value;
        } else if (flag == "--icons") {
            iconsPath = value;
        } else if (flag == "--out") {
            outDir = value;
        } else if (flag == "--stamp") {
            stampPath = value;
        }
    }
    std::optional<nlohmann::json> manifest = ReadJson(manifestPath);
    std::optional<nlohmann::json> worn = ReadJson(wornPath);
    std::optional<nlohmann::json> icons = ReadJson(iconsPath);
    if (!manifest || !worn || !icons || outDir.empty()) {
        return 1;
    }
    for (const nlohmann::json& entry : (*manifest)["Data"]) {
        const std::string hat = entry.value("name", "");
        if (hat.empty() || hat.find_first_of("/\\.") != std::string::npos) {
            continue;
        }
        const std::filesystem::path folder = std::filesystem::path(outDir) / hat;
        std::filesystem::create_directories(folder);
        if (!DrawHat((*worn)["sprites"], hat, folder / "Shop.png") ||
            !DrawHat((*icons)["sprites"], hat, folder / "icon.png")) {
            return 1;
        }
        std::optional<engine::SpriteDescription> wornHat = Describe((*worn)["sprites"], hat);
        const int frames = std::clamp(entry.value("frames", 0), 0, 64);
        if (!wornHat || !WritePng(engine::PlaceholderArt::Draw(*wornHat, nullptr), folder / "default.png") ||
            !DrawHatFrames(*wornHat, frames, folder)) {
            return 1;
        }
    }
    std::ofstream(stampPath) << "hats\n";
    return 0;
}

/*
 * Reads the JSON of a layered animation, draws placeholder images for its library frames and
 * equips animator components with both. World animators take their images from Collection, which
 * hands the parsed document to BuildCollection; canvas animators go through LibrarySprites, which
 * cuts that same collection into sprites. Both results are kept by name, so animators of one name
 * share their images, while the JSON text is loaded again for each animator. An animator gets its
 * text and images before Rebuild runs, since Rebuild imports from them.
 */
#include "presentation/kivo/KivoLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "presentation/kivo/KivoAnimator.h"
#include "presentation/kivo/KivoCanvasAnimator.h"

namespace {

// Frame counts beyond this are data errors; nobody draws thousands of placeholder frames.
constexpr int MaxPlaceholderFrames = 256;
// Pixels the placeholder frames of one library may take in all: four full texture pages (64 MB).
constexpr double MaxLibraryPixels = 4.0 * 2048.0 * 2048.0;
// The size of a placeholder picture when its description gives none (the sprite description's default).
constexpr double DefaultPlaceholderSide = 64.0;

// Pixels one placeholder frame counts for: its described size, at least a default-sized square (so a
// library of countless tiny frames is held to the cap too); sizes the description refuses count as the
// default.
double PlaceholderPixels(const nlohmann::json& look)
{
    const double fallback = DefaultPlaceholderSide * DefaultPlaceholderSide;
    if (!look.contains("size")) {
        return fallback;
    }
    const nlohmann::json& size = look["size"];
    if (!size.is_array() || size.size() != 2 || !size[0].is_number() || !size[1].is_number()) {
        return fallback;
    }
    const double width = size[0].get<double>();
    const double height = size[1].get<double>();
    // Written as a negated conjunction so that a NaN falls back too. The bound of 2049 admits
    // 2048.5, which floor turns into 2048. A size of 100.7 by 80 counts as 8000 pixels, one of 10
    // by 10 as the fallback of 4096.
    if (!(width >= 1 && height >= 1 && width < 2049 && height < 2049)) {
        return fallback;
    }
    return std::max(std::floor(width) * std::floor(height), fallback);
}

std::string FrameImageName(const std::string& item, int frameIndex)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", frameIndex + 1);
    return item + "-" + digits;
}

} // namespace

std::optional<std::string> KivoLibrary::AnimationText(const std::string& name) const
{
    std::optional<std::string> text = engine::Resources::LoadText("Kivo/" + name);
    if (!text) {
        engine::Log::Warning("KivoLibrary: no animation 'Kivo/" + name + "'");
    }
    return text;
}

std::shared_ptr<engine::SpriteCollection> KivoLibrary::Collection(const std::string& name)
{
    if (auto found = collections.find(name); found != collections.end()) {
        return found->second;
    }
    // With a missing or unparsable text this stays an empty object: the collection is still built,
    // without named frames, and cached, so later calls for that name do not build it again.
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    if (std::optional<std::string> text = AnimationText(name)) {
        document = nlohmann::ordered_json::parse(*text, nullptr, false);
        if (document.is_discarded()) {
            document = nlohmann::ordered_json::object();
        }
    }
    auto collection = BuildCollection("Kivo/" + name, document);
    collections[name] = collection;
    return collection;
}

std::shared_ptr<const KivoLibrarySprites> KivoLibrary::LibrarySprites(const std::string& name)
{
    if (auto found = spriteLists.find(name); found != spriteLists.end()) {
        return found->second;
    }
    auto list = BuildLibrarySprites(*Collection(name));
    spriteLists[name] = list;
    return list;
}

KivoAnimator* KivoLibrary::AddAnimator(engine::GameObject& object, const std::string& name)
{
    // Loaded before the component is added, so a missing animation leaves the object as it was.
    std::optional<std::string> text = AnimationText(name);
    if (!text) {
        return nullptr;
    }
    auto* animator = object.AddComponent<KivoAnimator>();
    animator->jsonText = std::move(*text);
    animator->spriteCollectionData = Collection(name);
    animator->Rebuild();
    return animator;
}

KivoCanvasAnimator* KivoLibrary::AddCanvasAnimator(engine::GameObject& object, const std::string& name)
{
    std::optional<std::string> text = AnimationText(name);
    if (!text) {
        return nullptr;
    }
    auto* animator = object.AddComponent<KivoCanvasAnimator>();
    animator->jsonText = std::move(*text);
    animator->librarySprites = LibrarySprites(name);
    animator->Rebuild();
    return animator;
}

std::shared_ptr<engine::SpriteCollection> KivoLibrary::BuildCollection(const std::string& collectionName,
                                                                       const nlohmann::ordered_json& document)
{
    nlohmann::json description = {{"ppu", 100}, {"sprites", nlohmann::json::object()}};
    double pixels = 0.0;
    if (document.is_object() && document.contains("library") && document["library"].is_array()) {
        for (const auto& item : document["library"]) {
            if (!item.is_object() || !item.contains("name") || !item["name"].is_string()) {
                continue;
            }
            const std::string itemName = item["name"].get<std::string>();
            // Clamped as a 64-bit value before the narrowing cast: 5000000000 becomes 256 instead
            // of wrapping, and -3 becomes 0. A count written as 3.0 is not an integer and gives 0
            // frames.
            const int frames = item.contains("frames") && item["frames"].is_number_integer()
                                   ? static_cast<int>(std::clamp<std::int64_t>(
                                         item["frames"].get<std::int64_t>(), 0, MaxPlaceholderFrames))
                                   : 0;
            nlohmann::json look = nlohmann::json::object();
            if (item.contains("placeholder") && item["placeholder"].is_object()) {
                // Going through text turns the ordered_json value into the plain json type of the
                // description.
                look = nlohmann::json::parse(item["placeholder"].dump());
            }
            // Counted before any frame is added, so an item goes in whole or not at all. 256
            // frames of 256 by 256 make 16777216 pixels, exactly the cap, and still pass; the
            // items taken before the cap is passed are still built.
            pixels += PlaceholderPixels(look) * frames;
            if (pixels > MaxLibraryPixels) {
                engine::Log::Warning("KivoLibrary: the frames of [" + itemName + "] in '" + collectionName +
                                     "' would pass " +
                                     std::to_string(static_cast<long long>(MaxLibraryPixels)) +
                                     " placeholder pixels; it and the items after it are left out");
                break;
            }
            // Copied out and then erased from the look, because the look is repeated for each
            // frame and a frame needs just its own fill.
            nlohmann::json fills = look.contains("frameFills") ? look["frameFills"] : nlohmann::json::array();
            look.erase("frameFills");
            for (int f = 0; f < frames; ++f) {
                nlohmann::json frameLook = look;
                if (fills.is_array() && !fills.empty()) {
                    // The fills repeat when there are fewer than frames: three fills over five
                    // frames give 0, 1, 2, 0, 1. The check for an empty array also keeps the
                    // modulo from dividing by zero.
                    frameLook["fill"] = fills[static_cast<std::size_t>(f) % fills.size()];
                }
                description["sprites"][FrameImageName(itemName, f)] = frameLook;
            }
        }
    }
    const auto centred = engine::SpriteLibrary::Build(collectionName, description, nullptr);

    // Exported frames hang from their top-left corner: shift every picture so its corner is the origin.
    std::vector<engine::SpriteDefinition> definitions;
    // Positions, collider paths and bounds must all move by the same half size, or outline and
    // picture drift apart. A 64 by 32 picture at 100 pixels per unit has a half of (0.32, 0.16):
    // its top-left corner goes from (-0.32, 0.16) to (0, 0) and its centre to (0.32, -0.16).
    for (int id = 0; id < centred->Count(); ++id) {
        engine::SpriteDefinition d = *centred->Definition(id);
        const engine::Vec2 half = d.pixelSize / d.pixelsPerUnit * 0.5f;
        for (engine::Vec3& p : d.positions) {
            p.x += half.x;
            p.y -= half.y;
        }
        for (auto& path : d.colliderPaths) {
            for (engine::Vec2& p : path) {
                p.x += half.x;
                p.y -= half.y;
            }
        }
        d.bounds.center = d.bounds.center + engine::Vec3(half.x, -half.y, 0.0f);
        definitions.push_back(std::move(d));
    }
    // The new collection has its own geometry but borrows its pages. Capturing the shared pointer
    // by value keeps the centred collection alive for as long as this loader exists, and the page
    // indices in the definitions stay valid.
    auto pages = [centred](int index) { return centred->AcquireTexture(index); };
    return std::make_shared<engine::SpriteCollection>(collectionName, std::move(definitions),
                                                      centred->PageCount(), pages);
}

std::shared_ptr<const KivoLibrarySprites> KivoLibrary::BuildLibrarySprites(
    engine::SpriteCollection& collection)
{
    auto list = std::make_shared<KivoLibrarySprites>();
    // The last sprite of a collection is its unnamed placeholder.
    for (int id = 0; id + 1 < collection.Count(); ++id) {
        const engine::SpriteDefinition* d = collection.Definition(id);
        std::shared_ptr<engine::Texture> page = collection.AcquireTexture(d->page);
        // A frame without a page texture is skipped, so a position in the list need not equal the
        // sprite id.
        if (!page) {
            continue;
        }
        // On a page 256 pixels high, a yMax of 0.75 puts the top edge at (1 - 0.75) * 256 = 64
        // pixels from the top.
        const float w = static_cast<float>(page->width());
        const float h = static_cast<float>(page->height());
        // Texture coordinates have v up; sprite rectangles are in pixels from the top-left.
        const engine::Rect pixels{d->uvRect.xMin() * w, (1.0f - d->uvRect.yMax()) * h, d->pixelSize.x,
                                  d->pixelSize.y};
        // The pivot is the picture's middle here, whatever origin the collection's vertices use.
        list->push_back({d->name, engine::Sprite::Create(page, pixels, {0.5f, 0.5f}, d->pixelsPerUnit)});
    }
    return list;
}

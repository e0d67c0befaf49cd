#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/toolkit/SpriteDefinition.h"

namespace engine {

class Texture;

// A named set of sprites sharing texture pages. Sprites are found by exact name (id -1 when absent).
// Textures are reference-counted: the collection keeps its own reference only until UnloadTextures; a
// page still used by a live sprite stays, and an unloaded page is rebuilt when next asked for.
// Every collection ends with a magenta placeholder sprite (MissingSpriteId) that no name finds.
class SpriteCollection {
public:
    // Builds page `index` from scratch, RGBA; used at creation and to reload unloaded pages.
    using PageBuilder = std::function<std::shared_ptr<Texture>(int index)>;

    // A collection over already laid out sprites; `pageBuilder` makes each of `pageCount` pages.
    SpriteCollection(std::string name, std::vector<SpriteDefinition> sprites, int pageCount,
                     PageBuilder pageBuilder);

    const std::string& name() const { return collectionName; }
    // Id of the sprite with exactly this name, or -1.
    int GetSpriteIdByName(std::string_view spriteName) const;
    // Definition of an id, or null when out of range.
    const SpriteDefinition* Definition(int id) const;
    // Number of sprites, the placeholder included.
    int Count() const { return static_cast<int>(sprites.size()); }
    int MissingSpriteId() const { return Count() - 1; }
    int PageCount() const { return static_cast<int>(pages.size()); }

    // The texture of a page, rebuilding it when it was unloaded and nobody kept it.
    std::shared_ptr<Texture> AcquireTexture(int page);
    // Drops the collection's own references; pages in use by live sprites stay loaded.
    void UnloadTextures();
    // True while some reference (the collection's or a sprite's) keeps the page.
    bool IsTextureLoaded(int page) const;
    // Number of times a page had to be rebuilt after an unload, for tests.
    int reloadCount = 0;

private:
    struct Page {
        std::shared_ptr<Texture> held;
        std::weak_ptr<Texture> live;
        bool built = false;
    };

    std::string collectionName;
    std::vector<SpriteDefinition> sprites;
    std::unordered_map<std::string, int> byName;
    std::vector<Page> pages;
    PageBuilder builder;
};

} // namespace engine

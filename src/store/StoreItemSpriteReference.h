#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "presentation/kivo/KivoData.h"

namespace engine {
class Sprite;
}

// The store's sprites by name: item icons, hat icons, bike parts ("wheel-n", "rocket-n") and the hats
// the figure wears. The lists are scene data; the maps are built from them once.
class StoreItemSpriteReference : public engine::Cloneable<StoreItemSpriteReference> {
public:
    using SpriteList = std::vector<KivoNamedSprite>;
    using SpriteMap = std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>>;

    void Start() override { Initialize(); }

    // Builds the four maps once; later calls do nothing. A name keeps its first sprite.
    void Initialize();
    // The sprite of that name; null for an empty name or one the map does not hold.
    std::shared_ptr<engine::Sprite> GetItemIcon(std::string_view item);
    std::shared_ptr<engine::Sprite> GetHatIcon(std::string_view hat);
    std::shared_ptr<engine::Sprite> GetBikeUpgrade(std::string_view item);
    std::shared_ptr<engine::Sprite> GetHatWorn(std::string_view hat);
    // The item icon of a merchandise id; null for ids that are no shirt.
    std::shared_ptr<engine::Sprite> GetMerchIcon(std::string_view item);

    SpriteList itemSprites;
    SpriteList hatSprites;
    SpriteList bikeUpgradeSprites;
    SpriteList wornHatSprites;
    SpriteMap itemSpriteDict;
    SpriteMap hatSpriteDict;
    SpriteMap bikeUpgradeSpriteDict;
    SpriteMap wornHatSpriteDict;
    bool isInitialized = false;

private:
    std::shared_ptr<engine::Sprite> Find(const SpriteMap& map, std::string_view name);
};

/*
 * Turns the four sprite lists into maps and looks sprites up by name. Every getter goes through
 * Find, which builds the maps on first use, so a lookup works even before Start has run. Changes
 * to the lists after that are not picked up, because isInitialized is never cleared here.
 */
#include "store/StoreItemSpriteReference.h"

#include <utility>

namespace {

void Fill(StoreItemSpriteReference::SpriteMap& map, const StoreItemSpriteReference::SpriteList& list)
{
    map.clear();
    for (const KivoNamedSprite& entry : list) {
        // Skipping empty entries before emplace lets a later entry of the same name supply the
        // sprite.
        if (entry.sprite) {
            map.emplace(entry.name, entry.sprite);
        }
    }
}

// The shirts of the merchandise page and their icons.
const std::pair<std::string_view, std::string_view> merchIcons[] = {
    {"shirt-bike", "wobzel_shirt_merch"},        {"shirt-truck", "wobzel_shirt_merch2"},
    {"shirt-cannonball", "wobzel_shirt_merch3"}, {"shirt-shark", "wobzel_shirt_merch4"},
    {"shirt-flatchy", "wobzel_shirt_merch5"},
};

} // namespace

void StoreItemSpriteReference::Initialize()
{
    if (isInitialized) {
        return;
    }
    Fill(itemSpriteDict, itemSprites);
    Fill(hatSpriteDict, hatSprites);
    Fill(bikeUpgradeSpriteDict, bikeUpgradeSprites);
    Fill(wornHatSpriteDict, wornHatSprites);
    isInitialized = true;
}

std::shared_ptr<engine::Sprite> StoreItemSpriteReference::Find(const SpriteMap& map, std::string_view name)
{
    // The map argument is a reference to a member, so it sees the entries that this call may add.
    Initialize();
    if (name.empty()) {
        return nullptr;
    }
    auto found = map.find(name);
    return found == map.end() ? nullptr : found->second;
}

std::shared_ptr<engine::Sprite> StoreItemSpriteReference::GetItemIcon(std::string_view item)
{
    return Find(itemSpriteDict, item);
}

std::shared_ptr<engine::Sprite> StoreItemSpriteReference::GetHatIcon(std::string_view hat)
{
    return Find(hatSpriteDict, hat);
}

std::shared_ptr<engine::Sprite> StoreItemSpriteReference::GetBikeUpgrade(std::string_view item)
{
    return Find(bikeUpgradeSpriteDict, item);
}

std::shared_ptr<engine::Sprite> StoreItemSpriteReference::GetHatWorn(std::string_view hat)
{
    return Find(wornHatSpriteDict, hat);
}

// Resolves in two steps, from shirt id to icon name to item sprite, so the result is also null
// when the item list lacks that icon.
std::shared_ptr<engine::Sprite> StoreItemSpriteReference::GetMerchIcon(std::string_view item)
{
    for (const auto& [shirt, icon] : merchIcons) {
        if (shirt == item) {
            return GetItemIcon(icon);
        }
    }
    return nullptr;
}

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "store/StoreCanvasCore.h"
#include "store/StoreData.h"

namespace engine {
class Sprite;
} // namespace engine

// One page of the featured panel, in display order: what it shows and what a tap on it is about.
struct PageEntry {
    std::shared_ptr<engine::Sprite> icon;
    std::string title;
    std::string description;
    // A price text, "generic" for a go page, or none (offers, which show their star price).
    std::optional<std::string> costString;
    // The star price; -1 for none.
    int costStars = -1;
    std::string id;
    StoreCanvasCore::ItemType type = StoreCanvasCore::ItemType::ITEM_OTHER;
    // The catalogue record of `id`; the empty record when `id` names no item.
    StoreData data;
};

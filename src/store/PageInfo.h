#pragma once

#include <optional>
#include <string>

#include "store/StoreCanvasCore.h"

// What a featured panel page is about: merchandise on the web shop, a catalogue offer, or a special page
// (a scene of the app or the promotional video).
enum class e_PageInfoType {
    Merch = 0,
    Offer = 1,
    Special = 2
};

// One featured panel page as read from one entry of the featured list, before it gets its icon sprite.
class PageInfo {
public:
    e_PageInfoType type = e_PageInfoType::Merch;
    // Name of the icon sprite.
    std::string iconID;
    // Shown verbatim.
    std::string title;
    std::string description;
    // A price text shown verbatim, or "generic" for a page without price; none for offers.
    std::optional<std::string> cost;
    // The star price; -1 for merchandise and special pages.
    int costStars = -1;
    // An item id, a hat name, a web address, "scene://" + a scene name or "video://" + a video name.
    std::string itemID;
    StoreCanvasCore::ItemType itemType = StoreCanvasCore::ItemType::ITEM_OTHER;
};

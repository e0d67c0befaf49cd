#pragma once

#include <string>
#include <utility>
#include <vector>

// One item of the store catalogue. A value record: readers copy it, writers store a copy back.
// Prices come from the economy table and texts from the string tables, both keyed by `Type`.
struct StoreData {
    // The item id: also the tile's object name and the economy and string-table key.
    std::string Type;
    // Built-in title and description, replaced by the string tables.
    std::string Title;
    std::string Body;
    // Icon sprite name.
    std::string Icon;
    // Star price of a plain item; 0 until an economy sets it.
    int Cost = 0;
    // Price field of a merchandise entry; always 0.
    double MerchCost = 0.0;
    // Tiered items only: one title and one description per level (empty for other items).
    std::vector<std::string> TitleTier;
    std::vector<std::string> BodyTier;
    // Tiered items only: star price of the next level, indexed by the current level.
    // Empty (no tier prices) until an economy sets it.
    std::vector<int> CostTier;

    // The empty record, returned by lookups that find nothing.
    StoreData() = default;
    // A record with its built-in texts; prices stay unset.
    StoreData(std::string type, std::string title, std::string body, std::string icon,
              std::vector<std::string> titleTier = {}, std::vector<std::string> bodyTier = {})
        : Type(std::move(type)), Title(std::move(title)), Body(std::move(body)), Icon(std::move(icon)),
          TitleTier(std::move(titleTier)), BodyTier(std::move(bodyTier))
    {}

    bool operator==(const StoreData&) const = default;
};

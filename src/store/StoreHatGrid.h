#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
} // namespace engine

class StoreCanvasCore;
class StoreCanvasItem;
class StoreCanvasManager;
class StoreFunctions;

// The store's hat grid: the hat lists (all hats, the owned ones and the others, each in manifest order),
// the grid holder with one tile per hat, owned hats first, and each hat tile's refresh from the saved
// hat, the hat preview and the grid price. The store screen owns one and lends itself for the icons, the
// preview and the tile taps.
class StoreHatGrid {
public:
    // Object name of the hat grid holder.
    static constexpr const char* gridAllHatName = "all";

    // Reads the three hat lists from the rules; nothing without rules.
    void ReadHatLists(StoreFunctions* rules);
    // The grid's order: the owned hats, then the others.
    std::vector<std::string> GridOrder() const;
    // Makes the holder under `parent` (named `gridName` unless empty) with one tile per name, each locked
    // behind the name before it; a tap on a tile is the screen's tile tap.
    void SetUpHatGrid(StoreCanvasManager& screen, engine::GameObject* parent,
                      const std::vector<std::string>& hatNames, const std::string& gridName);
    void SetUpHatItem(StoreCanvasManager& screen, int index, const std::optional<std::string>& previousHat,
                      const std::string& hatName, engine::GameObject* parent);
    // Shows a hat tile as owned (worn or not), locked, or previewed with its grid price.
    static void UpdateItemHat(const StoreCanvasCore& screen, StoreCanvasItem& item);

    // Template names of a hat tile and of the grid holder.
    std::string hatItemTemplate;
    std::string scrollHatHolderTemplate;
    std::vector<std::string> hats;
    std::vector<std::string> ownedHats;
    std::vector<std::string> unownedHats;
};

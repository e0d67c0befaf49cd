#pragma once

#include <string>

namespace engine {
class Camera;
class Engine;
class GameObject;
} // namespace engine

class StoreCanvasManager;
class StoreItemSpriteReference;
class WobzelDemoContainer;
class WobzelDollStore;

// The store screen's content: the scaled canvas with its star counter, header, arrows and dots, the page
// area, the promotional video's overlay and both wait overlays, the toolkit back and play buttons, and the
// templates of a page, the three tile kinds, the hat grid holder and the featured panel. Placeholder art
// comes from the "StoreScreen" sprite collection.
class StoreScreenTemplates {
public:
    StoreScreenTemplates() = delete;

    static constexpr const char* Art = "StoreScreen";
    static constexpr const char* PageTemplate = "StorePage";
    static constexpr const char* ItemTemplate = "StoreItemTile";
    static constexpr const char* HatItemTemplate = "StoreHatTile";
    static constexpr const char* ShirtTemplate = "StoreShirtTile";
    static constexpr const char* HatHolderTemplate = "StoreHatGrid";
    static constexpr const char* SidePanelTemplate = "StoreSidePanel";

    // Registers the page, tile and grid templates.
    static void Register(engine::Engine& eng);
    // Builds the screen around the scene's figure, demo holder and sprites; returns the screen.
    static StoreCanvasManager* BuildScreen(engine::Camera& camera, WobzelDollStore* doll,
                                           WobzelDemoContainer* demo, StoreItemSpriteReference* sprites);

    static void BuildPage(engine::GameObject& root);
    static void BuildItemTile(engine::GameObject& root);
    static void BuildHatTile(engine::GameObject& root);
    static void BuildShirtTile(engine::GameObject& root);
    static void BuildHatGrid(engine::GameObject& root);
    // The featured panel (a page's icon, texts and price, arrows and dots; the whole panel is its button).
    static void BuildSidePanel(engine::GameObject& root);
    // The panel's template and where it and the pages stand on a wide screen.
    static void PlaceFeaturedPanel(StoreCanvasManager& screen);
    // The promotional video's overlay on the canvas: picture, loader, buy and close controls.
    static void BuildVideoOverlay(engine::GameObject& canvas, StoreCanvasManager& screen);
    // The cover that keeps the toolkit buttons' taps off while the overlay shows.
    static void BuildVideoBlocker(StoreCanvasManager& screen);
};

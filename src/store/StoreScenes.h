#pragma once

namespace engine {
class Engine;
class GameObject;
} // namespace engine

class StoreFunctions;
class StoreItemSpriteReference;
class WobzelDollStore;

// The store scene's content: the store's rules object with its sprite reference, the dressed figure
// ("StoreFigure") and the effect demo with its own camera ("StoreDemoHolder").
class StoreScenes {
public:
    // Registers the "Store" scene.
    static void Register(engine::Engine& eng);
    // Builds the scene's objects and dresses both figures from the saved choices.
    static void BuildStoreScene();
    // The sprite reference over the store's placeholder sprite collections.
    static StoreItemSpriteReference* AddSpriteReference(engine::GameObject& object);
    // A figure on its bike: character, hat, bike, wheels, booster and, for the demo, the landing.
    static WobzelDollStore* BuildFigure(engine::GameObject& root, StoreItemSpriteReference& sprites,
                                        bool withLanding);
};

#pragma once

#include <string>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

// The templates of the hill's creature rides: the bird cannon ("BirdCannon"), the flapping bird
// ("Flatchy") with its feather, the shopping cart ("ShoppingCart"), the whale bird ("WhaleBird") with
// the junk it barfs, and the jellyfish ("Jellyfish"), registered by their exact names for the hill's
// factory. Art comes from the sprite collection "Creatures"; trash junk shows the blast objects' trash
// sprites.
class CreatureTemplates {
public:
    CreatureTemplates() = delete;

    // The sprite collection of the creatures.
    static constexpr const char* ArtCollection = "Creatures";
    // Template names of the pieces.
    static constexpr const char* FeatherTemplate = "FlatchyFeather";
    static constexpr const char* FishboneTemplate = "WhaleFishbone";
    static constexpr const char* SmallTrashTemplate = "WhaleTrashItemSmall";
    static constexpr const char* TrashTemplate = "WhaleTrashItem";

    // Registers the creatures and their pieces.
    static void Register(engine::Engine& eng);

    static void BuildBirdCannon(engine::GameObject& root);
    static void BuildFlatchy(engine::GameObject& root);
    static void BuildShoppingCart(engine::GameObject& root);
    static void BuildWhaleBird(engine::GameObject& root);
    static void BuildJellyfish(engine::GameObject& root);
};

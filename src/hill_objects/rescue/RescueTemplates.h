#pragma once

namespace engine {
class Engine;
class GameObject;
} // namespace engine

// The templates of the rescue shark ("RescueShark") and the rescue fly ("RescueFly") with their
// debris and worms, registered by their exact names for the hill's factory. Art comes from the sprite
// collection "Rescue"; the trash pictures from the hill objects' collection, the explosion and smoke
// templates are the shared ones of `HillObjectTemplates`.
class RescueTemplates {
public:
    RescueTemplates() = delete;

    // The sprite collection of the rescue creatures.
    static constexpr const char* ArtCollection = "Rescue";
    // Template names of the pieces the creatures throw out.
    static constexpr const char* SharkDebrisTemplate = "SharkDebris";
    static constexpr const char* FlyWormTemplate = "FlyWorm";
    static constexpr const char* FlyDebrisTemplate = "FlyDebris";

    // Registers the creatures and their pieces.
    static void Register(engine::Engine& eng);

    static void BuildShark(engine::GameObject& root);
    static void BuildFly(engine::GameObject& root);
};

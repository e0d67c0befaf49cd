#pragma once

namespace engine {
class Engine;
class GameObject;
} // namespace engine

// The templates of what hangs, strikes or falls from the sky: the flaming asteroid ("Asteroid") and
// trash can ("AsteroidTrash"), the plane ("Airplane"), the sky band's rock ("MeteoriteSky"), the cloud
// with a hook ("CloudHook"), the punching cloud ("CloudPunch") and its bolt ("Lightning"). Registered
// by their exact names; art comes from the sprite collection "SkyHazards", the explosion, smoke and
// trash pieces are the shared ones of `HillObjectTemplates`.
class SkyHazardTemplates {
public:
    SkyHazardTemplates() = delete;

    // The sprite collection of these objects.
    static constexpr const char* ArtCollection = "SkyHazards";
    static constexpr const char* MeteoriteSkyTemplate = "MeteoriteSky";
    static constexpr const char* LightningTemplate = "Lightning";

    // Registers every template of the sky.
    static void Register(engine::Engine& eng);

    static void BuildAsteroid(engine::GameObject& root, bool trashCan);
    static void BuildAirplane(engine::GameObject& root);
    static void BuildMeteoriteSky(engine::GameObject& root);
    static void BuildCloudHook(engine::GameObject& root);
    static void BuildCloudPunch(engine::GameObject& root);
    static void BuildLightning(engine::GameObject& root);
};

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {
class Engine;
class GameObject;
class Sprite;
class SpriteRenderer;
class ToolkitSprite;
} // namespace engine

class SpriteRendAnim;

// The templates of the hill's vehicles: the monster truck ("MonsterTruck"), the rocket ship
// ("RocketShip") and the little self-driving car ("CarDrive"), registered by their exact names for the
// hill's factory. Art comes from the sprite collection "Vehicles"; the explosion and smoke templates are
// the shared ones of `HillObjectTemplates`.
class VehicleTemplates {
public:
    VehicleTemplates() = delete;

    // The sprite collection of the vehicles.
    static constexpr const char* ArtCollection = "Vehicles";

    // Registers the three templates.
    static void Register(engine::Engine& eng);

    static void BuildMonsterTruck(engine::GameObject& root);
    static void BuildRocketShip(engine::GameObject& root);
    static void BuildCarDrive(engine::GameObject& root);

    // A child with a sprite of the collection at a local position.
    static engine::GameObject* AddSprite(engine::GameObject& parent, const std::string& name,
                                         const std::string& sprite, engine::Vec3 local);
    // A child with a looping frame-clip player "Play" of the collection's sprites `frames` (the
    // vehicles' own unless another is named), shown on its own sprite renderer, stopped and switched off
    // until its owner plays it.
    static SpriteRendAnim* AddClip(engine::GameObject& parent, const std::string& name,
                                   const std::vector<std::string>& frames, float fps, engine::Vec3 local,
                                   const std::string& collection = ArtCollection);
    // Inactive wreck pieces (loose bodies) inside `root`, released by the explosion.
    static std::vector<engine::GameObject*> AddWreck(engine::GameObject& root,
                                                     const std::vector<std::string>& sprites,
                                                     const std::vector<engine::Vec3>& places, float mass);
};

#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {
class Engine;
class GameObject;
class SpriteRenderer;
} // namespace engine

class SpriteRendAnim;

// The templates of the rescue hamster ball ("RescueHamster", with its pellet "HamsterPellet" and
// debris "HamsterDebris") and the rescue slug ("RescueSlug", with its debris "SlugDebris"),
// registered by their exact names for the hill's factory. Placeholder art of the sprite collections
// "RescueHamster" and "RescueSlug".
class RescueRideTemplates {
public:
    RescueRideTemplates() = delete;

    static constexpr const char* HamsterArt = "RescueHamster";
    static constexpr const char* SlugArt = "RescueSlug";
    static constexpr const char* PelletTemplate = "HamsterPellet";
    static constexpr const char* HamsterDebrisTemplate = "HamsterDebris";
    static constexpr const char* SlugDebrisTemplate = "SlugDebris";

    // Registers the templates.
    static void Register(engine::Engine& eng);

    static void BuildRescueHamster(engine::GameObject& root);
    static void BuildRescueSlug(engine::GameObject& root);
    // The slug's debris piece.
    static void RegisterSlugPieces(engine::Engine& eng);

    // One clip of a frame-clip player: its name, rate and sprite names of `collection`.
    struct ClipDef {
        std::string name;
        float fps = 12.0f;
        std::vector<std::string> frames;
    };
    // A child with a sprite renderer and a frame-clip player of `clips` (the first shown), at a local
    // position.
    static SpriteRendAnim* AddClips(engine::GameObject& parent, const std::string& name,
                                    const std::string& collection, const std::vector<ClipDef>& clips,
                                    engine::Vec3 local);
    // A child with a sprite renderer showing a sprite of `collection`, at a local position.
    static engine::SpriteRenderer* AddRendererSprite(engine::GameObject& parent, const std::string& name,
                                                     const std::string& collection, const std::string& sprite,
                                                     engine::Vec3 local);
};

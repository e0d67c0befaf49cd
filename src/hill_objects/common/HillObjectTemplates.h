#pragma once

#include <initializer_list>
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/toolkit/SpriteAnimator.h"

namespace engine {
class Engine;
class GameObject;
} // namespace engine

// The templates of the drop's start and blast objects: the bike, the start ramps, the start explosives,
// the hill's bomb, small eye, trash can and toaster, their explosion, debris and trash pieces. Each is a
// builder registered by its exact name from `Register`, the folder's one registration call, so the hill's
// factory and the run scene copy them by name. Art comes from the sprite collection "HillObjects".
class HillObjectTemplates {
public:
    // The sprite collection of these objects.
    static constexpr const char* ArtCollection = "HillObjects";
    // Placeholder art of the pickups (stars, tickets, money).
    static constexpr const char* PickupArt = "Pickups";
    // Template names of the shared pieces.
    static constexpr const char* ExplosionTemplate = "Explosion";
    static constexpr const char* DebrisTemplate = "TNTDebris";
    static constexpr const char* TrashTemplate = "Trash";
    static constexpr const char* SmokeTemplate = "RocketSmoke";
    static constexpr const char* BrokeBikeTemplate = "BrokeBike";
    // The placed star (no body, pooled) and the star objects fling out (with a body).
    static constexpr const char* StarTemplate = "Star";
    static constexpr const char* FlungStarTemplate = "StarFall";

    // Registers every template of the folder.
    static void Register(engine::Engine& eng);
    // The run scene's starter bike: a copy of "Bike" with the golden role cleared, its wheels on the
    // ground at `x`, under `parent`.
    static engine::GameObject* BuildStarterBike(engine::GameObject* parent, float x);

    // One clip: its name, rate, wrap and frames by sprite name of the collection (these objects' own
    // unless another is named).
    static void AddClip(engine::SpriteAnimator& animator, const std::string& name, float fps,
                        engine::ClipWrap wrap, std::initializer_list<const char*> frames,
                        const std::string& collection = ArtCollection);
    // A child with a sprite of the collection, at a local position.
    static engine::GameObject* AddSpriteChild(engine::GameObject& parent, const std::string& name,
                                              const std::string& sprite, engine::Vec3 local);
    // The hill's spacing data on a template root: half its width and its spacing layer.
    static void AddStats(engine::GameObject& root, float halfWidth, const std::string& layer = "Default");

private:
    static void BuildBike(engine::GameObject& root);
    static void BuildBrokeBike(engine::GameObject& root);
    static void RegisterPickups(engine::Engine& eng);
    static void RegisterPowerLines(engine::Engine& eng);
    static void RegisterRamps(engine::Engine& eng);
    static void RegisterBlasts(engine::Engine& eng);
    static void RegisterPieces(engine::Engine& eng);
};

#include "engine/scene/GameObject.h"

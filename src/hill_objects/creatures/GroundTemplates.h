#pragma once

#include <initializer_list>
#include <string>

#include "engine/base/Math.h"
#include "engine/toolkit/SpriteAnimator.h"

namespace engine {
class Engine;
class GameObject;
} // namespace engine

// The templates of the hill's ground creatures (drool dude, eyeball dude, eye stalks, man-bear, worm
// and grub, the boulder with a mouth) and of its kicking and spiking props (boot, umbrella, spikes,
// spike ball, forks), each registered by its exact name for the hill's factory. Art comes from the
// sprite collection "GroundCreatures".
class GroundTemplates {
public:
    // The sprite collection of these objects.
    static constexpr const char* ArtCollection = "GroundCreatures";

    // Registers every template of the ground creatures and props.
    static void Register(engine::Engine& eng);

    // A child with a sprite of the collection at a local position.
    static engine::GameObject* AddSprite(engine::GameObject& parent, const std::string& name,
                                         const std::string& sprite, engine::Vec3 local);
    // One clip of the collection's sprites.
    static void AddClip(engine::SpriteAnimator& animator, const std::string& name, float fps,
                        engine::ClipWrap wrap, std::initializer_list<const char*> frames);

private:
    static void RegisterCreatures(engine::Engine& eng);
    static void RegisterProps(engine::Engine& eng);
};

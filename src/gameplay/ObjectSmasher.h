#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider2D;
class Collision2D;
class GameObject;
} // namespace engine

// A contact area that blows up the static scenery in its way (with a small explosion and a sound at
// most every 0.75 s) and shoves loose bodies along `angle` with `force`, unlocking bikes it shoves.
// The pickups, the character and the ground are never touched. Set on templates.
class ObjectSmasher : public engine::Cloneable<ObjectSmasher> {
public:
    // Seconds between two explosion sounds, and the small explosion's scale and depth step.
    static constexpr float ExplosionSFXSpacing = 0.75f;
    static constexpr float ExplosionScale = 0.8f;
    static constexpr float ExplosionDepth = 1.0f;

    // Counts down the explosion-sound spacing while the world runs.
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Blows the object up (or its drawn parent when it has no renderer of its own).
    void DestroyObjectInFront(engine::GameObject* obj);

    // Template of the small explosion.
    std::string explosionTemplate;
    // Layers (bit per layer) and objects left alone.
    uint32_t ignoreLayers = 0;
    std::vector<engine::Handle<engine::GameObject>> ignoreObjects;
    // The shove on loose bodies: continuous force and its direction in degrees.
    float force = 0.0f;
    float angle = 0.0f;
    // Blow up what it smashes; leave static scenery alone; blow up loose bodies too.
    bool explodeObjects = false;
    bool ignoreStaticObjects = false;
    bool smashPhysicsObjects = false;
    // Contacts are handled while set.
    bool activeDetect = true;
    // Seconds until the next explosion sound may play.
    float explosionSFXDelay = 0.0f;

private:
    void HandleContact(engine::GameObject* other);
    void SmallExplosion(engine::Vec3 at);
};

#pragma once

#include <string>
#include <utility>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Collision2D;
class GameObject;
} // namespace engine

// The hill's bomb: it explodes once when the character, the slug, the rescue fly or a monster truck
// touches it (the ground too, with `explodeOnGround`), blasting bodies outward; the character is pushed
// only while it rides nothing, and the fly's rider through the fly's own controller. Its object carries
// its collider, renderer and body; the help drop and the death wheel place it too.
class Bomb : public engine::Cloneable<Bomb> {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    float maxRange = 7.5f;
    float multiplier = 5.0f;
    // Extra factor on the character's push.
    float wobzelAddtionalMultiplier = 1.25f;
    bool explodeOnGround = false;
    std::string ExplosionTemplate;
    std::string explosionAudio = "explosion-bomb";
    bool hideAfterExplosion = true;
    bool destroyAfterExplosion = true;
    std::string debrisTemplate;
    // Lowest and one past the highest number of debris pieces, laid on a ring of `debrisRadius`.
    std::pair<int, int> debrisMinMax{0, 0};
    float debrisRadius = 0.0f;
    bool isTriggered = false;
    engine::Handle<engine::GameObject> explosionObj;

    // Whether a touching collider of this name sets the bomb off.
    bool SetsOff(const std::string& name) const;
    // Sets the bomb off (once); `isWobzel` counts a bomb hit for the character.
    void TriggerBomb(bool isWobzel);
    // Sound, explosion sprite and the debris ring.
    void Explosion();
    // The radial blast with the character's, the fly's and the slug's rules.
    void Explode();
};

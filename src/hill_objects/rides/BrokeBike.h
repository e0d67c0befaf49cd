#pragma once

#include <string>

#include "engine/scene/Component.h"

// The wreck a golden bike leaves when its ride ends: it goes off once ("explosion-other" and an
// explosion sprite) and blasts everything within `maxRange` but the character, which flings its own
// pieces away. The pieces remove themselves after `pieceLifetime` seconds; once it has no children
// left the wreck removes itself, also while the run is paused. Template "BrokeBike".
class BrokeBike : public engine::Cloneable<BrokeBike> {
public:
    // The explosion, the blast, and the pieces' clocks.
    void Start() override;
    // Gone once childless.
    void Update() override;

    // Template of the explosion sprite.
    std::string ExplosionTemplate;
    // The blast's radius (world units) and strength.
    float maxRange = 2.0f;
    float multiplier = 0.5f;
    // Seconds of game time each piece lasts.
    float pieceLifetime = 3.0f;

    // The sound and the explosion sprite, a child of the wreck.
    void Explosion();
    // The radial blast on every body in range except the character's; an eye on a stick is knocked
    // down as well.
    void Explode();
};

#pragma once

#include <string>

#include "engine/scene/Component.h"

// One dangling leg of the bird cannon: it swings about z on game time while the run is not paused,
// until the bird dies and stops it. On each leg child of the "BirdCannon" template.
class BirdCannonLeg : public engine::Cloneable<BirdCannonLeg> {
public:
    // The swing: world rotation = angle × sin(game time × speed × direction) - angle × direction / 2.
    void Update() override;

    // Radians per second of game time.
    float speed = 1.0f;
    // Swing size in degrees.
    float angle = 5.0f;
    // 1 or -1: which way it swings first.
    int direction = 1;
    // The bird died: the leg hangs still.
    bool stopped = false;

    // The leg's angle (degrees about z) at a game time.
    float AngleAt(double gameTime) const;
};

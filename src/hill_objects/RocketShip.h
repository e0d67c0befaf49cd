#pragma once

#include <string>

#include "engine/scene/Component.h"

// The rocket ship the character can ride; holding the finger down boosts it.
class RocketShip : public engine::Cloneable<RocketShip> {
public:
    std::string ClassName() const override { return "RocketShip"; }

    // The boost runs.
    bool isBoosting = false;

    // Starts the boost (every frame while the finger is held).
    void Propel();
    // Ends the boost (the finger was lifted).
    void Stop();
    // The follow wall caught the ship: it is turned back down the hill.
    void BounceOffLeft();
};

#pragma once

#include <string>

#include "engine/scene/Component.h"

// An asteroid of the space rain and the help shower ("Asteroid", "AsteroidTrash"). The hill keeps one
// that fell under the ground near the character and removes one left behind. Its impact arrives with
// the asteroid itself.
class Asteroid : public engine::Cloneable<Asteroid> {
public:
    std::string ClassName() const override { return "Asteroid"; }
};

#pragma once

#include <string>

#include "engine/scene/Component.h"

// An authoring helper of the hat pictures that has no part in a running game: it removes itself
// as soon as its object starts.
class HatColliderGen : public engine::Cloneable<HatColliderGen> {
public:
    void Start() override;
};

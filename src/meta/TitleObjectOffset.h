#pragma once

#include <string>

#include "engine/scene/Component.h"

// Marks a title prop that rests above its ground contact: the title's scatter raises it by Offset
// after putting it on the hill.
class TitleObjectOffset : public engine::Cloneable<TitleObjectOffset> {
public:
    // Height of the prop's resting point above the ground contact, world units.
    float Offset = 0.0f;
};

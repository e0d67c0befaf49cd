#pragma once

#include <string>

#include "engine/scene/Component.h"

// Marks a fork stuck in the hill ("Fork1", "Fork2", "Spork1", "Spork2"). Its tines are a trigger
// collider named as the object, which the character's own trigger handler impales a fast fall on.
class Fork : public engine::Cloneable<Fork> {};

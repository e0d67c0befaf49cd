#pragma once

#include <string>

#include "engine/scene/Component.h"

// Marks a plain start ramp ("Ramp", "BigRamp", "RampOven", ...): it launches through its name alone,
// which the bike's wheel reports to the character, so the marker has no behaviour of its own.
class BasicRamp : public engine::Cloneable<BasicRamp> {};

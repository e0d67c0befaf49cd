#pragma once

#include <string>

#include "engine/base/Math.h"

namespace engine {
class GameObject;
}

// Stars thrown out by hill objects (the golden bike's smash, the lunchbox): each a copy of a bodied
// star template named "Star" under the hill's physics container, at the thrower's spot brought 1.1
// toward the viewer and then set to local depth 0, given an impulse and a quarter second before the
// magnet may pull it, so it first flies clear.
class StarFling {
public:
    StarFling() = delete;

    // Seconds a flung star keeps clear of the magnet.
    static constexpr float FlungMagnetDelay = 0.25f;
    // How far toward the viewer the star is brought before its depth is reset.
    static constexpr float TowardViewer = 1.1f;

    // One star of `starTemplate` at world `at` pushed by `impulse`; nullptr when the template is
    // unknown (logged once per call).
    static engine::GameObject* Fling(const std::string& starTemplate, engine::Vec3 at, engine::Vec2 impulse);
};

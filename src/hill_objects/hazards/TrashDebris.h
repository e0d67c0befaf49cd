#pragma once

#include <string>

#include "engine/base/Math.h"

namespace engine {
class GameObject;
}

// Loose pieces thrown out of a burst object (a trash can, a start explosive, a crate): copies of a
// piece template named "Debris" under the hill's physics container, each turned by a whole number of
// degrees, dressed with a numbered sprite and optionally kicked along a direction. The hill's clean-up
// removes them later.
class TrashDebris {
public:
    // How the pieces of one burst look and fly.
    struct Pieces {
        std::string templateName;
        int count = 15;
        // Sprite "<prefix><number>", the number drawn from 1..spriteCount, written with two digits.
        std::string spritePrefix = "Trash_";
        int spriteCount = 18;
        // Random spread of the spawn point (x and y ranges, both ends included).
        engine::Vec2 spreadX{0.0f, 0.0f};
        engine::Vec2 spreadY{0.0f, 0.0f};
        // Impulse along the direction, drawn between these sizes; 0 and 0 give none.
        float minImpulse = 0.0f;
        float maxImpulse = 0.0f;
    };

    // The trash can's pieces: 15 "Trash_01".."Trash_18" kicked 0.25..2.
    static Pieces TrashcanPieces(const std::string& templateName);
    // The sprite name of piece number `number` (1-based): the prefix and two digits.
    static std::string SpriteName(const std::string& prefix, int number);
    // Makes the pieces at `at`, kicked along `direction` (length 1). Returns how many were made (0
    // without a template).
    static int Spawn(const Pieces& pieces, engine::Vec3 at, engine::Vec2 direction);
};

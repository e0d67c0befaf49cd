#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class SpriteAnimator;
}

// The lunchbox on the hill: the character's touch opens it once ("Lunchbox_Treasure" clip and
// "lunchbox-open"), and 0.2 s later it throws out between the economy's "lunchboxtreasure-starspawnmin"
// and "-max" stars, both included. It stays open until the hill clears it. Template "LunchboxTreasure".
class Lunchbox_Treasure : public engine::Cloneable<Lunchbox_Treasure> {
public:
    // Takes its animator.
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Template of the stars it throws (a bodied star).
    std::string StarTemplate;
    // Opened.
    bool isTriggered = false;
    engine::Handle<engine::SpriteAnimator> anim;

    // Opens the box once and throws the stars 0.2 s of game time later.
    void Trigger();
    engine::Routine SpawnStarsOnOpen();
    // Throws the stars: up, a little to either side.
    void SpawnStars();
};

#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class SpriteAnimator;
}

// The boulder of hill 1 with a mouth ("Boulder2"): it opens its mouth while the character is within
// `maxRange` and closes it once the character is a unit further away, so it never flickers at the
// edge. Needs a sprite animator with the clips "Boulder2" (opening) and "Boulder2_Close".
class Boulder2 : public engine::Cloneable<Boulder2> {
public:
    void Awake() override;
    // Opens or closes by the character's distance unless the run is paused.
    void Update() override;

    // Distance (world units) within which the mouth opens.
    float maxRange = 5.0f;
    // The mouth is open.
    bool isTriggered = false;
    engine::Handle<engine::SpriteAnimator> anim;

    // How much further than `maxRange` the character must go before the mouth closes.
    static constexpr float CloseMargin = 1.0f;
    // Volume of the opening sound.
    static constexpr float OpenVolume = 0.6f;

    // Opens the mouth (once until closed) with one of its five sounds.
    void TriggerPuke();
    // Closes an open mouth.
    void TriggerUnPuke();
    // Opens or closes for the character at distance `d`.
    void CheckDistance(float d);
};

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Collision2D;
class GameObject;
class Rigidbody2D;
} // namespace engine

// Gives a prop a random impact sound when something hits it. A per-object cooldown keeps an object
// that bounces or rests on the prop quiet, a spacing keeps the prop itself from sounding too often,
// and a minimum relative speed, a layer filter and a list of ignored objects weed out soft or
// unwanted touches. Sometimes a sounding hit also makes the character cry out. Set on hill-object
// templates; the prop needs a collider.
class HitSFX : public engine::Cloneable<HitSFX> {
public:
    // An object that hit recently and is held off until its cooldown runs out.
    struct RecentHit {
        int objID = 0;
        float cooldown = 0.0f;
    };

    // Finds the prop's own body (it may have none).
    void Start() override;
    // Counts down the spacing and the cooldowns.
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    // A touch that goes on keeps the toucher's cooldown from running out.
    void OnCollisionStay2D(const engine::Collision2D& collision) override;

    // Sound names, one drawn per sounding hit.
    std::vector<std::string> sfxNames;
    // Seconds the prop stays silent after a sounding hit (0: no spacing).
    float hitSpacing = 0.0f;
    // Seconds an object stays silent after its last touch (0: no per-object cooldown).
    float cooldownSpacing = 0.0f;
    // Smallest relative speed, world units per second, that sounds (0: no test).
    float minVelocity = 0.0f;
    // Only objects on the layer of this name sound ("" for any layer).
    std::string specificLayer;
    // Chance 0..1 that a sounding hit also plays the character's hit voice.
    float chanceToPlayWobzelSFX = 0.0f;
    // Objects whose hits are ignored.
    std::vector<engine::Handle<engine::GameObject>> ignoreObjects;

    bool canPlaySFX = true;
    // Seconds left of the spacing.
    float timeToPlay = 0.0f;
    engine::Handle<engine::Rigidbody2D> selfRB;
    std::vector<RecentHit> recentHits;

    // The character's hit voice; wired by the gameplay when the character exists.
    static std::function<void()> wobzelHitSFX;

private:
    RecentHit* FindRecent(int objID);
};

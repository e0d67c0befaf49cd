#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "gameplay/RunCharacter.h"

namespace engine {
class Collider2D;
class GameObject;
} // namespace engine

// The portal start ramp: the character's own collider entering its trigger hands the character to its
// portal trick (it vanishes with its bike and comes out far down the hill), once, while the ramp plays a
// stretched figure of character and bike dressed like them diving into the portal. The figure is an
// inactive child with "Hat", "HatSprite" and, under "Bike", "Wheel-Front", "Wheel-Back" and "Rocket".
class PortalRamp : public engine::Cloneable<PortalRamp> {
public:
    void Start() override;
    // Keeps its held body awake until the trick started: the seated character's body sleeps.
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    engine::Handle<engine::GameObject> animatedWobzelClone;
    engine::Handle<engine::Collider2D> rampTrigger;
    bool isTriggered = false;
    // Seconds of the portal entry; the character's trick waits as long before it travels.
    static constexpr float stretchTime = RunCharacter::PortalStretchTime;
    // Growth of the figure's scale while it enters, and its move while it shrinks into the portal.
    engine::Vec3 stretchAmount{5.5f, 0.0f, 0.0f};
    engine::Vec3 endPointOffset{40.0f, 13.0f, 0.0f};

    // Shows, dresses and stretches the figure.
    void StartWobzelAnimation();
    // Dresses the figure like the character and its ride.
    void SetUpWobzelClone();
    // Shrinks the figure into the portal and hides it.
    void FinishWobzelAnimation();
    // Gives the figure's "Bike/<findObject>" the sprite (and with `matchRotation` the world rotation)
    // of the ride's child of that name.
    void MatchBikeSprite(const std::string& findObject, bool matchRotation);
};

#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

// The ticket on the hill: collected like a star (range, touch, or the ticket magnet's pull, which
// has no delay and leaves its collider on), it gives the character the run's ticket for the death
// wheel, then grows and shrinks over a turning starburst and is gone about a second later. One at a
// time on the hill; built from the template "Ticket".
class Ticket : public engine::Cloneable<Ticket> {
public:
    // Collection by range, then the ticket magnet (nothing while paused or collected).
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // The burst graphic behind the ticket; none: the ticket goes at once when collected.
    engine::Handle<engine::Transform> starburst;
    // The magnet is pulling the ticket.
    bool isMagnetized = false;
    // Collection radius, world units.
    float maxRange = 1.5f;
    // Collected.
    bool isTriggered = false;
    // Target of the current pull step.
    engine::Vec3 WobzelPos;

    // Collects the ticket once and starts its flourish (or destroys it without a starburst).
    void Collected();
    // The ticket magnet's pull: the star's pull with the collider left on.
    engine::Routine Attract();
    // The second half of the flourish: starburst and ticket shrink away, then the ticket goes.
    void FinishCollectAnimation();
};

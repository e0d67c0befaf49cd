/*
 * Chooses which of the spike's looks is visible and switches its collider on.
 */
#include "hill_objects/Spike.h"

#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void Spike::SetRandomSpike()
{
    engine::Transform* self = transform();
    // "Spike1" stands for having looks at all. With `numSpikes` 3 and a draw of 2, "Spike2" is
    // shown and the other two are hidden.
    if (self->Find("Spike1") != nullptr) {
        const int shown = engine::Random::RangeIntInclusive(1, numSpikes);
        for (int n = 1; n <= numSpikes; ++n) {
            if (engine::Transform* look = self->Find("Spike" + std::to_string(n))) {
                look->gameObject()->SetActive(n == shown);
            }
        }
    }
    if (engine::Collider2D* collider = spikeCollider.Get()) {
        collider->SetEnabled(true);
    }
}

/*
 * Shows one random look of a ground spike and keeps a damaged spike out of the pool. `Awake`
 * records the child renderers and draws the first look; `OnDisable` checks that record when the
 * spike is parked and destroys the object if a piece is missing.
 */
#include "hill_objects/hazards/Spike.h"

#include "engine/base/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void Spike::Awake()
{
    if (spikeCollider.Get() == nullptr) {
        spikeCollider = GetComponent<engine::Collider2D>();
    }
    rendList.clear();
    for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        // The spike's own renderer is left out: only the child pieces count as looks that can be
        // lost.
        if (renderer->gameObject() != gameObject()) {
            rendList.emplace_back(renderer);
        }
    }
    SetRandomSpike();
}

void Spike::OnDisable()
{
    // Being destroyed disables the object too, so the first test keeps it from asking for its
    // destruction a second time.
    if (!IsDestroying() && LostLookPieces()) {
        engine::Engine::Current().Destroy(gameObject());
    }
}

bool Spike::LostLookPieces() const
{
    for (const auto& handle : rendList) {
        const engine::Renderer* renderer = handle.Get();
        if (renderer == nullptr || renderer->IsDestroying()) {
            return true;
        }
    }
    return false;
}

void Spike::SetRandomSpike()
{
    engine::Transform* self = transform();
    if (self->Find("Spike1") != nullptr) {
        const int shown = engine::Random::RangeIntInclusive(1, numSpikes);
        for (int n = 1; n <= numSpikes; ++n) {
            // Gaps in the numbering are skipped, but a missing look can still be drawn, and then
            // none shows. With `numSpikes` 3 and a draw of 2, "Spike1" and "Spike3" go off and
            // "Spike2" on.
            if (engine::Transform* look = self->Find("Spike" + std::to_string(n))) {
                look->gameObject()->SetActive(n == shown);
            }
        }
    }
    if (engine::Collider2D* collider = spikeCollider.Get()) {
        collider->SetEnabled(true);
    }
}

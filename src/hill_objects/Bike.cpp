#include "hill_objects/Bike.h"

#include "core/EconomyLoader.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameplay/Wobzel.h"

void Bike::Start()
{
    Wobzel* wobzel = Wobzel::instance.Get();
    if (starterBike && wobzel != nullptr && wobzel->StartAttachObject.Get() == gameObject()) {
        wobzel->isRidingBike = true;
    }
}

void Bike::Propel()
{
    if (!starterBike) {
        return;
    }
    if (auto* frame = GetComponent<engine::Rigidbody2D>()) {
        // Each stroke adds the fitted wheel's speed along the ground.
        frame->AddForce({EconomyLoader::Wheel0Speed * frame->mass(), 0.0f}, engine::ForceMode2D::Impulse);
    }
}

// The pedalling figure, its clips and the booster arrive with the bike's art; until then the
// character's calls reach a bike that only pedals.

void Bike::ShowAnims() {}

void Bike::PlayAnims() {}

void Bike::SetFrameRate(float /*fps*/) {}

void Bike::StartRocket() {}

void Bike::HideAnims() {}

void Bike::StopAnims() {}

/*
 * Keeps the character's riding flag in step with `wobzelRidingThisCart`, while `riddenOnce`
 * outlives the single ride so that getting in again is not counted twice.
 */
#include "hill_objects/rides/ShoppingCart.h"

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/scene/Transform.h"
#include "gameplay/RunCharacter.h"
#include "hill_objects/common/HillChoices.h"
#include "hill_objects/rides/RideProtocol.h"

void ShoppingCart::Start()
{
    const engine::Vec3 at = transform()->position();
    transform()->SetPosition({at.x, at.y, cartDepth});
}

void ShoppingCart::OnDestroy()
{
    // Without this the character would keep its riding flag after the cart is gone.
    StopRide();
}

void ShoppingCart::StartRide()
{
    if (wobzelRidingThisCart) {
        return;
    }
    if (RunCharacter* wobzel = RideProtocol::Character()) {
        wobzel->RunFlag(RunCharacter::Flag::RidingCart) = true;
    }
    wobzelRidingThisCart = true;
    if (riddenOnce) {
        return;
    }
    riddenOnce = true;
    HillChoices::RaiseHill2Counter(SaveManager::lifetimeW2_CartRide);
    EconomyLoader::TrackEvent("cartRide");
}

void ShoppingCart::StopRide()
{
    // Keeps a cart that carries nobody from clearing the flag another cart has set.
    if (!wobzelRidingThisCart) {
        return;
    }
    if (RunCharacter* wobzel = RideProtocol::Character()) {
        wobzel->RunFlag(RunCharacter::Flag::RidingCart) = false;
    }
    wobzelRidingThisCart = false;
}

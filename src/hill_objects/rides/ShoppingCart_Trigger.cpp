/*
 * Passes the character's trigger events on to the cart above it in the hierarchy, entering as
 * `StartRide` and leaving as `StopRide`; other colliders are ignored.
 */
#include "hill_objects/rides/ShoppingCart_Trigger.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "hill_objects/rides/RideProtocol.h"
#include "hill_objects/rides/ShoppingCart.h"

namespace {

// Looked up anew on each event; the result is null when no cart is found, which both handlers
// check.
ShoppingCart* CartOf(const engine::Component& trigger)
{
    return trigger.gameObject()->GetComponentInParent<ShoppingCart>();
}

} // namespace

void ShoppingCart_Trigger::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (ShoppingCart* cart = CartOf(*this); cart != nullptr && RideProtocol::IsCharacter(other)) {
        cart->StartRide();
    }
}

void ShoppingCart_Trigger::OnTriggerExit2D(engine::Collider2D& other)
{
    if (ShoppingCart* cart = CartOf(*this); cart != nullptr && RideProtocol::IsCharacter(other)) {
        cart->StopRide();
    }
}

/*
 * Passes contacts of a shark body on to the shark, so that touching anything but another "Shark"
 * can re-arm its flop, and notes a first touch of a car or cart as a run flag on the character.
 */
#include "hill_objects/rescue/RescueSharkPart.h"

#include "engine/physics/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/RunCharacter.h"
#include "hill_objects/rescue/RescueShark.h"
#include "hill_objects/rides/RideProtocol.h"

namespace {

constexpr const char* OwnPartName = "Shark";

} // namespace

RescueShark* RescueSharkPart::Shark() const
{
    // The parent is asked first; a collider on the root, whose parent carries no shark, falls
    // through to its own object.
    engine::Transform* parent = transform()->parent();
    if (parent != nullptr) {
        if (auto* shark = parent->gameObject()->GetComponent<RescueShark>()) {
            return shark;
        }
    }
    return GetComponent<RescueShark>();
}

void RescueSharkPart::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    if (collision.gameObject == nullptr) {
        return;
    }
    Touch(*collision.gameObject);
    const std::string& name = collision.gameObject->name();
    if (RunCharacter* wobzel = RideProtocol::Character()) {
        if (name == "Car") {
            wobzel->RunFlag(RunCharacter::Flag::SharkRideCar) = true;
        } else if (name == "ShoppingCart") {
            wobzel->RunFlag(RunCharacter::Flag::SharkRideCart) = true;
        }
    }
}

// Stays count too: a part that landed before the flop time was over gets no second enter, so only
// a stay can re-arm it.
void RescueSharkPart::OnCollisionStay2D(const engine::Collision2D& collision)
{
    if (collision.gameObject != nullptr) {
        Touch(*collision.gameObject);
    }
}

void RescueSharkPart::Touch(const engine::GameObject& other)
{
    if (other.name() == OwnPartName) {
        return;
    }
    if (RescueShark* shark = Shark()) {
        shark->SetFlop();
    }
}

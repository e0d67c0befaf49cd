/*
 * Flips a boolean state on each click of a tappable item and shows one of two objects to match.
 * Clicks reach SetOn through a handler that Subscribe adds to the item and Unsubscribe removes.
 * LateUpdate compares the subscribed item with the one item() now gives, and moves the handler
 * when they differ.
 */
#include "engine/toolkit/ToggleButton.h"

#include "engine/scene/GameObject.h"
#include "engine/toolkit/TappableItem.h"

namespace engine {

// The subscribed item and click token stay at their defaults, so the copy makes its own
// subscription and does not touch the original's handler.
ToggleButton::ToggleButton(const ToggleButton& other)
    : Cloneable<ToggleButton>(other), onStateObject(other.onStateObject),
      offStateObject(other.offStateObject), on(other.on), explicitItem(other.explicitItem)
{}

void ToggleButton::SetOn(bool value)
{
    if (value == on) {
        return;
    }
    // The state and the shown objects change before the event, so a subscriber that reads IsOn
    // sees the new value.
    on = value;
    ShowState();
    toggled.Raise(*this);
}

TappableItem* ToggleButton::item() const
{
    if (TappableItem* explicitOne = explicitItem.Get()) {
        return explicitOne;
    }
    return gameObject() != nullptr ? gameObject()->GetComponent<TappableItem>() : nullptr;
}

void ToggleButton::SetItem(TappableItem* value)
{
    explicitItem = Handle<TappableItem>(value);
    if (isActiveAndEnabled()) {
        Subscribe();
    }
}

void ToggleButton::Start()
{
    Subscribe();
    ShowState();
}

void ToggleButton::OnEnable()
{
    Subscribe();
}

void ToggleButton::OnDisable()
{
    Unsubscribe();
}

void ToggleButton::LateUpdate()
{
    // An item added to the object after the toggle is picked up here.
    if (subscribedItem.Get() != item()) {
        Subscribe();
    }
}

void ToggleButton::Subscribe()
{
    // Dropping the old handler first keeps repeated calls, as from OnEnable and then Start, from
    // flipping the toggle twice per click.
    Unsubscribe();
    TappableItem* tappable = item();
    if (tappable == nullptr) {
        return;
    }
    subscribedItem = Handle<TappableItem>(tappable);
    clickToken = tappable->clicked.Add([this](TappableItem&) { SetOn(!on); });
}

void ToggleButton::Unsubscribe()
{
    if (TappableItem* tappable = subscribedItem.Get()) {
        tappable->clicked.Remove(clickToken);
    }
    subscribedItem.Reset();
}

void ToggleButton::ShowState()
{
    if (GameObject* object = onStateObject.Get()) {
        object->SetActive(on);
    }
    if (GameObject* object = offStateObject.Get()) {
        object->SetActive(!on);
    }
}

} // namespace engine

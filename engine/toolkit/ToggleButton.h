#pragma once

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {

class GameObject;
class TappableItem;

// An on/off switch of the toolkit: a click on its item (the object's own tappable item unless another
// is set) flips it. Every change of state, by a click or by SetOn, raises `toggled` once; setting the
// state it already has raises nothing. The on-state and off-state objects, when set, are shown only
// in their state.
class ToggleButton : public Cloneable<ToggleButton> {
public:
    ToggleButton() = default;
    // A copy keeps the settings and the state, not the subscribers.
    ToggleButton(const ToggleButton& other);

    // Shown while on / while off (optional).
    Handle<GameObject> onStateObject;
    Handle<GameObject> offStateObject;

    Event<ToggleButton&> toggled;

    bool IsOn() const { return on; }
    void SetOn(bool value);

    // The item whose clicks flip the toggle; none means the object's own item.
    TappableItem* item() const;
    void SetItem(TappableItem* value);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Subscribe();
    void Unsubscribe();
    void ShowState();

    bool on = false;
    Handle<TappableItem> explicitItem;
    Handle<TappableItem> subscribedItem;
    int clickToken = 0;
};

} // namespace engine

#pragma once

#include <string>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TappableItem;
class Transform;
} // namespace engine

// Press feedback of a button whose pressed look is another object: shrinks ScalingItem while the
// tappable item on this object is held and springs it back on release.
class ScaleButtonItem : public engine::Cloneable<ScaleButtonItem> {
public:
    // Finds the tappable item on this object.
    void Awake() override;
    // Subscribes to the item's press and release.
    void OnEnable() override;
    void OnDisable() override;

    // Scales ScalingItem to 0.9 over 0.25 s.
    void HandlePress();
    // Scales ScalingItem back to 1 over 0.25 s.
    void HandleRelease();

    engine::Handle<engine::Transform> ScalingItem;
    engine::Handle<engine::TappableItem> item;

private:
    // The item's press and release subscriptions; a copied component starts without any.
    engine::SubscriptionList hooks;
};

#pragma once

#include <string>

#include "engine/scene/Component.h"

// A shopping cart standing on the hill that the character can land in. It only reports that the
// character sits in it: the character's cart flag, a hill-2 lifetime counter and an analytics event, the
// last two once per cart. Its child trigger (`ShoppingCart_Trigger`) calls `StartRide` and `StopRide`.
// On the root of the "ShoppingCart" template; built by `CreatureTemplates`.
class ShoppingCart : public engine::Cloneable<ShoppingCart> {
public:
    // The cart stands at depth -6.
    void Start() override;
    // A cart that goes away ends its ride.
    void OnDestroy() override;

    // The cart's depth.
    static constexpr float cartDepth = -6.0f;

    // This cart has been ridden in this run.
    bool riddenOnce = false;
    bool wobzelRidingThisCart = false;

    // The character landed in the cart (ignored while this cart already carries it).
    void StartRide();
    // The character left the cart (only when this cart carries it).
    void StopRide();
};

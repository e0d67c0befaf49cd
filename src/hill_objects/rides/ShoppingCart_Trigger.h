#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Collider2D;
}

// The inside of a shopping cart: a trigger on a child of the cart that tells its cart when the
// character's collider comes in and goes out.
class ShoppingCart_Trigger : public engine::Cloneable<ShoppingCart_Trigger> {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

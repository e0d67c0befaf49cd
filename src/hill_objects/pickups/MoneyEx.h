#pragma once

#include <string>

#include "engine/scene/Component.h"

// The death wheel's exploding money: it bursts in an explosion where it first lands.
class MoneyEx : public engine::Cloneable<MoneyEx> {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // It has burst.
    bool exploded = false;
};

#pragma once

#include <string>

#include "engine/scene/Component.h"

// The bear head of a man-bear: the character's touch (its collider "Wobzel", by collision or trigger)
// pops it off through the `ManBear` on its parent.
class ManBear_Head : public engine::Cloneable<ManBear_Head> {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void Touched(const engine::GameObject* other);
};

#pragma once

#include <string>

#include "engine/scene/Component.h"

// The wall on "FollowWall" that trails the character by 25 units, never moves back, and pushes the
// character (or the ride carrying it) forward when it gets behind. The camera's view stops at it.
class FollowWall : public engine::Cloneable<FollowWall> {
public:
    void Start() override { Move(); }
    void Update() override { Move(); }

    static constexpr float TrailDistance = 25.0f;

    // The largest x reached since the start or the last re-centring.
    float farthestX = -100.0f;
    bool isEnabled = true;

    void TurnOff() { isEnabled = false; }
    void TurnOn() { isEnabled = true; }
    // The per-frame step, also while the world is paused.
    void Move();
};

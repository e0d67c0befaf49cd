#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class ToolkitSprite;
}

// A black-smoke puff: each time it becomes active it takes a random turn and one of the three smoke
// sprites, spins, shrinks to a quarter of its size in 1 s and fades out in its last quarter second,
// then goes back to the smoke pool. It holds still while the world is paused and goes back at once
// when no camera sees it. On the puff template, which carries a toolkit sprite.
class Smoke : public engine::Cloneable<Smoke> {
public:
    // Seconds of the spin and the shrink, the fade's delay and length, and the end scale factor.
    static constexpr float LifeTime = 1.0f;
    static constexpr float FadeDelay = 0.75f;
    static constexpr float FadeTime = 0.25f;
    static constexpr float EndScale = 0.25f;

    // Takes the sprite, its colour and the creation scale.
    void Awake() override;
    // Starts the puff afresh.
    void OnEnable() override;
    // Pauses with the world; goes back to the pool when off screen.
    void Update() override;

    // Ends the puff: back to the pool (tweens stopped where they are), or destroyed without a pool.
    void Kill();

    // The sprite's colour when the puff was created.
    engine::Color initColor = engine::Color::White();
    // The puff's sprite.
    engine::Handle<engine::ToolkitSprite> sprite;
    // The running fade, or an empty handle.
    engine::Tween alphaTween;
    // The local scale the template gave the puff.
    engine::Vec3 creationScale{1.0f, 1.0f, 1.0f};

private:
    // The tweens were paused with the world.
    bool tweensPaused = false;
};

#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "gameplay/HillHazards.h"

namespace engine {
class GameObject;
class Rigidbody2D;
class SpriteAnimator;
} // namespace engine

// The eyeball dude of both hills ("EyeballDude"): the character's touch of its trigger (named
// "EyeballDude") bounces the character up and forward and pops the dude's eyes out. `Eyes` are
// inactive children with bodies; each pop throws copies of them into the hill's physics. It re-arms
// a quarter second after each pop.
class EyeballDude : public engine::Cloneable<EyeballDude, EyeballDudeHazard> {
public:
    // Takes its animator.
    void Awake() override;

    // The eye bodies copied at each pop.
    std::vector<engine::Handle<engine::Rigidbody2D>> Eyes;
    bool isTriggered = false;
    engine::Handle<engine::SpriteAnimator> anim;
    // Times it popped.
    int triggers = 0;

    // Push on the character (right, up) and the seconds until it can pop again.
    static constexpr float PropelRight = 5.0f;
    static constexpr float PropelUp = 10.0f;
    static constexpr float RearmTime = 0.25f;

    // Once until it re-arms: bounces the character, plays its clip and throws its eyes.
    void Trigger() override;

private:
    void PopEyes();
    engine::Routine Rearm();
};

#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider2D;
class Collision2D;
class GameObject;
} // namespace engine

class RescueSlug;

// The rescue slug's front: a static object it touches (not the slug's own and without a body of its
// own) is handed to the slug to smash. Off during the fly-in; the slug switches it on at the pick-up.
// On the front parts of the "RescueSlug" template.
class RescueSlugSmashDetector : public engine::Cloneable<RescueSlugSmashDetector> {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Hands `other` to the slug when it may be smashed.
    void Detect(engine::GameObject& other);

    engine::Handle<RescueSlug> pControl;
    bool activeDetect = true;
};

#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Collision2D;
class GameObject;
} // namespace engine

class RescueShark;

// A part of the rescue shark that touches the ground. Any touch with something that is not the
// shark's own ("Shark") re-arms the shark's flop; touching a car or a shopping cart marks the
// character's shark-ride feats. The shark it belongs to is the one on its parent object.
class RescueSharkPart : public engine::Cloneable<RescueSharkPart> {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;

    // The shark this part belongs to (on the parent object, or on this one for the root's own
    // colliders), or nullptr.
    RescueShark* Shark() const;

private:
    void Touch(const engine::GameObject& other);
};

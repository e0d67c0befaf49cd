#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/toolkit/TapShape.h"

namespace engine {

// A box that touches hit, in object space. With a zero size it takes the bounds of the object's renderer
// (a toolkit sprite or text). A tappable item needs one on its object; on its own it is a blocker that
// swallows touches (overlays, modal panels).
class TapCollider : public Cloneable<TapCollider>, public TapShape {
public:
    Vec2 size;
    Vec2 center;

    bool TapEnabled() const override;
    bool ContainsWorldPoint(Vec2 world) const override;
};

} // namespace engine

#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider2D;
class Transform;
} // namespace engine

// Keeps one part of the rescue slug on the hill's surface: every unpaused frame a ray goes straight
// down from the part, the nearest hit on the hill ("Chunk") is remembered, and the part is put just
// above it. With a part behind it, it never slides back onto that part. The slug switches it off
// during its fly-in. On each segment of the "RescueSlug" template.
class StickToGround : public engine::Cloneable<StickToGround> {
public:
    // One remembered ground hit (the collider reads as none once it is gone).
    struct GroundHit {
        engine::Handle<engine::Collider2D> collider;
        engine::Vec2 point;
        engine::Vec2 normal{0.0f, 1.0f};
    };

    // Height of the part above the ground hit, world units.
    static constexpr float groundGap = 0.05f;
    // A part closer than this to the part behind it (in x) is put `behindSpacing` ahead of it.
    static constexpr float behindMargin = 0.2f;
    static constexpr float behindSpacing = 0.5f;

    // Every layer except "Slug", "UI" and the one rays ignore.
    void Awake() override;
    void Update() override;

    // One step of the hugging: the ray, the remembered hit, the height and the behind rule.
    void Stick();

    // The part this one stays ahead of, or none.
    engine::Handle<engine::Transform> behindTransform;
    // The last ground hit; without one the part is left where it is.
    GroundHit lastHit;
    // Hits of the last ray, nearest first.
    int hits = 0;
    // Layers the ray meets.
    uint32_t hitMask = 0;

    // The layers a downward ground ray of the slug meets.
    static uint32_t GroundMask();
};

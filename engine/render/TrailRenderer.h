#pragma once

#include <deque>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

// Leaves a fading ribbon behind its moving object: a point is dropped whenever the object moved more
// than minVertexDistance, and points older than `time` seconds of game time go. Stopping emission keeps
// the ribbon fading; Clear removes it at once.
class TrailRenderer : public Cloneable<TrailRenderer, Renderer> {
public:
    float time = 0.5f;
    float startWidth = 0.2f;
    float endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor = Color(1, 1, 1, 0);
    float minVertexDistance = 0.05f;
    bool emitting = true;
    Material material;

    void LateUpdate() override;
    // Removes every point.
    void Clear() { trail.clear(); }
    // Number of points currently in the ribbon.
    int positionCount() const { return static_cast<int>(trail.size()); }

    Bounds WorldBounds() const override;
    void Draw(DrawContext& context) override;
    // The ribbon moves with the world, so a re-centring leaves no streak.
    void ShiftOrigin(Vec2 delta) override;

private:
    struct Point {
        Vec2 position;
        double born = 0;
    };
    std::deque<Point> trail;
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
};

} // namespace engine

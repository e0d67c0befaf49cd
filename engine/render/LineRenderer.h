#pragma once

#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a ribbon through points given in world space or in this object's space, with a width and a
// colour that go from start to end (ropes, power lines, aiming guides).
class LineRenderer : public Cloneable<LineRenderer, Renderer> {
public:
    std::vector<Vec3> points;
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    Material material;

    void SetPositions(std::vector<Vec3> values) { points = std::move(values); }
    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColors(Color start, Color end)
    {
        startColor = start;
        endColor = end;
    }

    // A smooth curve through the points: a Catmull-Rom fit with point i at parameter i that keeps every
    // input point and puts trunc(span length / step) pieces on each span (none added for a shorter span).
    // Fewer than two points, or a step <= 0, come back unchanged.
    static std::vector<Vec3> Smooth(const std::vector<Vec3>& points, float step);

    Bounds WorldBounds() const override;
    void Draw(DrawContext& context) override;
    // World-space points move with the world.
    void ShiftOrigin(Vec2 delta) override;

private:
    std::vector<Vec2> WorldPoints() const;
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
};

} // namespace engine

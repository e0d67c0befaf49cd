#include "gameplay/DonutCollider2D.h"

#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/GameObject.h"

namespace {

// The most sides a ring may have; more would only cost physics time.
constexpr int MaxPoints = 1024;

// Point i of n at (sin(2πi/n)·r, cos(2πi/n)·r): from (0, r) clockwise back to (0, r).
std::vector<engine::Vec2> CirclePath(int n, float r)
{
    std::vector<engine::Vec2> path;
    path.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const float a = 2.0f * engine::Pi * static_cast<float>(i) / static_cast<float>(n);
        path.push_back({std::sin(a) * r, std::cos(a) * r});
    }
    return path;
}

} // namespace

void DonutCollider2D::Start()
{
    CreateCircle();
}

void DonutCollider2D::CreateCircle()
{
    if (NumPoints < 3 || NumPoints > MaxPoints) {
        engine::Log::Warning("DonutCollider2D: " + std::to_string(NumPoints) + " points on " +
                             gameObject()->name() + " make no ring");
        return;
    }
    polygonCollider = gameObject()->GetOrAddComponent<engine::PolygonCollider2D>();
    engine::PolygonCollider2D* col = polygonCollider.Get();
    col->SetPathCount(2);
    col->SetPath(0, CirclePath(NumPoints, innerRadius));
    col->SetPath(1, CirclePath(NumPoints, outerRadius));
}

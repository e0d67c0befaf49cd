/*
 * Recomputes a curve from three scene points each update and hands it to the line renderer, so
 * moving the centre point is enough to animate the line. Shake relies on this: it tweens only that
 * point, and the next updates redraw the bend.
 */
#include "hill_objects/power_lines/PowerLine.h"

#include <algorithm>

#include "engine/render/LineRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace {

// The shake: a punch of the centre point.
const engine::Vec3 ShakePunch{0.0f, 2.0f, 0.0f};
constexpr float ShakeSeconds = 1.0f;
constexpr int ShakeVibrato = 10;
constexpr float ShakeElasticity = 1.0f;

} // namespace

void PowerLine::Curve(engine::Vec3 l, engine::Vec3 c, engine::Vec3 r, int iterations,
                      std::vector<engine::Vec3>& out)
{
    out.clear();
    if (iterations <= 0) {
        return;
    }
    const float dt = 1.0f / static_cast<float>(iterations);
    for (float t = 0.0f; t <= 1.0f; t += dt) {
        const float u = std::clamp(t, 0.0f, 1.0f);
        // Blending the two legs and then the results gives the Bezier point: for l (0,0), c (1,2),
        // r (2,0) and u 0.5, (0.5,1) and (1.5,1) give (1,1), halfway up to c.
        out.push_back(engine::Vec3::Lerp(engine::Vec3::Lerp(l, c, u), engine::Vec3::Lerp(c, r, u), u));
    }
}

void PowerLine::Update()
{
    engine::Transform* l = leftPoint.Get();
    engine::Transform* c = centerPoint.Get();
    engine::Transform* r = rightPoint.Get();
    if (l == nullptr || c == nullptr || r == nullptr) {
        return;
    }
    Curve(l->position(), c->position() + fudge, r->position(), iterations, points);
    if (engine::LineRenderer* drawer = line.Get()) {
        drawer->SetPositions(points);
    }
}

void PowerLine::Shake()
{
    if (engine::Transform* c = centerPoint.Get()) {
        engine::Tweens::PunchPosition(c, ShakePunch, ShakeSeconds, ShakeVibrato, ShakeElasticity);
    }
}

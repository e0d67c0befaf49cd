/*
 * Answers a hit on the group by pushing the dynamic body that struck it and shaking both lines.
 * SetPoints is separate: it copies the front line's latest curve into the edge collider, so that
 * line must have computed its points first.
 */
#include "hill_objects/power_lines/PowerLineGroup.h"

#include <cmath>
#include <vector>

#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "hill_objects/power_lines/PowerLine.h"

namespace {

constexpr float MinDirection = 0.00001f;
constexpr float DegreesToRadians = 3.14159265358979f / 180.0f;

} // namespace

void PowerLineGroup::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    engine::Rigidbody2D* rb = collision.rigidbody;
    if (rb == nullptr || rb->bodyType() != engine::RigidbodyType2D::Dynamic ||
        collision.gameObject == nullptr) {
        return;
    }
    engine::Vec2 direction;
    if (!collision.contacts.empty()) {
        direction = collision.gameObject->transform()->position().xy() - collision.contacts.front().point;
    }
    const float length = direction.Length();
    // A body centred almost on the contact has no usable direction; the zero vector avoids
    // dividing by nearly nothing, and the lines still shake.
    direction = length < MinDirection ? engine::Vec2{} : direction * (1.0f / length);
    const float a = forwardAngle * DegreesToRadians;
    // Positive angles turn counter-clockwise: straight up (0, 1) turned by 90 degrees becomes (-1,
    // 0).
    const engine::Vec2 turned{direction.x * std::cos(a) - direction.y * std::sin(a),
                              direction.x * std::sin(a) + direction.y * std::cos(a)};
    rb->AddForce(turned * force, engine::ForceMode2D::Force);
    Launch();
}

void PowerLineGroup::Launch()
{
    for (const auto& handle : {frontLine, backLine}) {
        if (PowerLine* line = handle.Get()) {
            line->Shake();
        }
    }
}

void PowerLineGroup::SetLines(PowerLine* front, PowerLine* back)
{
    frontLine = front;
    backLine = back;
}

void PowerLineGroup::SetPoints()
{
    PowerLine* front = frontLine.Get();
    engine::EdgeCollider2D* collider = edge.Get();
    if (front == nullptr || collider == nullptr || front->points.size() < 2) {
        return;
    }
    const engine::Vec2 origin = transform()->position().xy();
    const std::vector<engine::Vec3>& points = front->points;
    std::vector<engine::Vec2> local;
    for (std::size_t i = 0; i < points.size(); i += 2) {
        local.push_back(points[i].xy() - origin);
    }
    // Keeps the collider reaching the line's end: 13 points end on even index 12, already taken,
    // while 12 points end on odd index 11, which is added here.
    if ((points.size() - 1) % 2 != 0) {
        local.push_back(points.back().xy() - origin);
    }
    collider->SetPoints(std::move(local));
}

#include "gameplay/FollowWall.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/HillRides.h"
#include "gameplay/character/Wobzel.h"

namespace {

// A rescue ride or the character behind the wall is sent on at least this speed; a ride is put this far
// right of the wall.
constexpr float RescueMinSpeed = 7.0f;
constexpr float RescueAhead = 2.0f;
// A character behind the wall is put this far right of it.
constexpr float WobzelAhead = 5.0f;

} // namespace

void FollowWall::Move()
{
    Wobzel* wobzel = Wobzel::instance.Get();
    if (!isEnabled || wobzel == nullptr) {
        return;
    }
    engine::Transform* character = wobzel->transform();
    engine::Vec3 at = character->position();
    farthestX = std::max(farthestX, at.x - TrailDistance);
    transform()->SetPosition({farthestX, at.y, 0.0f});
    if (at.x >= farthestX) {
        return;
    }
    engine::GameObject* ride = wobzel->isAttached ? wobzel->AttachedObject.Get() : nullptr;
    if (ride != nullptr) {
        const RescueRide* caught = ride->GetComponent<RescueRide>();
        const bool rescue = caught != nullptr && caught->KeptAheadOfWall();
        if (!rescue) {
            if (auto* rocket = ride->GetComponent<RocketRide>()) {
                rocket->BounceOffLeft();
            }
            return;
        }
        if (auto* rb = ride->GetComponent<engine::Rigidbody2D>()) {
            engine::Vec2 v = rb->velocity();
            rb->SetVelocity({std::max(std::fabs(v.x), RescueMinSpeed), v.y});
            engine::Vec3 p = ride->transform()->position();
            ride->transform()->SetPosition({farthestX + RescueAhead, p.y, p.z});
            return;
        }
    }
    character->SetPosition({farthestX + WobzelAhead, at.y, at.z});
    wobzel->DetachWobzel();
    // Sent on like a rescue ride: keeping its backward speed, it would slip behind the wall again every
    // frame, off the left end of the ground, and hang in the air until the no-progress end of the run.
    if (engine::Rigidbody2D* rb = wobzel->GetBody()) {
        const engine::Vec2 v = rb->velocity();
        rb->SetVelocity({std::max(std::fabs(v.x), RescueMinSpeed), v.y});
    }
}

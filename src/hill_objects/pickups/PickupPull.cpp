/*
 * Stateless helpers give pickups their view of the character and move them toward it. A pickup
 * asks `Look` each frame and, once in magnet range, runs `Pull`, which repeats `Step` until the
 * progress reaches 1 and then calls back.
 */
#include "hill_objects/pickups/PickupPull.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"

std::optional<PickupPull::Sight> PickupPull::Look(const engine::Transform& pickup, Magnet magnet)
{
    if (RunContext::Current().IsPaused()) {
        return std::nullopt;
    }
    RunCharacter* wobzel = RunContext::Current().Character();
    if (wobzel == nullptr) {
        return std::nullopt;
    }
    return Sight{PlaneDistance(wobzel->Self().transform()->position(), pickup.position()),
                 magnet == Magnet::Star ? wobzel->MagnetRange() : wobzel->TicketMagnetRange()};
}

float PickupPull::PlaneDistance(engine::Vec3 a, engine::Vec3 b)
{
    return (a.xy() - b.xy()).Length();
}

bool PickupPull::IsWobzel(const engine::GameObject* object)
{
    return object != nullptr && object->name() == "Wobzel";
}

engine::Vec3 PickupPull::Step(engine::Transform& pickup, float& progress)
{
    const engine::Vec3 current = pickup.position();
    RunCharacter* wobzel = RunContext::Current().Character();
    if (wobzel == nullptr) {
        return current;
    }
    const engine::Vec3 character = wobzel->Self().transform()->position();
    // Keeping the pickup's own depth makes the pull move it in x and y only.
    const engine::Vec3 target{character.x, character.y, current.z};
    progress += engine::Time::deltaTime() * Rate;
    // The share applies to the gap still left, so the pull speeds up. With 0.05 s frames the
    // shares are 0.25, 0.5, 0.75 and 1, leaving 75%, 37.5%, about 9% and none of the gap to a
    // standing character.
    pickup.SetPosition(current + (target - current) * std::clamp(progress, 0.0f, 1.0f));
    return target;
}

// `pickup` and `target` are held by reference across frames, so both must outlive the routine.
// While there is no character, `Step` leaves `progress` alone and the loop keeps waiting.
engine::Routine PickupPull::Pull(engine::Component& pickup, bool colliderOff, engine::Vec3& target,
                                 std::function<void()> arrived)
{
    if (colliderOff) {
        if (auto* collider = pickup.GetComponent<engine::Collider2D>()) {
            collider->SetEnabled(false);
        }
    }
    float progress = 0.0f;
    while (progress < 1.0f) {
        target = Step(*pickup.transform(), progress);
        co_await engine::NextFrame{};
    }
    arrived();
}

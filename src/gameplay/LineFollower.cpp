/*
 * Rewrites a line renderer's two points from the world positions of two transforms, late in the
 * frame so that it sees where the updates left them.
 */
#include "gameplay/LineFollower.h"

#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void LineFollower::Awake()
{
    line = gameObject()->GetComponent<engine::LineRenderer>();
}

void LineFollower::LateUpdate()
{
    engine::LineRenderer* drawn = line.Get();
    engine::Transform* from = fromTransform.Get();
    engine::Transform* to = toTransform.Get();
    if (drawn == nullptr || from == nullptr || to == nullptr) {
        return;
    }
    const engine::Vec3 a = from->position();
    const engine::Vec3 b = to->position();
    const float own = transform()->position().z;
    // With both flags set each point keeps its own end's depth. For end depths 2 and 5, `useToZ`
    // alone gives 5 and 5, both flags give 2 and 5.
    const float z1 = useFromZ ? a.z : (useToZ ? b.z : own);
    const float z2 = useToZ ? b.z : (useFromZ ? a.z : own);
    drawn->points.resize(2);
    drawn->points[0] = {a.x + xOffset, a.y, z1};
    drawn->points[1] = {b.x, b.y, z2};
}

#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class LineRenderer;
class Rigidbody2D;
class SpringJoint2D;
class Transform;
} // namespace engine

// A cloud with a fishing hook hanging on a rope. The template hangs the hook's body from a spring joint;
// with more than two line points the spring becomes a rope of hinged bare segments climbing to the
// cloud, the top one pinned to its place in the world. A line is drawn from the cloud through the
// segments to the hook after every frame. The character's contact handler hooks the character on;
// while it hangs there, random gusts swing the hook.
class CloudHook : public engine::Cloneable<CloudHook> {
public:
    // Draws the rope length and builds the rope where the cloud was placed.
    void Start() override;
    // Gusts while the character hangs on the hook.
    void Update() override;
    // Draws the line.
    void LateUpdate() override;

    // The segment copies are named so, and the line starts this far below each segment.
    static constexpr const char* SegmentName = "LineJoint";
    static constexpr float SegmentLineDrop = 0.075f;
    // Rope segments are bare bodies this heavy, this light on gravity and this damped in their spin.
    static constexpr float SegmentMass = 0.05f;
    static constexpr float SegmentGravity = 0.5f;
    static constexpr float SegmentAngularDrag = 0.1f;

    engine::Handle<engine::LineRenderer> lineRenderer;
    engine::Handle<engine::Transform> lineOriginTransform;
    engine::Vec3 lineOriginOffset;
    engine::Handle<engine::Transform> lineEndTransform;
    engine::Vec3 lineEndOffset;
    engine::Handle<engine::Rigidbody2D> hookRigidbody;
    // Range of the rope length.
    float hookMinDistance = 1.5f;
    float hookMaxDistance = 5.5f;
    // Points of the drawn line; below 2 counts as 2.
    int desiredLineVertices = 2;
    // Seconds to the next gust.
    float timeUntilNextWind = 0.0f;
    // The hook's spring at creation (none once the rope replaced it).
    engine::Handle<engine::SpringJoint2D> hookJoint;
    // The rope's segments, top first.
    std::vector<engine::Handle<engine::Transform>> lineSegments;

    // Builds the rope of `desiredLineVertices` − 2 segments over `distance`.
    void BuildRope(float distance);
};

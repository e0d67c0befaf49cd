#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "gameplay/HillHazards.h"

namespace engine {
class FixedJoint2D;
class HingeJoint2D;
class Rigidbody2D;
} // namespace engine

// The eye stalk of hill 2 ("EyeStick", "EyeStick_Stump"): a swaying stalk of jointed segments with a
// blinking eye (`EyeStickEye`) on top. At its start it grows from `stickObject` (a segment body with a
// limited hinge and a fixed joint, the first segment held by the fixed joint) and carries `eyeObject`
// on top; the stalk floats without gravity until its eye is hit and it goes limp. The stalks alive
// share one loop sound, louder the nearer the character flies to the ground. The hill deletes stalks
// that leave its window; they are never reused.
class EyeStick : public engine::Cloneable<EyeStick, EyeStickHazard> {
public:
    // Grows the stalk where the hill placed it and starts the loop sound for the first stalk.
    void Start() override;
    // The loop's volume from the character's height above the ground.
    void Update() override;
    // The last stalk gone stops the loop sound.
    void OnDestroy() override;

    // The eye's body and the first segment's body (the pattern of the others).
    engine::Handle<engine::Rigidbody2D> eyeObject;
    engine::Handle<engine::Rigidbody2D> stickObject;
    // Number of segments, both ends included.
    int minSegments = 10;
    int maxSegments = 15;
    // The pattern is itself the first segment.
    bool leaveInitialStick = true;
    // Size of the eye's first push on each axis.
    float minInitialForce = 15.0f;
    float maxInitialForce = 45.0f;
    // Scale of every segment and of the eye.
    float minTotalScale = 0.6f;
    float maxTotalScale = 1.0f;
    // The stalk's bodies, bottom first.
    std::vector<engine::Handle<engine::Rigidbody2D>> segments;
    // The joints the last `SetJoint` looked at.
    engine::Handle<engine::HingeJoint2D> hinge;
    engine::Handle<engine::FixedJoint2D> fix;

    // Stalks alive in the scene that count for the loop sound.
    static inline int eyeCount = 0;
    // Height above the ground (world units) up to which the loop plays at full volume; it fades out
    // over as much again.
    static constexpr float maxAudibleHeight = 15.0f;
    // Distance between two segments and from the last segment to the eye, per unit of scale.
    static constexpr float SegmentStep = 0.9f;
    static constexpr float EyeStep = 1.3f;
    // The push down and the gravity of a limp stalk's segments.
    static constexpr float LimpPush = 6.5f;
    static constexpr float LimpGravity = 1.75f;

    // Volume of the loop with the character `height` above the ground.
    static float LoopVolume(float height);

    // Makes the stalk go limp: every segment pushed down and falling.
    void RagdollStick();
    // On `body`: the hinge on and the fixed joint off (`useHinge`), or the reverse; both remembered.
    void SetJoint(engine::Rigidbody2D* body, bool useHinge);

private:
    void Grow();
    bool counted = false;
};

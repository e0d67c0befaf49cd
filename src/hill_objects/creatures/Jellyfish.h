#pragma once

#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "gameplay/HillHazards.h"

namespace engine {
class Collider2D;
class GameObject;
} // namespace engine

// The jellyfish floating in the air: it swims left toward the oncoming character in strokes along a
// curved path, farting a puff cloud at each stroke and breathing in between (both heard only while it is
// on screen). The character, a rescue fly or a monster truck pops it: it falls spinning, and the
// character itself is bounced up. When the world re-centres, the hill moves the jellyfish and then the
// rest of its stroke. On the root of the "Jellyfish" template (a kinematic body with a trigger); built by
// `CreatureTemplates`.
class Jellyfish : public engine::Cloneable<Jellyfish, JellyfishDrift> {
public:
    // A random first breath sound; the animator plays its default clip.
    void Start() override;
    // Pauses its stroke while the run is paused; the strokes and breaths keyed to the clip's frames.
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // The clip the strokes are keyed to, and its frames: the stroke, the new cycle and the breath.
    static constexpr const char* moveClip = "Jellyfish_Move";
    static constexpr int moveFrame = 10;
    static constexpr int cycleFrame = 1;
    static constexpr int breathFrame = 4;
    // One stroke: 8 units left with an arc 2 units high.
    static constexpr float strokeLeft = 8.0f;
    static constexpr float strokeArcLeft = 6.0f;
    static constexpr float strokeArcUp = 2.0f;
    // The bounce a popping character gets (right and up).
    static constexpr float popPropelRight = 5.0f;
    static constexpr float popPropelUp = 25.0f;

    // One fart puff.
    std::string FartTemplate;
    // A stroke has started in this clip cycle.
    bool isMoving = false;
    // The breath has sounded in this clip cycle.
    bool didBreath = false;
    // The next breath sound, 1 to 4.
    int breathSFX = 1;
    // Popped.
    bool isTriggered = false;
    // The running stroke, or none.
    engine::Tween tween;
    // Seconds of one stroke and the path's samples per segment.
    float tweenTime = 1.7f;
    int tweenResolution = 10;

    // Starts a stroke (once per clip cycle).
    void Move();
    // The stroke's sound and five puffs out of "FartSpawn".
    void Fart();
    void FartSFX();
    // Drifts a puff off and destroys it.
    static void AnimateFart(engine::GameObject* obj);
    void BreathSFX();
    // The world moved by the offset (the hill moved the jellyfish already): the rest of the stroke goes
    // from here through the old path's remaining middle and its end, both moved, in the remaining time.
    // Nothing while no stroke runs.
    void OffsetMoveFromCurrentPosition(float x, float y, float z) override;
    // Drops the popped jellyfish shortly after the pop.
    engine::Routine Dead();
    static void KillObject(engine::GameObject* obj);

private:
    // A stroke along the waypoints over `seconds` with `resolution` samples per segment.
    void StartPath(std::vector<engine::Vec3> waypoints, float seconds, int resolution);
    bool Visible() const;
    void Pop(engine::Collider2D& other);
};

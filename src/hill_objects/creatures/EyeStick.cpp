/*
 * Builds a chain of jointed bodies from one pattern segment, puts the eye on its end and sets it
 * swaying with a random impulse. `Start` grows the chain and then joins the count shared by all
 * stalks, which decides who starts and who stops the common loop sound. `Update` only adjusts that
 * sound's volume; the swaying itself is left to physics. `RagdollStick` later works on the
 * `segments` list that `Grow` filled.
 */
#include "hill_objects/creatures/EyeStick.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/RunContext.h"
#include "gameplay/RunHill.h"
#include "presentation/SoundManager.h"

namespace {

constexpr const char* LoopSound = "eye-stick-loop";
// Each segment sits a hair nearer the viewer than the one below; the eye in front of them all.
constexpr float SegmentDepthStep = -0.01f;
constexpr float EyeDepth = -1.0f;

// Plus or minus `value`, each with even chance.
float RandomSign(float value)
{
    return engine::Random::Value() < 0.5f ? -value : value;
}

// Moves the body to where its transform now stands, so a joint built next holds it there and not where
// the body stood at the last physics step.
void MatchBody(engine::Rigidbody2D& body)
{
    const engine::Transform* t = body.transform();
    body.SetPosition({t->position().x, t->position().y});
    body.SetRotation(t->eulerAngles().z);
}

} // namespace

float EyeStick::LoopVolume(float height)
{
    // At height 15 or lower this gives 1, at 22.5 it gives 0.5, and from 30 up it gives 0.
    return std::clamp((maxAudibleHeight - height) / maxAudibleHeight + 1.0f, 0.0f, 1.0f);
}

void EyeStick::Start()
{
    Grow();
    if (eyeCount <= 0) {
        SoundManager::PlaySound(LoopSound, false, true);
    }
    ++eyeCount;
    // Remembers that this stalk is in the shared count, so `OnDestroy` takes off only what `Start`
    // added, even for a stalk destroyed before it started.
    counted = true;
}

// Works from the bottom up, since each segment is placed and jointed relative to the one before
// it. Without both pattern bodies nothing grows.
void EyeStick::Grow()
{
    engine::Rigidbody2D* stick = stickObject.Get();
    engine::Rigidbody2D* eye = eyeObject.Get();
    if (stick == nullptr || eye == nullptr) {
        return;
    }
    engine::Engine& eng = engine::Engine::Current();
    const int count = engine::Random::RangeIntInclusive(minSegments, maxSegments);
    const float scale = engine::Random::Range(minTotalScale, maxTotalScale);
    const engine::Vec3 scaled{scale, scale, scale};
    const engine::Vec3 up{0.0f, 1.0f, 0.0f};
    const engine::Vec3 forward{0.0f, 0.0f, 1.0f};

    // The last segment built so far. A copy that fails is skipped without changing it, so the next
    // one attaches to the last good segment.
    engine::Rigidbody2D* previous = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i == 0 && leaveInitialStick) {
            stick->transform()->SetLocalScale(scaled);
            MatchBody(*stick);
            segments.emplace_back(stick);
            // The bottom segment uses its fixed joint, which holds the foot of the stalk; those
            // above swing on hinges.
            SetJoint(stick, false);
            previous = stick;
            continue;
        }
        engine::GameObject* copy = eng.Instantiate(*stick->gameObject(), gameObject());
        if (copy == nullptr) {
            continue;
        }
        copy->SetActive(true);
        engine::Transform* t = copy->transform();
        t->SetLocalScale(scaled);
        auto* body = copy->GetComponent<engine::Rigidbody2D>();
        if (body == nullptr) {
            continue;
        }
        if (previous == nullptr) {
            t->SetLocalPosition({});
            MatchBody(*body);
            SetJoint(body, false);
        } else {
            // The step shrinks with the scale so the segments keep meeting: at scale 0.8 each sits
            // 0.72 above the last.
            t->SetLocalPosition(previous->transform()->localPosition() + up * (SegmentStep * scale) +
                                forward * SegmentDepthStep);
            MatchBody(*body);
            if (auto* copyHinge = copy->GetComponent<engine::HingeJoint2D>()) {
                // Connected before `SetJoint` enables the hinge, so it never acts on the pattern's
                // own connection.
                copyHinge->SetConnectedBody(previous);
            }
            SetJoint(body, true);
        }
        segments.emplace_back(body);
        previous = body;
    }
    if (previous == nullptr) {
        return;
    }

    engine::Transform* eyeT = eye->transform();
    engine::Vec3 eyeAt = previous->transform()->localPosition() + up * (EyeStep * scale);
    // Replaces the depth taken from the top segment, which moves a little further forward with
    // every segment.
    eyeAt.z = EyeDepth;
    eyeT->SetLocalPosition(eyeAt);
    eyeT->SetLocalScale(scaled);
    MatchBody(*eye);
    if (auto* eyeFix = eye->gameObject()->GetComponent<engine::FixedJoint2D>()) {
        eyeFix->SetConnectedBody(previous);
    }
    // The eye is fixed rigidly to the top segment and moves with it. It is not added to
    // `segments`, so going limp does not push it from here.
    SetJoint(eye, false);

    for (const auto& handle : segments) {
        engine::Rigidbody2D* segment = handle.Get();
        auto* segmentHinge =
            segment != nullptr ? segment->gameObject()->GetComponent<engine::HingeJoint2D>() : nullptr;
        // Skips the bottom segment, whose hinge is off, and bends the others at random within
        // their own limits, so stalks start in different shapes.
        if (segmentHinge != nullptr && segmentHinge->enabled()) {
            const engine::JointAngleLimits2D limits = segmentHinge->limits();
            segment->SetRotation(engine::Random::Range(limits.min, limits.max));
        }
    }
    const float a = engine::Random::Range(minInitialForce, maxInitialForce);
    const float b = engine::Random::Range(minInitialForce, maxInitialForce);
    // The strength is drawn first and the sign after, so each axis gets a push of 15 to 45 either
    // way and never a weak one near zero.
    const float x = RandomSign(a);
    const float y = RandomSign(b);
    eye->AddForce({x, y}, engine::ForceMode2D::Impulse);
}

void EyeStick::Update()
{
    if (!counted) {
        return;
    }
    const RunHill* hill = RunContext::Current().Hill();
    const float height = hill != nullptr ? hill->GetGroundHeightRelativeWobzel() : 0.0f;
    SoundManager::changeVolume(LoopSound, LoopVolume(height));
}

void EyeStick::OnDestroy()
{
    if (!counted) {
        return;
    }
    counted = false;
    --eyeCount;
    // Other stalks still alive keep the loop running.
    if (eyeCount <= 0) {
        SoundManager::StopSound(LoopSound);
    }
}

void EyeStick::RagdollStick()
{
    for (const auto& handle : segments) {
        if (engine::Rigidbody2D* segment = handle.Get()) {
            segment->AddForce({0.0f, -LimpPush}, engine::ForceMode2D::Impulse);
            segment->SetGravityScale(LimpGravity);
        }
    }
}

void EyeStick::SetJoint(engine::Rigidbody2D* body, bool useHinge)
{
    if (body == nullptr) {
        return;
    }
    hinge = body->gameObject()->GetComponent<engine::HingeJoint2D>();
    fix = body->gameObject()->GetComponent<engine::FixedJoint2D>();
    if (engine::HingeJoint2D* h = hinge.Get()) {
        h->SetEnabled(useHinge);
    }
    if (engine::FixedJoint2D* f = fix.Get()) {
        f->SetEnabled(!useHinge);
    }
}

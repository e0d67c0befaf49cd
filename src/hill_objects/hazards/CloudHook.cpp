/*
 * Hangs a hook below a cloud at a random distance, draws the line to it and pushes it about while
 * the character is attached. Start sizes the line and sets the spring's length; with more than two
 * points BuildRope replaces that spring with hinged copies of the hook. BuildRope leaves the
 * copies in lineSegments, which LateUpdate reads to place the points between the two ends. Update
 * works apart from the rope and acts on the hook's body alone.
 */
#include "hill_objects/hazards/CloudHook.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"

namespace {

// Seconds between gusts, and their strongest push either way.
constexpr float WindGapMin = 1.0f;
constexpr float WindGapMax = 5.0f;
constexpr float WindStrength = 0.8f;
// Each segment sits a hair in front of the one it was copied from, at a tenth of its size.
constexpr float SegmentDepthStep = -0.001f;
constexpr float SegmentScale = 0.1f;

// Places an object at a local position and moves its body there at once, so that joints built next
// join the bodies where they are.
void PlaceBody(engine::Transform& t, engine::Vec3 local)
{
    t.SetLocalPosition(local);
    if (auto* body = t.GetComponent<engine::Rigidbody2D>()) {
        body->SetPosition(t.position().xy());
    }
}

} // namespace

void CloudHook::Start()
{
    timeUntilNextWind = engine::Random::Range(WindGapMin, WindGapMax);
    if (engine::LineRenderer* line = lineRenderer.Get()) {
        // LateUpdate needs a first and a last point, so the line gets at least two.
        if (desiredLineVertices < 2) {
            desiredLineVertices = 2;
        }
        line->points.assign(static_cast<std::size_t>(desiredLineVertices), engine::Vec3{});
    }
    engine::Rigidbody2D* hook = hookRigidbody.Get();
    engine::SpringJoint2D* spring = hook != nullptr ? hook->GetComponent<engine::SpringJoint2D>() : nullptr;
    hookJoint = spring;
    // Without a spring no length is drawn and no rope is built, but the line points set above are
    // still updated by LateUpdate.
    if (spring == nullptr) {
        return;
    }
    const float distance = engine::Random::Range(hookMinDistance, hookMaxDistance);
    spring->SetDistance(distance);
    if (desiredLineVertices > 2) {
        BuildRope(distance);
    }
}

// Lowers the hook by the full distance, then climbs back in equal steps, one segment a step. With
// 5 line points and a distance of 3 there are 3 segments: the hook goes down 3, and the segments
// sit 2, 1 and 0 below its starting height.
void CloudHook::BuildRope(float distance)
{
    engine::Rigidbody2D* hook = hookRigidbody.Get();
    engine::SpringJoint2D* spring = hookJoint.Get();
    if (hook == nullptr || spring == nullptr || desiredLineVertices <= 2) {
        return;
    }
    engine::Engine& eng = engine::Engine::Current();
    const int n = desiredLineVertices - 2;
    engine::Transform* hookTransform = hook->transform();
    const engine::Vec3 up{0.0f, 1.0f, 0.0f};
    PlaceBody(*hookTransform, hookTransform->localPosition() - up * distance);

    auto* hinge = hook->gameObject()->AddComponent<engine::HingeJoint2D>();
    // The hinge takes over the spring's anchor settings, so they must be read before the spring is
    // destroyed.
    hinge->SetAutoConfigureConnectedAnchor(spring->autoConfigureConnectedAnchor());
    hinge->SetAnchor(spring->anchor());
    spring->SetEnabled(false);
    eng.Destroy(spring);
    hookJoint = nullptr;

    lineSegments.assign(static_cast<std::size_t>(n), {});
    engine::InstantiateOptions options;
    options.parent = gameObject();
    // The copies keep their body and hinge, which the rope is made of, but neither collide nor
    // draw.
    options.strip = engine::StripComponents<engine::Collider2D, engine::Renderer, engine::SpriteAnimator,
                                            engine::SpringJoint2D>();
    for (int j = 0; j < n; ++j) {
        // The carrier is the object whose hinge is still open: the hook at first, then the newest
        // segment. It is both the source of the next copy and the thing that copy gets joined to.
        engine::GameObject& carrier = *hinge->gameObject();
        engine::GameObject* segment = eng.Instantiate(carrier, options);
        if (segment == nullptr) {
            break;
        }
        if (segment->name().find(SegmentName) == std::string::npos) {
            segment->SetName(SegmentName);
            // A segment is a bare body: what hung under the hook stays with the hook.
            for (int c = segment->transform()->childCount() - 1; c >= 0; --c) {
                engine::Transform* child = segment->transform()->GetChild(c);
                child->SetParent(nullptr);
                eng.Destroy(child->gameObject());
            }
        }
        engine::Transform* t = segment->transform();
        // The scale is set, not multiplied, so copies of copies stay at 0.1 and don't shrink
        // further.
        t->SetLocalScale({SegmentScale, SegmentScale, SegmentScale});
        PlaceBody(*t, carrier.transform()->localPosition() + up * (distance / static_cast<float>(n)) +
                          engine::Vec3{0.0f, 0.0f, SegmentDepthStep});
        auto* body = segment->GetComponent<engine::Rigidbody2D>();
        if (body != nullptr) {
            body->SetMass(SegmentMass);
            body->SetGravityScale(SegmentGravity);
            body->SetAngularDrag(SegmentAngularDrag);
        }
        hinge->SetConnectedBody(body);
        if (auto* next = segment->GetComponent<engine::HingeJoint2D>()) {
            hinge = next;
        }
        // Copies are made from the hook upwards but stored from the top down: with 3 segments the
        // first copy goes to index 2. If copying stops early, the lower indices keep empty
        // handles.
        lineSegments[static_cast<std::size_t>(n - 1 - j)] = t;
    }
    // The top segment hangs from its place in the world.
    hinge->SetConnectedBody(nullptr);
}

void CloudHook::Update()
{
    RunCharacter* wobzel = RunContext::Current().Character();
    engine::Rigidbody2D* hook = hookRigidbody.Get();
    // The countdown stands still while the character is elsewhere and goes on from the same value
    // when it comes back to the hook.
    if (wobzel == nullptr || hook == nullptr || !wobzel->IsAttached() ||
        wobzel->LastAttached() != hook->gameObject()) {
        return;
    }
    timeUntilNextWind -= engine::Time::deltaTime();
    if (timeUntilNextWind <= 0.0f) {
        hook->AddForce({engine::Random::Range(-WindStrength, WindStrength), 0.0f},
                       engine::ForceMode2D::Impulse);
        timeUntilNextWind = engine::Random::Range(WindGapMin, WindGapMax);
    }
}

void CloudHook::LateUpdate()
{
    engine::LineRenderer* line = lineRenderer.Get();
    // The points are empty until Start has sized them.
    if (line == nullptr || line->points.empty()) {
        return;
    }
    std::vector<engine::Vec3>& points = line->points;
    const std::size_t last = points.size() - 1;
    if (const engine::Transform* origin = lineOriginTransform.Get()) {
        points[0] = origin->position() + lineOriginOffset;
    }
    if (const engine::Transform* end = lineEndTransform.Get()) {
        points[last] = end->position() + lineEndOffset;
    }
    // Fills the points between the ends: with 5 points, segments 0 to 2 go to points 1 to 3, and
    // with 2 points the loop doesn't run.
    for (std::size_t i = 0; i + 1 < last; ++i) {
        const engine::Transform* segment = i < lineSegments.size() ? lineSegments[i].Get() : nullptr;
        // The drop follows the segment's own up axis, so it turns as the segment swings. A missing
        // segment puts its point on the line's end, which is why the last point is written before
        // this loop.
        points[i + 1] =
            segment != nullptr ? segment->position() - segment->up() * SegmentLineDrop : points[last];
    }
}

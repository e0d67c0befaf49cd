/*
 * Lays out a chain of alternating links and then governs when they collide. Awake picks the length
 * and Build places the links with their colliders off, recording the bodies in segments. Start
 * launches the routine that turns collision on, and Update launches a pause when the average frame
 * rate drops. Both routines work through SetCollision, which walks segments, so a body missing
 * from that list would keep its collider and gravity untouched. disableRoutine keeps a second
 * pause from starting while one runs.
 */
#include "hill_objects/hazards/ChainBuilder.h"

#include "engine/base/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/RunContext.h"
#include "presentation/SoundManager.h"

namespace {

// Links collide this long after the chain is made, and a low-frame-rate pause lasts this long.
constexpr double CollisionDelay = 0.3;
constexpr double PauseTime = 1.0;
// The strongest spin a link gets when it starts colliding.
constexpr float SpinTorque = 5.0f;
constexpr int TossSounds = 3;

} // namespace

// Only links of the end type raise the counter, so the string is longer than target: starting with
// I, ending with O and target 3 gives "IOIOIO", while starting with O gives "OIOIO". A target of 0
// or less gives an empty string.
std::string ChainBuilder::Sequence(bool startWithO, bool endWithO, int target)
{
    std::string kinds;
    bool nextO = startWithO;
    for (int counter = 0; counter < target;) {
        kinds += nextO ? 'O' : 'I';
        if (nextO == endWithO) {
            ++counter;
        }
        nextO = !nextO;
    }
    return kinds;
}

void ChainBuilder::Awake()
{
    const int target = engine::Random::RangeIntInclusive(minChainLength, maxChainLength);
    // startWithO can only turn nextIsO on; a nextIsO already set to true stays so when startWithO
    // is false.
    if (startWithO) {
        nextIsO = true;
    }
    Build(target);
}

void ChainBuilder::Build(int target)
{
    engine::Rigidbody2D* previous = nullptr;
    if (useThisAsFirstLink) {
        previous = GetComponent<engine::Rigidbody2D>();
        // The chain's own body joins segments even when target is 0, so it takes part in the later
        // collision switching.
        if (previous != nullptr) {
            if (auto* collider = GetComponent<engine::Collider2D>()) {
                collider->SetEnabled(false);
            }
            segments.emplace_back(previous);
        }
    }
    if (target <= 0) {
        return;
    }
    engine::Engine& eng = engine::Engine::Current();
    for (int counter = 0; counter < target;) {
        engine::GameObject* link = eng.Instantiate(nextIsO ? oLink : iLink, gameObject());
        // A link that can't be made ends the chain here, and those already placed stay.
        if (link == nullptr) {
            return;
        }
        link->SetActive(true);
        engine::Transform* t = link->transform();
        auto* body = link->GetComponent<engine::Rigidbody2D>();
        if (previous != nullptr) {
            const float z = nextIsO ? oLinkZ : iLinkZ;
            const engine::Vec3 base = previous->gameObject() == gameObject()
                                          ? engine::Vec3{}
                                          : previous->transform()->localPosition();
            t->SetLocalPosition(base + engine::Vec3{0.0f, chainLinkOffset, z});
            // The body moves with its transform at once, so the hinge joins the links where they are.
            if (body != nullptr) {
                body->SetPosition(t->position().xy());
            }
            if (auto* hinge = link->GetComponent<engine::HingeJoint2D>()) {
                hinge->SetConnectedBody(previous);
            }
        } else {
            t->SetLocalPosition({});
        }
        if (auto* collider = link->GetComponent<engine::Collider2D>()) {
            collider->SetEnabled(false);
        }
        // The body may be null here; SetCollision skips such entries.
        segments.emplace_back(body);
        if (nextIsO == endWithO) {
            ++counter;
        }
        nextIsO = !nextIsO;
        // A link without a body can't carry a hinge, so the next one joins the last link that had
        // one.
        if (body != nullptr) {
            previous = body;
        }
    }
}

void ChainBuilder::Start()
{
    StartRoutine("EnableCollision", EnableCollision());
    auto* renderer = GetComponent<engine::Renderer>();
    if (renderer != nullptr && renderer->IsVisibleToAnyCamera()) {
        SoundManager::PlaySound("chain-toss-" +
                                std::to_string(engine::Random::RangeIntInclusive(1, TossSounds)));
    }
}

void ChainBuilder::Update()
{
    if (disableRoutine != 0) {
        return;
    }
    // 0 means the run has not timed a frame yet (or there is no run).
    const float fps = RunContext::Current().FrameRateAverage();
    if (fps > 0.0f && fps < LowFrameRate) {
        disableRoutine = -1; // marks the pause as running while its first part runs
        const int id = StartRoutine(TempDisableCollision());
        // The id is stored only if the marker is still there. Had the routine already reset it to
        // 0, storing the id would block later pauses.
        if (disableRoutine == -1) {
            disableRoutine = id;
        }
    }
}

void ChainBuilder::SetCollision(bool on)
{
    for (const auto& handle : segments) {
        engine::Rigidbody2D* body = handle.Get();
        if (body == nullptr) {
            continue;
        }
        if (auto* collider = body->GetComponent<engine::Collider2D>()) {
            collider->SetEnabled(on);
        }
        // Gravity goes with collision, so links that can't land on anything don't fall through the
        // ground meanwhile.
        body->SetGravityScale(on ? 1.0f : 0.0f);
        if (on) {
            body->AddTorque(engine::Random::Range(-SpinTorque, SpinTorque));
        }
    }
}

engine::Routine ChainBuilder::EnableCollision()
{
    co_await engine::WaitGame{CollisionDelay};
    SetCollision(true);
}

engine::Routine ChainBuilder::TempDisableCollision()
{
    SetCollision(false);
    co_await engine::WaitGame{PauseTime};
    // Collision returns 0.3 s after this point, 1.3 s after the pause began, though the pause
    // itself counts as over at once.
    StartRoutine("EnableCollision", EnableCollision());
    disableRoutine = 0;
}

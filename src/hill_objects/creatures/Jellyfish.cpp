/*
 * Drives a jellyfish that swims left in strokes until something pops it. Update reads the
 * animation frame and starts a stroke, plays a breath or readies the next cycle, so the movement
 * keeps time with the clip. Each stroke is a path tween held in tween, which Update pauses and
 * resumes with the run and which OffsetMoveFromCurrentPosition can redirect midway. A trigger
 * contact leads to Pop, which ends the swimming for good through isTriggered and leaves the fall
 * to the Dead routine.
 */
#include "hill_objects/creatures/Jellyfish.h"

#include <cmath>
#include <utility>

#include "core/EconomyLoader.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/tween/Tweens.h"
#include "gameplay/RideNames.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"
#include "hill_objects/rides/RideProtocol.h"
#include "presentation/SoundManager.h"

namespace {

constexpr int BreathSounds = 4;
constexpr int Puffs = 5;
constexpr int PuffSprites = 5;
constexpr float PuffScale = 1.5f;
constexpr float PuffSeconds = 0.5f;
constexpr float DeadDelay = 0.04f;
constexpr int MaxDeadSpin = 360;
constexpr float DeadDrop = 15.0f;

bool Pops(const std::string& name)
{
    return RideProtocol::IsCharacterOrRide(name);
}

} // namespace

void Jellyfish::Start()
{
    // A random first breath keeps several jellyfish from sounding alike.
    breathSFX = engine::Random::RangeIntInclusive(1, BreathSounds);
    if (auto* animator = GetComponent<engine::SpriteAnimator>()) {
        const int id = animator->defaultClipId;
        // The default clip may be unset or out of range; then nothing is started here.
        if (id >= 0 && id < static_cast<int>(animator->clips.size())) {
            animator->Play(animator->clips[static_cast<std::size_t>(id)].name);
        }
    }
}

void Jellyfish::Update()
{
    if (RunContext::Current().IsPaused()) {
        if (tween.IsPlaying()) {
            tween.Pause();
        }
        return;
    }
    // An active tween that isn't playing was halted by the pause branch above, so it carries on
    // from where it stopped.
    if (tween.IsActive() && !tween.IsPlaying()) {
        tween.Play();
    }
    if (isTriggered) {
        return;
    }
    auto* animator = GetComponent<engine::SpriteAnimator>();
    const engine::SpriteAnimationClip* clip = animator != nullptr ? animator->CurrentClip() : nullptr;
    if (clip == nullptr || clip->name != moveClip) {
        return;
    }
    // One animation frame can last several updates, so isMoving and didBreath let each action
    // happen once per cycle until cycleFrame clears them.
    switch (animator->CurrentFrame()) {
    case moveFrame:
        Move();
        break;
    case cycleFrame:
        isMoving = false;
        didBreath = false;
        break;
    case breathFrame:
        BreathSFX();
        break;
    default:
        break;
    }
}

void Jellyfish::Move()
{
    if (isMoving) {
        return;
    }
    isMoving = true;
    Fart();
    // The stroke rises to an arc point and comes down at its starting height. Starting from the
    // current position, strokes follow on from one another without drifting up or down.
    const engine::Vec3 at = transform()->position();
    StartPath({{at.x - strokeArcLeft, at.y + strokeArcUp, at.z}, {at.x - strokeLeft, at.y, at.z}}, tweenTime,
              tweenResolution);
}

void Jellyfish::StartPath(std::vector<engine::Vec3> waypoints, float seconds, int resolution)
{
    // Ends the earlier path first, so that two tweens never pull at the same transform.
    tween.Kill();
    engine::Handle<Jellyfish> self(this);
    tween = engine::Tweens::Path(transform(), std::move(waypoints), seconds, resolution)
                .SetEase(engine::Ease::OutCubic)
                .OnComplete([self] {
                    // The handle yields null if the jellyfish was destroyed meanwhile. The reset
                    // marks the stroke as over, so a later offset request does nothing.
                    if (Jellyfish* jellyfish = self.Get()) {
                        jellyfish->tween.Reset();
                    }
                });
}

void Jellyfish::OffsetMoveFromCurrentPosition(float x, float y, float z)
{
    if (!tween.IsActive()) {
        return;
    }
    const float done = tween.ElapsedPercentage(false);
    // Picks the point halfway along what is left: with 0.4 done, that is 0.7 of the path. The new
    // path then takes 0.6 of tweenTime with 6 samples.
    const std::optional<engine::Vec3> middle = tween.PathPointAt((done + 1.0f) * 0.5f);
    const std::optional<engine::Vec3> end = tween.PathPointAt(1.0f);
    if (!middle || !end) {
        return;
    }
    const engine::Vec3 offset{x, y, z};
    const float left = 1.0f - done;
    // Halves round to the even number: a quarter of a 10-sample stroke keeps 2.
    const int resolution = static_cast<int>(std::nearbyint(left * static_cast<float>(tweenResolution)));
    // Only the middle and end are shifted; the first point is the present position, so the
    // jellyfish bends towards the new end without a jump.
    StartPath({transform()->position(), *middle + offset, *end + offset}, left * tweenTime, resolution);
}

void Jellyfish::Fart()
{
    FartSFX();
    engine::Engine& eng = engine::Engine::Current();
    engine::Transform* spawn = transform()->Find("FartSpawn");
    if (spawn == nullptr || FartTemplate.empty() || !eng.HasTemplate(FartTemplate)) {
        return;
    }
    // Puffs hang under the jellyfish's parent, so they stay behind while it swims on.
    engine::Transform* parent = transform()->parent();
    for (int i = 0; i < Puffs; ++i) {
        engine::GameObject* puff =
            eng.Instantiate(FartTemplate, parent != nullptr ? parent->gameObject() : nullptr);
        if (puff == nullptr) {
            continue;
        }
        puff->SetName("Fart");
        puff->transform()->SetPosition(spawn->position());
        puff->transform()->SetLocalScale({PuffScale, PuffScale, PuffScale});
        if (auto* sprite = puff->GetComponent<engine::ToolkitSprite>()) {
            sprite->SetSprite("Skid_0" + std::to_string(engine::Random::RangeIntInclusive(1, PuffSprites)));
        }
        AnimateFart(puff);
    }
}

void Jellyfish::AnimateFart(engine::GameObject* obj)
{
    engine::Transform* t = obj->transform();
    // Always to the right, against the leftward stroke, with a random rise or fall.
    const engine::Vec3 by{engine::Random::Range(1.0f, 2.0f), engine::Random::Range(-1.0f, 1.0f), 0.0f};
    engine::Handle<engine::GameObject> handle(obj);
    engine::Tweens::MoveLocal(t, by, PuffSeconds)
        .SetRelative()
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([handle] { KillObject(handle.Get()); });
}

void Jellyfish::KillObject(engine::GameObject* obj)
{
    if (obj != nullptr) {
        engine::Engine::Current().Destroy(obj);
    }
}

bool Jellyfish::Visible() const
{
    const auto* renderer = GetComponent<engine::Renderer>();
    // Without a renderer the jellyfish counts as unseen and makes neither the puff nor the breath
    // sound.
    return renderer != nullptr && renderer->IsVisibleToAnyCamera();
}

void Jellyfish::FartSFX()
{
    if (Visible()) {
        SoundManager::PlaySound("biscuit-toot");
    }
}

void Jellyfish::BreathSFX()
{
    // An unseen breath isn't marked as done, so one that comes into view during the breath frame
    // can still be heard.
    if (!Visible() || didBreath) {
        return;
    }
    didBreath = true;
    SoundManager::PlaySound("biscuit-inhale-" + std::to_string(breathSFX));
    breathSFX = breathSFX >= BreathSounds ? 1 : breathSFX + 1;
}

void Jellyfish::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (!isTriggered && Pops(other.gameObject()->name())) {
        Pop(other);
    }
}

void Jellyfish::Pop(engine::Collider2D& other)
{
    // Set first, so further contacts are ignored and Update starts no new stroke.
    isTriggered = true;
    SoundManager::PlaySound("bird-bounce");
    tween.Kill();
    tween.Reset();
    if (auto* animator = GetComponent<engine::SpriteAnimator>()) {
        animator->Stop();
    }
    if (auto* sprite = GetComponent<engine::ToolkitSprite>()) {
        sprite->SetSprite("JellyfishDead");
    }
    StartRoutine(Dead());
    // The push is given only when the character's own object made the contact; a ride that pops
    // the jellyfish gets none.
    if (other.gameObject()->GetComponent<RunCharacter>() != nullptr) {
        RideProtocol::Propel(popPropelRight, popPropelUp);
    }
    EconomyLoader::TrackEvent("jellyHit");
    RunCharacter* wobzel = RideProtocol::Character();
    engine::GameObject* ride = wobzel != nullptr ? wobzel->LastAttached() : nullptr;
    if (wobzel != nullptr && wobzel->RunFlag(RunCharacter::Flag::RidingAnimal) && ride != nullptr &&
        ride->name() == RideNames::RescueFly) {
        ++wobzel->Count(Rider::Counter::JellyHitOnFly);
    }
}

engine::Routine Jellyfish::Dead()
{
    // The short wait moves the physics changes out of the trigger callback that started this
    // routine.
    co_await engine::WaitGame{DeadDelay};
    if (auto* collider = GetComponent<engine::Collider2D>()) {
        // No longer a trigger, the dead jellyfish collides with things instead of passing through
        // them.
        collider->SetTrigger(false);
    }
    if (auto* body = GetComponent<engine::Rigidbody2D>()) {
        // Must come before the impulse, because a body that isn't dynamic doesn't respond to
        // forces.
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        body->SetAngularVelocity(static_cast<float>(engine::Random::RangeInt(-MaxDeadSpin, MaxDeadSpin)));
        body->AddForce({0.0f, -DeadDrop}, engine::ForceMode2D::Impulse);
    }
}

#include "gameplay/character/Wobzel.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "gameplay/GameManager.h"
#include "gameplay/Ride.h"
#include "gameplay/SwipeGesture.h"
#include "presentation/SoundManager.h"

namespace {

// Clip frames per second per world unit moved per frame, and the clip rate's bounds.
constexpr float ClipRatePerSpeed = 60.0f;
constexpr float MinClipRate = 0.001f;
constexpr float MaxClipRate = 30.0f;
// Launch power per world unit of speed per frame: stump and trash can, start explosive.
constexpr float StumpPowerPerSpeed = 30.0f;
constexpr float TntPowerPerSpeed = 60.0f;
// A stump launch below this power is too slow: the run ends instead.
constexpr float MinStumpPower = 3.5f;
// Share of the launch power that goes upward: stump and trash can, start explosive.
constexpr float LaunchLift = 0.6f;
constexpr float TntLift = 0.75f;
// Bean-timer holds after a start ramp: the oven's, every other ramp's.
constexpr float OvenRampBeanTimer = 1.0f;
constexpr float RampBeanTimer = 0.5f;
// The starter bike's tilt while it waits in a portal.
constexpr float PortalBikeTilt = -10.0f;

// The world point under a screen point, seen by the main camera (the screen point itself without one).
engine::Vec2 PointerWorld(engine::Vec2 screen)
{
    if (engine::Camera* camera = engine::Engine::Current().Service<engine::RenderService>().MainCamera()) {
        return camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}).xy();
    }
    return screen;
}

} // namespace

void Wobzel::CheckLaunch(const std::string& objName)
{
    if (isLaunched) {
        return;
    }
    if (GameManager* run = GameManager::instance.Get()) {
        run->PlayGameMusic();
    }
    bool onBike = isAttached && AttachedName() == "Bike";
    if (objName == "Stump" || objName == "TVStump") {
        if (!onBike) {
            return;
        }
        float power = CurrentSpeed * StumpPowerPerSpeed;
        if (power < MinStumpPower) {
            // Too slow: the death clock runs although the character sits on the bike.
            forceDeath = true;
            deathTime = 1.0f;
            return;
        }
        SoundManager::PlaySound("hit-" +
                                std::to_string(engine::Random::RangeInt(HIT_SFX_START, HIT_SFX_TOTAL)));
        DetachWobzel();
        LaunchWobzel(power, power * LaunchLift);
    } else if (objName == "Trashcan") {
        if (!onBike) {
            return;
        }
        SoundManager::PlaySound("trash-can");
        float power = CurrentSpeed * StumpPowerPerSpeed;
        DetachWobzel();
        LaunchWobzel(power, power * LaunchLift);
    } else {
        // A start ramp: the run is launched, the character rides on and leaves by tilt or swipe.
        BeanTimer = objName == "RampOven" ? OvenRampBeanTimer : RampBeanTimer;
        isLaunched = true;
        isRampLaunched = true;
    }
}

void Wobzel::CheckTNT(float multiplierFactor)
{
    float speed = CurrentSpeed;
    DetachWobzel();
    float power = speed * TntPowerPerSpeed * multiplierFactor;
    LaunchWobzel(power, power * TntLift);
}

void Wobzel::SetFrameRate(float fps)
{
    float rate = std::clamp(fps * ClipRatePerSpeed, MinClipRate, MaxClipRate);
    for (const auto& animator : {anim, armAnim, uprightAnim}) {
        if (engine::SpriteAnimator* a = animator.Get()) {
            a->SetClipFps(rate);
        }
    }
}

void Wobzel::SampleSpeed()
{
    engine::Vec3 position = transform()->position();
    Speeds.push_back(std::fabs(position.x - prevPos.x));
    if (static_cast<int>(Speeds.size()) > speedSampleCount) {
        Speeds.erase(Speeds.begin());
    }
    prevPos = position;
    float sum = 0.0f;
    for (float sample : Speeds) {
        sum += sample;
    }
    CurrentSpeed = sum / static_cast<float>(Speeds.size());
}

void Wobzel::AlignRotation()
{
    engine::Rigidbody2D* rb = body.Get();
    engine::SpriteAnimator* animator = anim.Get();
    if (rb == nullptr) {
        return;
    }
    engine::Vec3 position = transform()->position();
    const engine::SpriteAnimationClip* clip = animator != nullptr ? animator->CurrentClip() : nullptr;
    float moved = (position - prevPos).xy().Length();
    float offset = 0.0f;
    engine::Vec2 direction;
    bool aligned = clip != nullptr && moved > alignThreshold;
    if (aligned && clip->name == "Wobzel_1") {
        direction = SwipeGesture::Direction(prevPos.xy(), position.xy());
    } else if (aligned && (clip->name == "Wobzel_3" || clip->name == "Wobzel_4")) {
        direction = SwipeGesture::Direction(prevPos.xy(), position.xy());
        offset = -90.0f;
    } else if (aligned && clip->name == "Wobzel_Fall") {
        direction = SwipeGesture::Direction(position.xy(), prevPos.xy());
        offset = -90.0f;
    } else {
        rb->SetFreezeRotation(false);
        return;
    }
    rb->SetFreezeRotation(true);
    rb->SetRotation(offset + engine::Atan2Deg(direction.y, direction.x));
}

bool Wobzel::UpdateRiding()
{
    engine::GameObject* ride = isAttached ? AttachedObject.Get() : nullptr;
    Ride* ridden = ride != nullptr ? ride->GetComponent<Ride>() : nullptr;
    return ridden == nullptr || ridden->Ridden(*this);
}

void Wobzel::PortalHold(engine::GameObject& bike)
{
    bike.transform()->SetLocalRotation(engine::Quat::AngleZ(PortalBikeTilt));
    for (engine::Rigidbody2D* rb : {bike.GetComponent<engine::Rigidbody2D>(), body.Get()}) {
        if (rb != nullptr) {
            rb->SetAngularVelocity(0.0f);
            rb->SetGravityScale(0.0f);
        }
    }
    isLaunched = false;
    isRampLaunched = false;
}

void Wobzel::UpdateInput()
{
    engine::InputSystem& input = engine::InputSystem::Current();
    engine::Vec2 screen = input.TouchPosition();
    engine::Vec2 world = PointerWorld(screen);
    if (input.GetTouchDown()) {
        // From where the finger went down: a flick pressed and released within this frame is a swipe too.
        const engine::Vec2 down = input.TouchDownPosition();
        StartInput(down, PointerWorld(down));
    }
    if (isInput) {
        CheckInput(screen, world);
    }
    if (input.GetTouchUp()) {
        ReleaseRide();
        isInput = false;
    }
}

void Wobzel::EndHeldInput()
{
    if (isInput) {
        ReleaseRide();
    }
    isInput = false;
}

void Wobzel::StartInput(engine::Vec2 screen, engine::Vec2 world)
{
    TapRide();
    isInput = true;
    isInputOnAnimal = isRidingAnimal;
    startInput = world;
    startInputScreen = screen;
}

void Wobzel::CheckInput(engine::Vec2 screen, engine::Vec2 world)
{
    HoldRide();
    if (!CanSwipe()) {
        return;
    }
    float screenHeight =
        static_cast<float>(engine::Engine::Current().Service<engine::RenderService>().ScreenHeight());
    if (SwipeGesture::ReferenceDistance(startInputScreen, screen, screenHeight) <= swipeThreshold) {
        return;
    }
    // The touch is used up: no more hold or swipe until the next one (its release still comes).
    isInput = false;
    if ((isLaunched || debugScene) && !isInputOnAnimal) {
        UseBean(SwipeGesture::Direction(startInput, world), false);
    }
}

bool Wobzel::CanSwipe() const
{
    if (!isAttached) {
        return true;
    }
    engine::GameObject* holder = AttachedObject.Get();
    const Ride* ridden = holder != nullptr ? holder->GetComponent<Ride>() : nullptr;
    return ridden != nullptr && ridden->AllowsSwipe();
}

Ride* Wobzel::CurrentRide() const
{
    engine::GameObject* ride = isAttached ? AttachedObject.Get() : nullptr;
    return ride != nullptr ? ride->GetComponent<Ride>() : nullptr;
}

void Wobzel::TapRide()
{
    if (Ride* ride = CurrentRide()) {
        ride->Tap(*this);
    }
}

void Wobzel::HoldRide()
{
    if (Ride* ride = CurrentRide()) {
        ride->Hold(*this);
    }
}

void Wobzel::ReleaseRide()
{
    if (Ride* ride = CurrentRide()) {
        ride->Release(*this);
    }
}

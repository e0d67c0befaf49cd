/*
 * Places the run camera once per step from the target's position and rotated centre of mass, then
 * derives the zoom from where the camera ended up. The settings flags choose which of the three
 * engine steps calls the placement. Shake and zoom requests only store a timer or start a tween; a
 * placement applies the shake, and pauses or resumes the zoom tween with the world. Start must run
 * first, since the zoom needs its camera handle, start position and zoom range.
 */
#include "gameplay/FollowTarget.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "gameplay/FollowWall.h"
#include "gameplay/GameManager.h"
#include "gameplay/HillRides.h"
#include "gameplay/character/Wobzel.h"
#include "gameplay/terrain/ProceduralTerrain.h"

namespace {

// The view centre sits this far ahead of and above the centre of mass.
constexpr float LeadX = 2.0f;
constexpr float LeadY = 1.0f;

} // namespace

void FollowTarget::Start()
{
    // The start position is the zero of the zoom ramp, and the range is signed: with the defaults
    // it is 0.75 - 1.25 = -0.5.
    engine::Vec3 p = transform()->position();
    StartPos = {p.x, p.y};
    selfCam = GetComponent<engine::Camera>();
    transform()->SetPosition({p.x, p.y, defaultZPos});
    zoomAmount = endZoom - startZoom;
}

void FollowTarget::Update()
{
    // With neither flag set the camera is placed here, with the late flag alone in LateUpdate,
    // with the fixed flag alone in FixedUpdate.
    if (!useLateStep && !useFixedStep) {
        Place(engine::Time::deltaTime());
    }
}

void FollowTarget::LateUpdate()
{
    if (useLateStep && !useFixedStep) {
        Place(engine::Time::deltaTime());
    }
}

void FollowTarget::FixedUpdate()
{
    if (useFixedStep && !useLateStep) {
        Place(engine::Time::fixedDeltaTime());
    }
}

void FollowTarget::DoShake(float duration, float intensity)
{
    shakeTimer = duration;
    shakeIntensity = intensity;
}

void FollowTarget::DoZoom(float factor)
{
    // The old tween is stopped first, so that two tweens never drive the zoom factor at once.
    zoomTween.Kill();
    engine::Handle<engine::Camera> camera = selfCam;
    if (camera.Get() == nullptr) {
        return;
    }
    zoomTween = engine::Tweens::Value(camera->zoomFactor(), factor, zoomTweenTime, [camera](float value) {
        if (engine::Camera* cam = camera.Get()) {
            cam->SetZoomFactor(value);
        }
    });
    zoomTween.OnComplete([this] { zoomTween = engine::Tween(); });
}

void FollowTarget::StartFreeCam()
{
    isEnabled = false;
    engine::GameObject* limit = Limit.Get();
    if (auto* wall = limit != nullptr ? limit->GetComponent<FollowWall>() : nullptr) {
        wall->isEnabled = false;
    }
    if (ProceduralTerrain* hill = ProceduralTerrain::instance.Get()) {
        hill->SetTrackCurrX(false, INT_MIN);
    }
    engine::Log::Info("free camera on");
}

void FollowTarget::StopFreeCam()
{
    // The next placement puts the camera straight back at its target, without easing.
    isEnabled = true;
    engine::GameObject* limit = Limit.Get();
    if (auto* wall = limit != nullptr ? limit->GetComponent<FollowWall>() : nullptr) {
        wall->isEnabled = true;
    }
    if (ProceduralTerrain* hill = ProceduralTerrain::instance.Get()) {
        hill->SetTrackCurrX(true, INT_MIN);
    }
    engine::Log::Info("free camera off");
}

void FollowTarget::Place(float dt)
{
    engine::GameObject* target = Target.Get();
    if (!isEnabled || target == nullptr) {
        return;
    }
    Wobzel* wobzel = target->GetComponent<Wobzel>();
    engine::GameObject* holder =
        wobzel != nullptr && wobzel->isAttached ? wobzel->AttachedObject.Get() : nullptr;
    // While the target hangs on such a holder the view stands still; returning here also holds the
    // shake timer and the zoom.
    if (holder != nullptr && holder->GetComponent<SpikeBallHold>() != nullptr) {
        return;
    }
    // Each placement draws a fresh offset; the one that uses up the timer sets it to zero, so the
    // view ends unshaken.
    if (shakeTimer > 0.0f) {
        shakeTimer -= dt;
        shakeOffset = shakeTimer <= 0.0f
                          ? engine::Vec3{}
                          : engine::Vec3{engine::Random::Range(-shakeIntensity, shakeIntensity),
                                         engine::Random::Range(-shakeIntensity, shakeIntensity), 0.0f};
    }
    engine::Vec3 p = target->transform()->position();
    auto* rb = target->GetComponent<engine::Rigidbody2D>();
    engine::Vec2 c;
    if (rb != nullptr) {
        // The centre of mass is given in the body's own frame, so it is turned with the body. A
        // centre of (1, 0) on a body turned a quarter turn to the left adds (0, 1) to the view
        // position.
        c = (engine::Quat::AngleZ(rb->rotation()) *
             engine::Vec3(rb->centerOfMass().x, rb->centerOfMass().y, 0.0f))
                .xy();
    }
    float x = p.x + LeadX + c.x;
    float y = p.y + LeadY + c.y;
    if (engine::GameObject* limit = Limit.Get()) {
        // The corner's local x is negative, left of the view centre, so subtracting it gives the
        // smallest centre x that keeps the left edge at the wall. With the wall at 100 and the
        // corner at -14, the centre stays at 114 or more.
        engine::Transform* corner = transform()->Find("Anchor (UpperLeft)");
        float edge =
            limit->transform()->position().x - (corner != nullptr ? corner->localPosition().x : 0.0f);
        x = std::max(x, edge);
    }
    float z = followZPos ? p.z : transform()->position().z;
    // The base position is worked out anew each time and the shake has no z part, so offsets do
    // not add up from step to step.
    transform()->SetPosition(engine::Vec3{x, y, z} + shakeOffset);
    Zoom(transform()->position().x);
    if (zoomTween.IsActive()) {
        bool paused = GameManager::IsPaused();
        if (paused && zoomTween.IsPlaying()) {
            zoomTween.Pause();
        } else if (!paused && !zoomTween.IsPlaying()) {
            zoomTween.Play();
        }
    }
}

void FollowTarget::Zoom(float x)
{
    engine::Camera* camera = selfCam.Get();
    if (camera == nullptr) {
        return;
    }
    if (x < xPosMax) {
        float t = xPosMax;
        // On the start stretch the zoom follows the distance from the start: with the defaults, 35
        // units give 35 / 70 = 0.5 and a zoom of 1.25 - 0.25 = 1.0. Once the stored value has
        // reached the maximum, the ramp stays at its end.
        if (prevXPos < xPosMax) {
            t = std::max(std::min(x - StartPos.x, xPosMax), xPosMin);
            xPos = prevXPos = t;
        } else {
            xPos = xPosMax;
        }
        zoomPercent = t / xPosMax;
        camera->SetZoomFactor(startZoom + zoomPercent * zoomAmount);
        return;
    }
    if (GameManager::IsPaused()) {
        return;
    }
    engine::GameObject* target = Target.Get();
    auto* rb = target != nullptr ? target->GetComponent<engine::Rigidbody2D>() : nullptr;
    if (zoomInMaxSpeed <= 0.0f || rb == nullptr) {
        camera->SetZoomFactor(endZoom);
        return;
    }
    Wobzel* wobzel = target->GetComponent<Wobzel>();
    bool riding =
        wobzel != nullptr && (wobzel->isRidingBike || wobzel->isRidingAnimal || wobzel->isRidingVehicle);
    if (rb->velocity().Length() >= zoomInMaxSpeed || riding) {
        // The flag remembers the last direction, so a tween starts only on a change and not again
        // on each step. It begins as true, matching the zoom at the end of the ramp.
        if (!zoomingOut) {
            DoZoom(endZoom);
            zoomingOut = true;
        }
    } else if (zoomingOut) {
        DoZoom(startZoom);
        zoomingOut = false;
    }
}

#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
class GameObject;
} // namespace engine

// The run camera's follower, on "GameCamera". It keeps the view 2 units ahead of and 1 unit above the
// character's centre of mass, never lets the view's left edge pass the follow wall, zooms from the
// close start view to the riding view over the first stretch of the hill (afterwards by speed), and
// shakes on request. The character's `Follower` reaches it.
class FollowTarget : public engine::Cloneable<FollowTarget> {
public:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

    // Scene settings.
    engine::Handle<engine::GameObject> Limit;
    engine::Handle<engine::GameObject> Target;
    float zoomInMaxSpeed = 0.0f;
    float zoomTweenTime = 1.0f;
    float startZoom = 1.25f;
    float endZoom = 0.75f;
    bool useLateStep = true;
    bool useFixedStep = false;
    float xPosMin = 0.0f;
    float xPosMax = 70.0f;
    bool followZPos = false;
    float defaultZPos = -5.0f;

    // State.
    bool isEnabled = true;
    engine::Vec2 StartPos;
    engine::Handle<engine::Camera> selfCam;
    float zoomAmount = 0.0f;
    float xPos = 0.0f;
    float prevXPos = 0.0f;
    float zoomPercent = 0.0f;
    engine::Tween zoomTween;
    bool zoomingOut = true;
    engine::Vec3 shakeOffset;
    float shakeTimer = 0.0f;
    float shakeIntensity = 0.0f;

    // Shakes for `duration` seconds by up to `intensity` on each axis; a running shake is replaced.
    void DoShake(float duration, float intensity);
    void TurnOff() { isEnabled = false; }
    void TurnOn() { isEnabled = true; }
    // Tweens the zoom factor to `factor` over `zoomTweenTime`.
    void DoZoom(float factor);
    // The free camera: neither the camera nor the wall follows, nor the hill's sample window.
    void StartFreeCam();
    void StopFreeCam();

    // One placement; `dt` advances the shake.
    void Place(float dt);

private:
    void Zoom(float x);
};

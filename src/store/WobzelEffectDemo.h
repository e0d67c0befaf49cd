#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "gameplay/SpecialFartControl.h"
#include "presentation/ShakeControl.h"
#include "presentation/ShakeSync.h"
#include "store/WobzelDollStore.h"

// The store's demo of a fart effect: the figure leaves its bike, flies across the demo view trailing
// the effect, and a landing animation puts it back on the bike. One tween sequence drives it all.
class WobzelEffectDemo : public engine::Cloneable<WobzelEffectDemo> {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Plays the demo of effect `which`, stopping any demo first.
    void StartDemo(const std::string& which);
    // Stops any demo and puts the figures back (a finished landing stays as it ended).
    void StopDemo();
    // Stops the effect only.
    void StopDemoFart();
    // With no demo running, every idle landing transform animation shows its last frame.
    void ForceAllTransformsToLastFrame();
    // The landing animation's finish: marks it finished and runs doAfterDemo.
    void DoAfterDemoWrapper();

    // Waits before the take-off, the flight, the wait before the return, and when an effect that ends
    // early stops (after the take-off).
    static constexpr float initDelay = 0.5f;
    static constexpr float flyTime = 0.95f;
    static constexpr float waitTime = 0.0f;
    static constexpr float earlyEndTime = 0.475f;

    // The effect emitter; its transform is the flying figure.
    engine::Handle<SpecialFartControl> effectControl;
    // The flying figure's rest position (its local position).
    engine::Handle<engine::Transform> defaultPos;
    float totalMotionOffset = 1500.0f;
    engine::Handle<ShakeControl> shakeControl;
    engine::Handle<ShakeSync> cameraShakeSync;
    engine::Handle<engine::SpriteRenderer> wobzelSprite;
    std::shared_ptr<engine::Sprite> wobzelSitSprite;
    std::shared_ptr<engine::Sprite> wobzelFlySprite;
    engine::Handle<engine::SpriteRenderer> wobzelHatSprite;
    engine::Handle<WobzelDollStore> wobzelDoll;
    // Effects stopped early in the demo.
    std::vector<std::string> previewModEndEarly;
    std::function<void()> doAfterDemo;
    engine::Sequence demoSequence;
    engine::Vec3 flyOffset;
    engine::Vec3 returnOffset;
    bool didFinishAnim = false;

private:
    engine::Transform* Flyer() const;
    engine::SpriteRenderer* LandRenderer() const;
    void TakeOff();
    void Return();
    void Land();
    void ResetLandTransforms();
};

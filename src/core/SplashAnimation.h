#pragma once

#include <string>

#include "core/StringConst.h"
#include "engine/base/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class SpriteAnimator;
class Transform;
} // namespace engine

// The maker-logo splash: four logo pieces come together in about 4.25 s of game time, then the save
// manager's start-up begins; once saved data is ready the logo fades out and hands over to the title.
// It sits on the logo object of the first scene, which owns the pieces as children.
class SplashAnimation : public engine::Component {
public:
    void Awake() override;
    // Runs the logo sequence (or only places the logo when playAnimation is off).
    void Start() override;
    // Starts the fade-out once the sequence is over and saved data is ready.
    void Update() override;
    void OnDestroy() override;

    // Starts the save manager's start-up and, where the device allows it, a held background load of the
    // title.
    void Continue();
    // Fades every sprite under the logo to alpha 0 over animTime s after delay s, then removes the logo
    // and opens the title.
    void FadeOut(float animTime, float delay);
    // Plays the default clip of the left piece's animator.
    void PlayQuarvelAnimation();

    // The logo (none before the first scene created it).
    static engine::Handle<SplashAnimation> instance;
    // The scene the splash hands over to: the title, or the scene a test start asked for.
    static inline std::string handOverScene = StringConst::Scenes::Title;

    // The logo pieces, set by the first scene.
    engine::Handle<engine::Transform> QuarvelLeft;
    engine::Handle<engine::Transform> QuarvelCenter;
    engine::Handle<engine::Transform> QuarvelRightTop;
    engine::Handle<engine::Transform> QuarvelRightBottom;
    engine::Handle<engine::SpriteAnimator> QuarvelLeftAnimation;
    bool playAnimation = true;
    // Local x the logo moves to.
    float logoCenterOffset = -75.0f;
    // The sequence is over and the logo waits for saved data.
    bool isDone = false;

private:
    void RunSequence();
    engine::Routine FadeOutRoutine(float seconds);
};

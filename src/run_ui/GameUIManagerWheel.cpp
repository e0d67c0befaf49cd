// The death wheel's arrival and departure. The wheel is a physics toy: its bodies are sized for the
// physics engine (a rim of a few units), so it lives in a space of its own, scaled down from the HUD
// and drawn by its own camera over the HUD, where its bodies meet nothing but each other.

#include "core/EconomyLoader.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "gameplay/GameManager.h"
#include "hill_objects/pickups/Star.h"
#include "presentation/SoundManager.h"
#include "run_ui/DeathWheel.h"
#include "run_ui/GameUIManager.h"

namespace {

// The wheel waits above the screen, then drops to just below the middle.
constexpr float WheelAboveY = 1536.0f;
constexpr float WheelDownY = -75.0f;
constexpr float WheelDropDelay = 2.0f;
// The star pickups vanish a little after the wheel starts to drop and come back as it leaves.
constexpr float StarsHideShare = 0.25f;
constexpr float StarsShowShare = 0.75f;
// The falling prize's whistle comes this many slide times after the wheel starts to leave.
constexpr float WhistleShare = 1.75f;
// The wheel's camera is drawn right after the HUD's.
constexpr float WheelCameraDepth = 11.0f;
constexpr float WheelCameraZ = -10.0f;
// Half the HUD's height in HUD units.
constexpr float HudHalfHeight = 768.0f;

} // namespace

engine::Transform* GameUIManager::EnsureDeathWheelSpace()
{
    if (engine::Transform* space = DeathWheelSpace.Get()) {
        return space;
    }
    engine::Engine& eng = engine::Engine::Current();
    engine::GameObject* parent = MiddleContainer && MiddleContainer->parent() != nullptr
                                     ? MiddleContainer->parent()->gameObject()
                                     : gameObject();
    engine::GameObject* space = eng.CreateObject("DeathWheelSpace", parent);
    space->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    space->transform()->SetLocalScale({DeathWheelSpaceScale, DeathWheelSpaceScale, 1.0f});
    space->SetLayerRecursively(DeathWheel::WheelLayer);
    DeathWheelSpace = space->transform();

    // The wheel's parts meet only each other, and only the wheel's camera draws them.
    engine::PhysicsLayers& layers = engine::PhysicsWorld::Get().layers();
    layers.SetLayerName(DeathWheel::WheelLayer, "DeathWheel");
    for (int layer = 0; layer < engine::PhysicsLayers::Count; ++layer) {
        if (layer != DeathWheel::WheelLayer) {
            layers.IgnoreLayerCollision(DeathWheel::WheelLayer, layer);
        }
    }
    for (engine::Camera* camera : eng.Service<engine::RenderService>().Cameras()) {
        camera->SetCullingMask(camera->cullingMask() & ~(1u << DeathWheel::WheelLayer));
    }
    engine::GameObject* cameraObject = eng.CreateObject("DeathWheelCamera");
    const engine::Vec3 at = space->transform()->position();
    cameraObject->transform()->SetLocalPosition({at.x, at.y, WheelCameraZ});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(HudHalfHeight * DeathWheelSpaceScale);
    camera->SetClear(engine::CameraClear::Nothing);
    camera->SetDepth(WheelCameraDepth);
    camera->SetCullingMask(1u << DeathWheel::WheelLayer);
    return DeathWheelSpace.Get();
}

void GameUIManager::ShowDeathWheel()
{
    if (SoundManager* sound = SoundManager::Instance.Get()) {
        sound->PlayMusic("music_wheel");
    }
    engine::Engine& eng = engine::Engine::Current();
    engine::Transform* space = EnsureDeathWheelSpace();
    engine::GameObject* wheel = eng.Instantiate(DeathWheelTemplate, space->gameObject());
    if (wheel == nullptr) {
        return;
    }
    wheel->SetName("DeathWheel");
    wheel->SetLayerRecursively(DeathWheel::WheelLayer);
    wheel->transform()->SetLocalPosition({0.0f, WheelAboveY, 0.0f});
    deathwheel = wheel;
    const float slide = EconomyLoader::DeathWheelUpDownTime;
    engine::Handle<GameUIManager> self(this);
    engine::Tweens::MoveLocalY(wheel->transform(), WheelDownY, slide)
        .SetDelay(WheelDropDelay)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([self] {
            if (GameUIManager* hud = self.Get()) {
                hud->DeathWheelShowComplete();
            }
        });
    if (auto* component = wheel->GetComponent<DeathWheel>()) {
        component->SetupDeathWheel();
    }
    StartRoutine(DeathWheelHideShowStars(true, slide * StarsHideShare + WheelDropDelay));
}

void GameUIManager::DeathWheelShowComplete()
{
    if (DeathWheel* wheel = deathwheel ? deathwheel->GetComponent<DeathWheel>() : nullptr) {
        wheel->TurnOn();
    }
}

void GameUIManager::HideDeathWheel()
{
    if (GameManager* run = GameManager::instance.Get()) {
        run->PlayGameMusic();
    }
    const float slide = EconomyLoader::DeathWheelUpDownTime;
    engine::GameObject* object = deathwheel.Get();
    DeathWheel* wheel = object != nullptr ? object->GetComponent<DeathWheel>() : nullptr;
    if (wheel != nullptr) {
        if (wheel->droppingType) {
            SoundManager::PlaySound("bomb-whistle", true, false, slide * WhistleShare);
        }
        wheel->TurnOff();
    }
    if (object != nullptr) {
        engine::Handle<GameUIManager> self(this);
        engine::Tweens::MoveLocalY(object->transform(), WheelAboveY, slide)
            .SetEase(engine::Ease::OutCubic)
            .OnComplete([self] {
                if (GameUIManager* hud = self.Get()) {
                    hud->DeathWheelHideComplete();
                }
            });
    }
    StartRoutine(DeathWheelHideShowStars(false, slide * StarsShowShare));
}

void GameUIManager::DeathWheelHideComplete()
{
    if (engine::GameObject* wheel = deathwheel.Get()) {
        engine::Engine::Current().Destroy(wheel);
    }
    deathwheel = nullptr;
}

engine::Routine GameUIManager::DeathWheelHideShowStars(bool state, float delay)
{
    co_await engine::WaitGame{delay};
    Star::SetHidden(state);
}

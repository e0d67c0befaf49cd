/*
 * Keeps one current controller reachable from anywhere, creating it on first request, and can hide
 * the sweepstakes display. Awake claims the shared handle and OnDestroy releases it.
 */
#include "store/SweepstakesController.h"

#include "engine/scene/Engine.h"
#include "engine/ui/CanvasGroup.h"

engine::Handle<SweepstakesController> SweepstakesController::current;

void SweepstakesController::Awake()
{
    current = this;
    if (gameObject()->parent() == nullptr) {
        engine::Engine::Current().DontDestroyOnLoad(gameObject());
    }
}

void SweepstakesController::OnDestroy()
{
    // A later controller may have claimed the handle in its Awake, so an older one must not clear
    // it.
    if (current.Get() == this) {
        current = nullptr;
    }
}

SweepstakesController& SweepstakesController::instance()
{
    if (SweepstakesController* existing = current.Get()) {
        return *existing;
    }
    engine::Engine& eng = engine::Engine::Current();
    engine::GameObject* object = eng.CreateObject("Sweepstakes Controller");
    eng.DontDestroyOnLoad(object);
    SweepstakesController* created = object->AddComponent<SweepstakesController>();
    // Awake may wait for a running scene build; the accessor must answer now.
    current = created;
    return *created;
}

// Unlike instance(), this creates nothing.
bool SweepstakesController::HasInstance()
{
    return current.Get() != nullptr;
}

void SweepstakesController::HideSweepstakes()
{
    // Either handle may be empty. Zero alpha only makes the group invisible, so its raycasts are
    // switched off too.
    if (engine::GameObject* blocker = inputBlocker.Get()) {
        blocker->SetActive(false);
    }
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(0.0f);
        group->blocksRaycasts = false;
    }
}

/*
 * Shows the star balance and handles the plus button. OnEnable and OnDisable pair up through
 * hooks, which holds both the click subscription and the release that undoes the press feedback. A
 * number set at once and a step of the tween both go through SetStarDisplay, which records it in
 * displayValue so that the next count starts from what is on screen.
 */
#include "presentation/StarCounterPlus.h"

#include "core/LoadingController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "presentation/ButtonPressFeedback.h"
#include "presentation/SoundManager.h"
#include "presentation/StarCount.h"

std::function<bool()> StarCounterPlus::storeScreenOpen;
std::function<engine::RectTransform*(engine::Text&)> StarCounterPlus::findTextShadow;

void StarCounterPlus::Start()
{
    FindCanvasRects();
}

void StarCounterPlus::OnEnable()
{
    engine::TappableItem* button = plusButton.Get();
    if (button == nullptr) {
        return;
    }
    // Drops earlier hooks first, so that wiring the button again does not handle one tap twice.
    Unsubscribe();
    hooks.Add(button->clicked.Subscribe([this](engine::TappableItem& item) { HandleClick(item); }));
    ButtonPressFeedback::HandleButtonScaleAssign(button);
    // The release captures a handle and resolves it only when it runs, as the button may be gone
    // by then.
    hooks.AddRelease([plus = engine::Handle<engine::TappableItem>(button)] {
        ButtonPressFeedback::HandleButtonScaleRemove(plus.Get());
    });
}

void StarCounterPlus::OnDisable()
{
    Unsubscribe();
}

void StarCounterPlus::Unsubscribe()
{
    hooks.Reset();
}

void StarCounterPlus::SetStarDisplay(int value)
{
    const std::string text = StarCount::Format(value);
    if (engine::TextMesh* world = starText.Get()) {
        world->SetText(text);
        if (engine::TextMesh* shadow = starTextShadow.Get()) {
            shadow->SetText(text);
        }
    } else {
        SetCanvasText(text);
    }
    displayValue = value;
}

void StarCounterPlus::SetStarValueTween(int value)
{
    StarCount::Restart(
        updateTween, updateValue, displayValue, value, [this](int step) { SetStarDisplay(step); }, *this);
}

void StarCounterPlus::HandleClick(engine::TappableItem& /*clickedItem*/)
{
    SoundManager::PlaySound("ui_button-tap");
    // An unset query counts as a closed store, so the load goes ahead.
    if (storeScreenOpen && storeScreenOpen()) {
        return;
    }
    if (LoadingController* loader = LoadingController::instance.Get()) {
        loader->StartLoadStore();
    }
}

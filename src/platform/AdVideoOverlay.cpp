/*
 * Builds a full-screen canvas in code and holds the game's tap input off while it is up. Open
 * creates the objects and joins the Skip button to RunSkip, which Escape reaches through Update.
 * Skipping just calls the handler given to Open; the overlay stays until someone calls Close.
 * OnEnable and OnDisable work as a pair around the saved tap state.
 */
#include "platform/AdVideoOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/toolkit/TapDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace platform {

namespace {

// Layout in canvas units of a 1280x720 reference screen.
constexpr engine::Vec2 ReferenceScreen{1280.0f, 720.0f};
constexpr engine::Vec2 SkipSize{180.0f, 72.0f};
constexpr float SkipMargin = 24.0f;
constexpr int TitleFontSize = 56;
constexpr int CountdownFontSize = 120;
constexpr int SkipFontSize = 40;

const engine::Color Backdrop{0.07f, 0.07f, 0.1f, 1.0f};
const engine::Color SkipFill{0.25f, 0.25f, 0.3f, 1.0f};

// Anchors are fractions of the parent. Where both anchors are the same point, size is the
// rectangle's own size; where they span 0 to 1, a zero size fills the parent.
engine::RectTransform* AddRect(engine::GameObject* object, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                               engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size)
{
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::Text* AddLabel(engine::GameObject* object, const std::string& text, int size)
{
    auto* label = object->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
    label->SetColor(engine::Color::White());
    // Labels never take touches: the backdrop and the button do.
    label->raycastTarget = false;
    return label;
}

} // namespace

AdVideoOverlay* AdVideoOverlay::Open(std::function<void()> onSkip)
{
    engine::Engine& eng = engine::Engine::Current();
    engine::GameObject* root = eng.CreateObject(ObjectName);
    // The root outlives scene loads, so a scene change under the video does not take the overlay
    // away.
    eng.DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(SortingOrder);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = ReferenceScreen;
    // Weighs width and height equally when scaling from the reference screen.
    scaler->matchWidthOrHeight = 0.5f;
    root->AddComponent<engine::GraphicRaycaster>();

    engine::GameObject* backdrop = eng.CreateObject("Video", root);
    AddRect(backdrop, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    backdrop->AddComponent<engine::Image>()->SetColor(Backdrop);

    engine::GameObject* title = eng.CreateObject("Title", root);
    AddRect(title, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 90.0f}, {800.0f, 80.0f});
    AddLabel(title, "Rewarded video", TitleFontSize);

    engine::GameObject* seconds = eng.CreateObject("Countdown", root);
    AddRect(seconds, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -40.0f}, {400.0f, 160.0f});
    engine::Text* countdownText = AddLabel(seconds, "", CountdownFontSize);

    engine::GameObject* skip = eng.CreateObject(SkipButtonName, root);
    // Anchor and pivot are both the top right corner, so the negative margin pulls the button
    // inward: it covers 24 to 204 units from the right edge and 24 to 96 from the top.
    AddRect(skip, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-SkipMargin, -SkipMargin}, SkipSize);
    skip->AddComponent<engine::Image>()->SetColor(SkipFill);
    auto* button = skip->AddComponent<engine::Button>();
    engine::GameObject* skipLabel = eng.CreateObject("Label", skip);
    AddRect(skipLabel, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    AddLabel(skipLabel, "Skip", SkipFontSize);

    // The fields are filled in after the component is added, so OnEnable must not rely on them; it
    // touches the tap state alone.
    auto* overlay = root->AddComponent<AdVideoOverlay>();
    overlay->onSkip = std::move(onSkip);
    overlay->countdown = countdownText;
    overlay->skipButton = button;
    // The click listener holds a handle, not a raw pointer, so a click after the overlay is gone
    // finds nothing and does nothing.
    engine::Handle<AdVideoOverlay> self = overlay;
    button->onClick.Add([self] {
        if (AdVideoOverlay* open = self.Get()) {
            open->RunSkip();
        }
    });
    return overlay;
}

void AdVideoOverlay::OnEnable()
{
    engine::TapDispatcher& taps = engine::Engine::Current().Service<engine::TapDispatcher>();
    // Must be read before the switch-off below; read after it, the state would be false and
    // OnDisable would leave the game without taps.
    tapsWereEnabled = taps.InputEnabled();
    taps.SetInputEnabled(false);
    holdsTaps = true;
}

void AdVideoOverlay::Update()
{
    // Something else may have switched the items back on (a scene change finishing): the video still covers
    // the game.
    engine::Engine::Current().Service<engine::TapDispatcher>().SetInputEnabled(false);
    if (engine::InputSystem::Current().GetBackKeyDown()) {
        RunSkip();
    }
}

void AdVideoOverlay::OnDisable()
{
    // Restores once per enable. Without the flag, a disable with no enable before it would write
    // the default true over whatever state the dispatcher has.
    if (holdsTaps) {
        engine::Engine::Current().Service<engine::TapDispatcher>().SetInputEnabled(tapsWereEnabled);
        holdsTaps = false;
    }
}

void AdVideoOverlay::SetSecondsLeft(double seconds)
{
    if (engine::Text* text = countdown.Get()) {
        // Negative times count as 0. The tiny subtraction absorbs rounding noise: 4.2 shows 5,
        // while 5.0000000001 shows 5 and not 6.
        int whole = static_cast<int>(std::ceil(std::max(0.0, seconds) - 1e-9));
        text->SetText(std::to_string(whole));
    }
}

void AdVideoOverlay::Close()
{
    // This component sits on the root object made by Open, so the canvas, labels and button go
    // with it.
    engine::Engine::Current().Destroy(gameObject());
}

// Shared by the button and Escape. It does not clear the handler, so a second skip before the
// overlay goes calls it again.
void AdVideoOverlay::RunSkip()
{
    if (onSkip) {
        // The handler may close this overlay; keep it alive for the call.
        auto skip = onSkip;
        skip();
    }
}

} // namespace platform

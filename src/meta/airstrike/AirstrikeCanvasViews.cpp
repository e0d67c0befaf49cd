/*
 * Places and moves the airstrike screen's panels by tweening their alpha and anchored position.
 * SetView puts a view in place at once, while AnimateView slides the current view out and another
 * in; both record the result in currView, which the next AnimateView treats as the view to move
 * out. The profile, dealt-it, hand and send parts each have a showing flag that turns a repeated
 * show or hide into a no-op. These pairs end the part's running tweens before starting new ones,
 * so two slides don't pull it in different directions.
 */
#include "meta/airstrike/AirstrikeCanvas.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "meta/airstrike/AirstrikeListHeader.h"

namespace {

constexpr float ViewSeconds = 1.0f;
constexpr float HeaderSeconds = 0.5f;
constexpr float HeaderOutDelay = 0.75f;

// Short names for the static slide helpers; both start with an OutCubic ease, which a caller can
// replace by chaining SetEase.
constexpr auto AnchorX = &AirstrikeCanvas::SlideX;
constexpr auto AnchorY = &AirstrikeCanvas::SlideY;

engine::Tween Fade(engine::CanvasGroup* group, float alpha, float seconds)
{
    return engine::Tweens::Fade(group, alpha, seconds).SetEase(engine::Ease::OutCubic);
}

// Passes null through, so callers need just one check on the result.
engine::RectTransform* RectOf(engine::Component* part)
{
    return part != nullptr ? part->GetComponent<engine::RectTransform>() : nullptr;
}

// Kills the running tweens of a panel: its fades and its slides.
void KillPanel(engine::CanvasGroup* group)
{
    // Fades are bound to the group and slides to its RectTransform, so ending one target would
    // leave the other's tweens running.
    engine::Tweens::Kill(group);
    engine::Tweens::Kill(RectOf(group));
}

void SetTouches(engine::CanvasGroup* group, bool on)
{
    group->interactable = on;
    group->blocksRaycasts = on;
}

// The group takes touches once its fade has completed.
engine::Tween FadeInThenTouch(engine::CanvasGroup* group, float seconds, engine::Ease ease)
{
    // The callback runs up to a second later, so it holds a handle and checks it again instead of
    // keeping the raw pointer.
    engine::Handle<engine::CanvasGroup> handle(group);
    return engine::Tweens::Fade(group, 1.0f, seconds).SetEase(ease).OnComplete([handle] {
        if (engine::CanvasGroup* target = handle.Get()) {
            SetTouches(target, true);
        }
    });
}

} // namespace

engine::Tween AirstrikeCanvas::SlideX(engine::RectTransform* rect, float to, float seconds)
{
    // The tween is bound to rect, which is what lets Kill(rect) end it. It reads and writes x
    // alone, leaving y as it is.
    return engine::Tweens::To<engine::RectTransform, float>(
               rect, [rect] { return rect->anchoredPosition().x; },
               [rect](const float& x) { rect->SetAnchoredPositionX(x); }, to, seconds)
        .SetEase(engine::Ease::OutCubic);
}

engine::Tween AirstrikeCanvas::SlideY(engine::RectTransform* rect, float to, float seconds)
{
    return engine::Tweens::To<engine::RectTransform, float>(
               rect, [rect] { return rect->anchoredPosition().y; },
               [rect](const float& y) { rect->SetAnchoredPositionY(y); }, to, seconds)
        .SetEase(engine::Ease::OutCubic);
}

// Returns the first live view with that name, or nullptr when there is none.
engine::CanvasGroup* AirstrikeCanvas::FindView(const std::string& name) const
{
    for (const auto& view : Views) {
        if (engine::CanvasGroup* group = view.Get();
            group != nullptr && group->gameObject()->name() == name) {
            return group;
        }
    }
    return nullptr;
}

engine::CanvasGroup* AirstrikeCanvas::HeaderOf(engine::CanvasGroup* view)
{
    // Only the list views carry a header, handed over by their builder.
    const AirstrikeListHeader* list =
        view != nullptr ? view->gameObject()->GetComponent<AirstrikeListHeader>() : nullptr;
    return list != nullptr ? list->header.Get() : nullptr;
}

// Without a mask the width is 0, so views change by fading in place instead of sliding.
float AirstrikeCanvas::SlideWidth() const
{
    const engine::RectTransform* mask = Mask.Get();
    return mask != nullptr ? mask->rect().width : 0.0f;
}

std::string AirstrikeCanvas::CurrentViewName() const
{
    const engine::CanvasGroup* view = currView.Get();
    return view != nullptr ? view->gameObject()->name() : std::string();
}

void AirstrikeCanvas::SetView(const std::string& name)
{
    // Cleared first, so a name that matches no view leaves all views hidden and currView null.
    currView = nullptr;
    const float width = SlideWidth();
    for (const auto& handle : Views) {
        engine::CanvasGroup* view = handle.Get();
        if (view == nullptr) {
            continue;
        }
        KillPanel(view);
        const bool named = view->gameObject()->name() == name;
        view->SetAlpha(named ? 1.0f : 0.0f);
        SetTouches(view, named);
        if (engine::RectTransform* rect = RectOf(view)) {
            // Views that aren't shown are parked one width to the right.
            rect->SetAnchoredPositionX(named ? 0.0f : width);
        }
        if (engine::CanvasGroup* header = HeaderOf(view)) {
            // The header has a CanvasGroup of its own that KillPanel(view) doesn't reach.
            engine::Tweens::Kill(header);
            header->SetAlpha(named ? 1.0f : 0.0f);
        }
        if (named) {
            currView = view;
        }
    }
}

// The sign of direction picks the side: 1 brings the next view in from the right, -1 from the
// left. With a width of 1000 and -1, as after a finished send, the next view starts at -1000 and
// slides to 0 while the current one goes to +1000. An unknown name still moves the current view
// out and leaves currView null.
void AirstrikeCanvas::AnimateView(const std::string& name, int direction)
{
    engine::CanvasGroup* current = currView.Get();
    engine::CanvasGroup* next = FindView(name);
    if (current != nullptr && current == next) {
        return;
    }
    const float width = SlideWidth();
    if (current != nullptr) {
        if (engine::CanvasGroup* header = HeaderOf(current)) {
            // The header outlasts its view: it starts fading at 0.75 s and is gone at 1.25 s,
            // while the view's own fade and slide end at 1.0 s.
            Fade(header, 0.0f, HeaderSeconds).SetDelay(HeaderOutDelay);
        }
        Fade(current, 0.0f, ViewSeconds);
        if (engine::RectTransform* rect = RectOf(current)) {
            AnchorX(rect, static_cast<float>(-direction) * width, ViewSeconds);
        }
    }
    if (next != nullptr) {
        if (engine::CanvasGroup* header = HeaderOf(next)) {
            // A delayed fade-out from this view's last departure may still be waiting and would
            // blank the header again.
            engine::Tweens::Kill(header);
            Fade(header, 1.0f, HeaderSeconds);
        }
        // Must come before the start values below, or a tween still running from an earlier move
        // would overwrite them.
        KillPanel(next);
        next->SetAlpha(0.0f);
        SetTouches(next, false);
        FadeInThenTouch(next, ViewSeconds, engine::Ease::OutCubic);
        if (engine::RectTransform* rect = RectOf(next)) {
            rect->SetAnchoredPositionX(static_cast<float>(direction) * width);
            AnchorX(rect, 0.0f, ViewSeconds);
        }
    }
    currView = next;
}

void AirstrikeCanvas::ShowProfile()
{
    if (isProfileShowing) {
        return;
    }
    // The flag is set before the panel check, so it records the request even when there is no
    // panel.
    isProfileShowing = true;
    engine::CanvasGroup* panel = ProfilePanel.Get();
    if (panel == nullptr) {
        return;
    }
    KillPanel(panel);
    if (engine::RectTransform* rect = RectOf(panel)) {
        rect->SetAnchoredPositionY(HiddenProfileY);
        AnchorY(rect, ShownProfileY, 0.5f);
    }
    // Touches start after 0.15 s, while the 0.5 s slide is still under way.
    FadeInThenTouch(panel, 0.15f, engine::Ease::InCubic);
}

void AirstrikeCanvas::HideProfile()
{
    if (!isProfileShowing) {
        return;
    }
    isProfileShowing = false;
    engine::CanvasGroup* panel = ProfilePanel.Get();
    if (panel == nullptr) {
        return;
    }
    // Ending a fade-in that is still running also keeps its completion from turning touches back
    // on after the hide.
    KillPanel(panel);
    if (engine::RectTransform* rect = RectOf(panel)) {
        AnchorY(rect, HiddenProfileY, 0.5f);
    }
    // The panel stays visible for most of its 0.5 s slide: the fade starts at 0.45 s and ends at
    // 0.6 s. Touches go off at once.
    Fade(panel, 0.0f, 0.15f).SetDelay(0.45f);
    SetTouches(panel, false);
}

void AirstrikeCanvas::ShowDealtIt()
{
    if (isDealtItShowing) {
        return;
    }
    isDealtItShowing = true;
    engine::CanvasGroup* panel = DealtItPanel.Get();
    if (panel == nullptr) {
        return;
    }
    KillPanel(panel);
    if (engine::RectTransform* rect = RectOf(panel)) {
        rect->SetAnchoredPositionX(HiddenDealtItX);
        AnchorX(rect, ShownDealtItX, 1.0f);
    }
    FadeInThenTouch(panel, 1.0f, engine::Ease::InCubic);
}

void AirstrikeCanvas::HideDealtIt()
{
    if (!isDealtItShowing) {
        return;
    }
    isDealtItShowing = false;
    engine::CanvasGroup* panel = DealtItPanel.Get();
    if (panel == nullptr) {
        return;
    }
    KillPanel(panel);
    if (engine::RectTransform* rect = RectOf(panel)) {
        // Replaces the slide's OutCubic, so the panel leaves slowly and speeds up.
        AnchorX(rect, HiddenDealtItX, 0.5f).SetEase(engine::Ease::InCubic);
    }
    Fade(panel, 0.0f, 0.5f);
    SetTouches(panel, false);
}

void AirstrikeCanvas::ShowHand()
{
    if (isHandShowing) {
        return;
    }
    isHandShowing = true;
    if (engine::RectTransform* hand = Hand.Get()) {
        engine::Tweens::Kill(hand);
        hand->SetAnchoredPositionX(HiddenHandX);
        AnchorX(hand, ShownHandX, 0.5f);
    }
}

void AirstrikeCanvas::HideHand()
{
    if (!isHandShowing) {
        return;
    }
    isHandShowing = false;
    if (engine::RectTransform* hand = Hand.Get()) {
        engine::Tweens::Kill(hand);
        AnchorX(hand, HiddenHandX, 0.5f);
    }
}

// Gets the hand ready for the next send, after the flight has carried it off to the right.
void AirstrikeCanvas::ResetHand()
{
    if (engine::RectTransform* finger = Finger()) {
        engine::Tweens::Kill(finger);
        // Both axes are restored because the send drops the finger along y, while ResetFinger
        // springs back x alone.
        finger->SetAnchoredPosition({RestFingerX, RestFingerY});
    }
    if (engine::CanvasGroup* cover = Cover()) {
        engine::Tweens::Kill(cover);
        cover->SetAlpha(1.0f);
    }
    // ShowHand returns early while the flag is set, so it is cleared to make the hand slide in
    // again from its hidden position.
    isHandShowing = false;
    ShowHand();
}

void AirstrikeCanvas::ShowSend()
{
    if (isSendShowing) {
        return;
    }
    isSendShowing = true;
    engine::CanvasGroup* panel = SendPanel.Get();
    if (panel == nullptr) {
        return;
    }
    KillPanel(panel);
    if (engine::RectTransform* rect = RectOf(panel)) {
        rect->SetAnchoredPositionY(HiddenSendY);
        AnchorY(rect, ShownSendY, 1.0f);
    }
    Fade(panel, 1.0f, 1.0f);
    // Touches are on from the start of the fade, unlike the profile and dealt-it panels, which
    // wait for theirs to end.
    SetTouches(panel, true);
}

void AirstrikeCanvas::HideSend()
{
    if (!isSendShowing) {
        return;
    }
    isSendShowing = false;
    engine::CanvasGroup* panel = SendPanel.Get();
    if (panel == nullptr) {
        return;
    }
    KillPanel(panel);
    if (engine::RectTransform* rect = RectOf(panel)) {
        AnchorY(rect, HiddenSendY, 0.5f);
    }
    Fade(panel, 0.0f, 0.5f);
    SetTouches(panel, false);
}

engine::RectTransform* AirstrikeCanvas::Finger() const
{
    return HandFinger.Get();
}

engine::CanvasGroup* AirstrikeCanvas::Cover() const
{
    return HandCover.Get();
}

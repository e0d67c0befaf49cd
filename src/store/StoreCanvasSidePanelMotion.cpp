/*
 * Counts down to the next turn, slides the pages and animates the icon, with isAnimating tying the
 * three together. A turn copies the visible page, moves the index, lets DisplayPage fill the live
 * elements and calls DoSlide. The end of the slide starts IdleAnimateItem, and the end of its icon
 * sequence clears isAnimating, after which Update counts again. Both animations kill the sequences
 * before them, so a tap in the middle of a turn starts over cleanly.
 */
#include "store/StoreCanvasSidePanel.h"

#include "core/StringConst.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/SoundManager.h"

// The panel's automatic turning, the slide between two pages and the shown page's idle animation.

namespace {

template <class T> engine::Transform* TransformOf(const engine::Handle<T>& part)
{
    T* component = part.Get();
    // A missing part gives null, which the callers skip, so the panel also works with some
    // elements unset.
    return component ? component->transform() : nullptr;
}

template <class T> void Show(const engine::Handle<T>& part, bool state)
{
    if (T* component = part.Get()) {
        component->gameObject()->SetActive(state);
    }
}

float LocalX(const engine::Handle<engine::Transform>& mark)
{
    const engine::Transform* transform = mark.Get();
    return transform ? transform->localPosition().x : 0.0f;
}

void PlaceX(engine::Transform* element, float x)
{
    if (element) {
        engine::Vec3 position = element->localPosition();
        position.x = x;
        element->SetLocalPosition(position);
    }
}

} // namespace

void StoreCanvasSidePanel::Update()
{
    // The countdown stands still during a slide and the icon animation, so a page stays longer
    // than idlePageTime: at 5 s an offer page takes about 5 + 1.1 + 0.75 = 6.85 s from turn to
    // turn.
    if (isAnimating) {
        return;
    }
    timeToNextPage -= engine::Time::deltaTime();
    if (timeToNextPage <= 0.0f) {
        NextItem();
        timeToNextPage = idlePageTime;
    }
}

void StoreCanvasSidePanel::NextItemInteract()
{
    SoundManager::PlaySound(StringConst::SFX::UITap);
    // Set before the turn but not counted down until the animations end, so the new page gets its
    // full time afterwards.
    timeToNextPage = interactedPageTime;
    NextItem();
}

void StoreCanvasSidePanel::PrevItemInteract()
{
    SoundManager::PlaySound(StringConst::SFX::UITap);
    timeToNextPage = interactedPageTime;
    PrevItem();
}

void StoreCanvasSidePanel::NextItem()
{
    const int count = PageCount();
    if (count == 0) {
        return;
    }
    // Must come before DisplayPage, which overwrites the live elements; otherwise the copies would
    // show the new page sliding out.
    CopyMatchCurrentItem();
    // Wraps at the end: with three pages, 2 goes to 0. A single page slides out and comes in
    // again.
    curPanelItem = (curPanelItem + 1) % count;
    DisplayPage(curPanelItem);
    UpdateDots();
    DoSlide(true);
}

void StoreCanvasSidePanel::PrevItem()
{
    const int count = PageCount();
    if (count == 0) {
        return;
    }
    CopyMatchCurrentItem();
    // Wraps by comparison, since % keeps the sign in C++: (0 - 1) % 3 is -1, not 2.
    curPanelItem = curPanelItem - 1 < 0 ? count - 1 : curPanelItem - 1;
    DisplayPage(curPanelItem);
    UpdateDots();
    DoSlide(false);
}

void StoreCanvasSidePanel::CopyMatchCurrentItem()
{
    engine::Image* live = icon.Get();
    engine::Image* copy = copyIcon.Get();
    if (live && copy) {
        copy->SetSprite(live->sprite());
        // The size and place are copied with the sprite because DisplayPage gives the plush icon a
        // different frame.
        engine::RectTransform* from = live->rectTransform();
        engine::RectTransform* to = copy->rectTransform();
        if (from && to) {
            to->SetAnchoredPosition(from->anchoredPosition());
            to->SetSizeDelta(from->sizeDelta());
        }
    }
    if (copyTitle.Get() && titleText.Get()) {
        copyTitle.Get()->SetText(titleText.Get()->text());
    }
    if (copyDesc.Get() && descText.Get()) {
        copyDesc.Get()->SetText(descText.Get()->text());
    }
    Show(copyBG, iconBG.Get() && iconBG.Get()->gameObject()->activeSelf());
}

std::vector<engine::Transform*> StoreCanvasSidePanel::SlideElements() const
{
    // The order is fixed: DoSlide finds the copy of element i at i + 4 and addresses the
    // background as 0 and the icon as 1. Missing parts stay in the list as null to keep these
    // positions.
    return {TransformOf(iconBG), TransformOf(icon),     TransformOf(titleText), TransformOf(descText),
            TransformOf(copyBG), TransformOf(copyIcon), TransformOf(copyTitle), TransformOf(copyDesc)};
}

void StoreCanvasSidePanel::DoSlide(bool goLeft)
{
    isAnimating = true;
    const std::vector<engine::Transform*> elements = SlideElements();
    // Ends a slide that may still be running, so that old and new moves do not pull the same
    // element two ways.
    for (engine::Transform* element : elements) {
        if (element) {
            engine::Tweens::Kill(element->gameObject());
        }
    }
    iconSeq.Kill();
    iconBGSeq.Kill();

    // Live elements first, then their copies, in the same order.
    constexpr std::size_t Live = 4;
    const float centre = LocalX(targetX);
    // Going left, the new page enters from the right mark while the old one leaves to the left
    // mark; going right swaps them.
    const float entrySide = goLeft ? LocalX(destRX) : LocalX(destLX);
    const float exitSide = goLeft ? LocalX(destLX) : LocalX(destRX);
    for (std::size_t i = 0; i < Live; ++i) {
        engine::Transform* live = elements[i];
        engine::Transform* copy = elements[i + Live];
        if (copy) {
            PlaceX(copy, centre);
            if (live) {
                // Read before the live elements are reset below, so the copy leaves in the very
                // pose the old page had, even in the middle of a wiggle.
                copy->SetLocalRotation(live->localRotation());
                copy->SetLocalScale(live->localScale());
            }
        }
    }
    if (engine::Transform* liveIcon = elements[1]) {
        liveIcon->SetLocalRotation(engine::Quat{});
        liveIcon->SetLocalScale({scaleIconOld, scaleIconOld, 1.0f});
    }
    if (engine::Transform* background = elements[0]) {
        background->SetLocalScale({scaleBGOld, scaleBGOld, 1.0f});
    }
    for (std::size_t i = 0; i < Live; ++i) {
        PlaceX(elements[i], entrySide);
    }
    // iconBG already has the state of the new page, so the old page's background is judged by the
    // sprite in the copy.
    Show(copyBG, !(copyIcon.Get() && IsPlushIcon(copyIcon.Get()->sprite())));
    Show(copyIcon, true);
    Show(copyTitle, true);
    Show(copyDesc, true);

    // Background, icon, title, text.
    const float copyDelays[Live] = {tweenBGDelay, tweenIconDelay, tweenTextDelay, tweenTextDelay};
    for (std::size_t i = 0; i < Live; ++i) {
        if (engine::Transform* copy = elements[i + Live]) {
            engine::Tweens::MoveLocalX(copy, exitSide, tweenTime)
                .SetEase(tweenOutEase)
                .SetDelay(copyDelays[i]);
        }
    }
    for (std::size_t i = 0; i < Live; ++i) {
        engine::Transform* live = elements[i];
        if (!live) {
            continue;
        }
        // The live parts use the same delays 0.5 s later: title and text start at 0.5 s, just as
        // their copies finish, then the icon at 0.55 s and the background at 0.6 s.
        engine::Tween move = engine::Tweens::MoveLocalX(live, centre, tweenTime)
                                 .SetEase(tweenInEase)
                                 .SetDelay(tweenPageDelay + copyDelays[i]);
        // The background arrives last, at 0.6 + 0.5 = 1.1 s, so its end is the end of the whole
        // slide.
        if (i == 0) {
            move.OnComplete([this] { IdleAnimateItem(); });
        }
    }
    if (!elements[0]) {
        // Without a background nothing ends the slide: the idle animation follows at once.
        IdleAnimateItem();
    }
}

void StoreCanvasSidePanel::IdleAnimateItem()
{
    isAnimating = true;
    iconSeq.Kill();
    iconBGSeq.Kill();

    if (engine::Transform* background = TransformOf(iconBG)) {
        iconBGSeq = engine::Sequence::Create();
        // The pulse goes from 0.5 to 0.55 and back in 1 s, ending where it began so that the
        // restart shows no jump. It repeats until killed, so it cannot be the one that clears
        // isAnimating.
        iconBGSeq.Append(engine::Tweens::Scale(background, scaleBGAmount, scaleBGTime).SetEase(scaleBGEase))
            .Append(engine::Tweens::Scale(background, scaleBGOld, scaleBGTime).SetEase(scaleBGEase))
            .SetLoops(-1, engine::LoopType::Restart);
    }

    iconSeq = engine::Sequence::Create();
    engine::Transform* picture = TransformOf(icon);
    const bool web = curPanelItem >= 0 && curPanelItem < PageCount() &&
                     IsWebPage((*pageData)[static_cast<std::size_t>(curPanelItem)]);
    if (picture) {
        if (web) {
            // The plush icon grows less because its frame is already larger: 512 x 1.1 is about
            // 563, against 260 x 1.8 = 468 for the others.
            const float grown = icon.Get() && IsPlushIcon(icon.Get()->sprite()) ? 1.1f : shirtScaleAmount;
            iconSeq.AppendInterval(shirtScalePreWait)
                .Append(engine::Tweens::Scale(picture, grown, shirtScaleTime).SetEase(scaleEase))
                .AppendInterval(shirtScaleWait);
        }
        // The first and last swings cover 5 degrees in 0.075 s and those between cover 10 in 0.15
        // s, so the pace stays even. In all that is 0.075 + 4 x 0.15 + 0.075 = 0.75 s; a web
        // page's growing and shrinking bring it to 2.5 s.
        iconSeq.Append(engine::Tweens::RotateLocal(picture, rotateAmount, rotateTime).SetEase(rotateEase));
        for (int i = 0; i < rotateLoops; ++i) {
            iconSeq
                .Append(engine::Tweens::RotateLocal(picture, -rotateAmount, 2.0f * rotateTime)
                            .SetEase(rotateEase))
                .Append(engine::Tweens::RotateLocal(picture, rotateAmount, 2.0f * rotateTime)
                            .SetEase(rotateEase));
        }
        iconSeq.Append(engine::Tweens::RotateLocal(picture, 0.0f, rotateTime).SetEase(rotateEase));
        if (web) {
            iconSeq.AppendInterval(shirtScalePreWait)
                .Append(engine::Tweens::Scale(picture, scaleIconOld, shirtScaleTime).SetEase(scaleEase));
        }
    } else {
        // Waits as long as the wiggle would take, 0.6 + 0.15 = 0.75 s, so the completion below
        // still comes and the automatic turn goes on without an icon.
        iconSeq.AppendInterval(4.0f * rotateTime * static_cast<float>(rotateLoops) + 2.0f * rotateTime);
    }
    iconSeq.OnComplete([this] { isAnimating = false; });

    Show(copyBG, false);
    Show(copyIcon, false);
    Show(copyTitle, false);
    Show(copyDesc, false);
}

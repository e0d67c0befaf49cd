/*
 * Turns store pages in and out, keeps the header in step and scrolls the page on show. ReadSwipe
 * only reports the turn asked for; StepNext or StepPrevious moves curPage and returns the id, and
 * TurnTo then takes the page built for that id without touching curPage itself. TurnTo shifts
 * curPageObj to lastPageObj, animates both and calls UpdateDots. JumpToItem works on curPageObj,
 * so it needs a page turned in first, and its animation sits in scrollTween, where
 * HandleScrollDrag can cancel it.
 */
#include "store/StorePager.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "platform/Device.h"
#include "presentation/Localizer.h"
#include "presentation/SoundManager.h"
#include "store/StoreCanvasCore.h"

namespace {

engine::RectTransform* RectOf(engine::GameObject* object)
{
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

// Slides a page's anchored x to `x` over the page turn.
engine::Tween SlideX(engine::RectTransform* rect, float x)
{
    // Only x is animated, so y stays as it was set. The duration is shared with the fade and scale
    // in TurnTo, so all three end together.
    return engine::Tweens::To<engine::RectTransform, float>(
               rect, [rect] { return rect->anchoredPosition().x; },
               [rect](const float& value) { rect->SetAnchoredPositionX(value); }, x,
               StorePager::pageTurnSeconds)
        .SetEase(engine::Ease::OutCubic);
}

} // namespace

engine::ScrollRect* StorePager::PageScroll(engine::GameObject* page)
{
    return page ? page->GetComponent<engine::ScrollRect>() : nullptr;
}

std::optional<int> StorePager::PageIndex(const std::string& category) const
{
    auto found = std::find(pageOrder.begin(), pageOrder.end(), category);
    if (category.empty() || found == pageOrder.end()) {
        return std::nullopt;
    }
    return static_cast<int>(found - pageOrder.begin());
}

std::string StorePager::CurrentPageId() const
{
    if (pageOrder.empty()) {
        return {};
    }
    // curPage is public and may lie outside the order: with three pages, 7 reads as 2 and -1 as 0.
    // The stored value is not corrected.
    return pageOrder[static_cast<std::size_t>(
        std::clamp(curPage, 0, static_cast<int>(pageOrder.size()) - 1))];
}

std::optional<std::string> StorePager::StepNext()
{
    if (pageOrder.empty()) {
        return std::nullopt;
    }
    // With four pages, 3 steps to (3 + 1) % 4 = 0. The empty order had to return first, since a
    // remainder by zero is undefined.
    curPage = (curPage + 1) % static_cast<int>(pageOrder.size());
    return pageOrder[static_cast<std::size_t>(curPage)];
}

std::optional<std::string> StorePager::StepPrevious()
{
    if (pageOrder.empty()) {
        return std::nullopt;
    }
    // Tests for below zero because % keeps the sign in C++: -1 % 4 is -1, not 3.
    curPage = curPage - 1 < 0 ? static_cast<int>(pageOrder.size()) - 1 : curPage - 1;
    return pageOrder[static_cast<std::size_t>(curPage)];
}

void StorePager::TurnTo(const std::string& category, engine::GameObject* page, bool slideRight)
{
    // The sign of the whole turn. With the rest at 0 and slideRight set, the old page goes from 0
    // to 200 while the new one comes from -200 to 0; otherwise both signs flip.
    const float x = slideRight ? 1.0f : -1.0f;
    lastPageObj = curPageObj.Get();
    curPageObj = page;
    engine::RectTransform* target = scrollPosTarget.Get();
    const engine::Vec2 rest = target ? target->anchoredPosition() : engine::Vec2{};

    if (engine::GameObject* leaving = lastPageObj.Get()) {
        // A page still coming in from a turn before goes out again from where it is.
        engine::Tweens::Kill(leaving);
        // The callback keeps its own handle, as the next turn may overwrite lastPageObj before
        // this slide ends.
        engine::Handle<engine::GameObject> doomed = leaving;
        if (auto* group = leaving->GetComponent<engine::CanvasGroup>()) {
            group->interactable = false;
            engine::Tweens::Fade(group, 0.0f, pageTurnSeconds);
        }
        if (engine::RectTransform* rect = RectOf(leaving)) {
            SlideX(rect, rest.x + pageSlide * x).OnComplete([doomed] {
                if (engine::GameObject* gone = doomed.Get()) {
                    engine::Engine::Current().Destroy(gone);
                }
            });
        }
        engine::Tweens::Scale(leaving->transform(), 0.5f, pageTurnSeconds).SetEase(engine::Ease::OutCubic);
    }

    engine::GameObject* entering = curPageObj.Get();
    // The old page is already leaving and the header is still updated below, so a null page is
    // logged but does not cancel the turn.
    if (!entering) {
        engine::Log::Error("attempted to flip to non-existing page \"" + category + "\"");
    } else {
        auto* group = entering->GetComponent<engine::CanvasGroup>();
        if (engine::RectTransform* rect = RectOf(entering)) {
            rect->SetAnchoredPosition({rest.x - pageSlide * x, rest.y});
            SlideX(rect, rest.x).OnComplete([group] {
                if (group) {
                    group->interactable = true;
                }
            });
        }
        entering->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        engine::Tweens::Scale(entering->transform(), 1.0f, pageTurnSeconds).SetEase(engine::Ease::OutCubic);
        if (group) {
            group->SetAlpha(0.0f);
            // Input stays off until the slide's callback above turns it on.
            group->interactable = false;
            engine::Tweens::Fade(group, 1.0f, pageTurnSeconds);
        }
    }

    if (engine::Text* header = headerText.Get()) {
        header->SetText(Localizer::GetLocalizedString(category, -1));
    }
    UpdateDots(category);
}

void StorePager::UpdateDots(const std::string& category)
{
    engine::Image* dot = dotTemplate.Get();
    engine::RectTransform* holder = headerDots.Get();
    // Dots are made only while the list is empty, so a later change of pageOrder adds none. Each
    // copy is named after its page id, which the loop below compares with the category.
    if (headerDotObj.empty() && dot && holder) {
        for (const std::string& id : pageOrder) {
            engine::GameObject* copy =
                engine::Engine::Current().Instantiate(*dot->gameObject(), holder->gameObject());
            if (!copy) {
                continue;
            }
            copy->SetName(id);
            copy->SetActive(true);
            headerDotObj.emplace_back(copy->GetComponent<engine::Image>());
        }
    }
    for (const engine::Handle<engine::Image>& handle : headerDotObj) {
        engine::Image* image = handle.Get();
        if (!image || dotsOnOff.size() < 2) {
            continue;
        }
        image->SetSprite(image->gameObject()->name() == category ? dotsOnOff[0] : dotsOnOff[1]);
    }
}

void StorePager::AttachArrows(std::function<void()> onPrevious, std::function<void()> onNext)
{
    if (engine::Button* left = headerLeft.Get()) {
        // The id is kept because DetachArrows removes just this handler. Attaching twice without
        // detaching would overwrite it and lose track of the first.
        headerLeftClick = left->onClick.Add(std::move(onPrevious));
    }
    if (engine::Button* right = headerRight.Get()) {
        headerRightClick = right->onClick.Add(std::move(onNext));
    }
}

void StorePager::DetachArrows()
{
    if (engine::Button* left = headerLeft.Get()) {
        left->onClick.Remove(headerLeftClick);
    }
    if (engine::Button* right = headerRight.Get()) {
        right->onClick.Remove(headerRightClick);
    }
}

StorePager::Swipe StorePager::ReadSwipe(bool blocked, const std::function<bool(engine::Vec2)>& pressIsNoSwipe)
{
    const engine::InputSystem& input = engine::InputSystem::Current();
    if (input.GetTouchDown()) {
        // Every press is taken, so that a release is always measured from its own press.
        startInput = input.TouchPosition();
        // Judged at the press and remembered, so an overlay that closes during the touch cannot
        // turn that press into a swipe. An empty pressIsNoSwipe makes no exceptions.
        swipeCounts = !blocked && !(pressIsNoSwipe && pressIsNoSwipe(startInput));
    }
    if (blocked || !input.GetTouchUp()) {
        return Swipe::None;
    }
    const bool counts = swipeCounts;
    swipeCounts = false;
    const int height = platform::Device::Get().ScreenHeight();
    if (!counts || height <= 0) {
        return Swipe::None;
    }
    const engine::Vec2 move = input.TouchPosition() - startInput;
    // Both axes are divided by the height, which keeps the drag's angle. On a screen 1000 pixels
    // high a move of (-150, 40) gives -0.15 and 0.04, mostly sideways and over the threshold, so
    // Next; (-150, 150) is a tie and gives None.
    const float dx = move.x / static_cast<float>(height);
    const float dy = move.y / static_cast<float>(height);
    if (std::fabs(dx) <= std::fabs(dy) || std::fabs(dx) < swipeThreshold) {
        return Swipe::None;
    }
    SoundManager::PlaySound("ui_scroll-1");
    return dx < 0.0f ? Swipe::Next : Swipe::Previous;
}

void StorePager::HandleScrollDrag()
{
    // Left running, the tween would keep writing the scroll position against the player's finger.
    if (scrollTween.IsActive()) {
        scrollTween.Kill();
    }
}

void StorePager::JumpToItem(engine::RectTransform& item, std::optional<engine::Vec2> offset,
                            engine::RectTransform* fallbackView)
{
    engine::ScrollRect* scroll = PageScroll(curPageObj.Get());
    if (!scroll || !scroll->content.Get()) {
        return;
    }
    engine::Vec2 pos = StoreCanvasCore::GetSnapToPositionToBringChildIntoView(*scroll, item);
    if (offset) {
        pos = pos + *offset;
    }
    engine::RectTransform* view = scroll->viewport.Get() ? scroll->viewport.Get() : fallbackView;
    const float viewHeight = view ? view->rect().height : 0.0f;
    const float contentHeight = scroll->content.Get()->rect().height;
    // The share of the content's height reached by the offset plus one view: pos.y 300, a view of
    // 600 and content of 1200 give 900 / 1200 = 0.75. Content without height gives 0 instead of a
    // division by zero.
    const float predicted = contentHeight > 0.0f ? (std::fabs(pos.y) + viewHeight) / contentHeight : 0.0f;
    std::ostringstream line;
    line << "(" << pos.x << ", " << pos.y << "), " << predicted;
    engine::Log::Info(line.str());
    scroll->StopMovement();
    SetScrollTween(*scroll, predicted, 1.01f, -0.01f, pos);
}

void StorePager::SetScrollTween(engine::ScrollRect& scroll, float predicted, float upperLimit,
                                float lowerLimit, engine::Vec2 targetPos)
{
    // One animation at a time, as two would write the same scroll position.
    scrollTween.Kill();
    engine::ScrollRect* view = &scroll;
    auto toLimit = [this, view](float limit) {
        return engine::Tweens::To<engine::ScrollRect, float>(
                   view, [view] { return view->verticalNormalizedPosition(); },
                   [view](const float& value) { view->SetVerticalNormalizedPosition(value); }, limit, 0.5f)
            .SetEase(engine::Ease::OutCubic)
            .OnComplete([this, view, limit] {
                scrollTween = engine::Tween();
                view->StopMovement();
                view->SetVerticalNormalizedPosition(limit);
            });
    };
    // At or past a limit the view scrolls to that limit by normalized position; in between, the
    // content moves to targetPos.y. With JumpToItem's limits, 0.75 moves the content and 1.08 goes
    // to 1.01.
    if (predicted >= upperLimit) {
        scrollTween = toLimit(upperLimit);
    } else if (predicted <= lowerLimit) {
        scrollTween = toLimit(lowerLimit);
    } else if (engine::RectTransform* content = scroll.content.Get()) {
        scrollTween = engine::Tweens::MoveLocalY(content->transform(), targetPos.y, 0.5f)
                          .SetEase(engine::Ease::OutCubic)
                          .OnComplete([this] { scrollTween = engine::Tween(); });
    }
}

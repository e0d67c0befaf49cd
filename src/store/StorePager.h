#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Sprite;
class Text;
} // namespace engine

// The store's paging: the order of the catalogue's pages, the page shown and the one leaving, the page
// turn's slide, the header with the page title, its arrows and one dot per page, the swipe that asks for
// a turn and the scrolling of the page shown. The store screen owns one; it builds each page and hands
// it over to be turned in, and it decides what a turn clears.
class StorePager {
public:
    // The least horizontal swipe that turns a page, as a share of the screen height.
    static constexpr float swipeThreshold = 0.1f;
    // The page turn's move, in canvas units, and its length in seconds.
    static constexpr float pageSlide = 200.0f;
    static constexpr float pageTurnSeconds = 0.25f;

    // The turn a released swipe asks for.
    enum class Swipe {
        None,
        Next,
        Previous
    };

    // The index of a page id in the page order; none when it is empty or not there.
    std::optional<int> PageIndex(const std::string& category) const;
    // The page id at curPage, held inside the order; empty when there are no pages.
    std::string CurrentPageId() const;
    // curPage one page on (back), wrapping at either end; returns the page id it now names, none when
    // there are no pages.
    std::optional<std::string> StepNext();
    std::optional<std::string> StepPrevious();
    // Turns to `page`, just built for `category`: the page shown slides out (the way `slideRight` says)
    // and is destroyed when its move ends, `page` slides in and takes input once it rests; the header
    // shows the page's title and its dot.
    void TurnTo(const std::string& category, engine::GameObject* page, bool slideRight);
    // Builds the dots at the first call, one per page, then lights the dot of `category`.
    void UpdateDots(const std::string& category);
    // Gives the header's arrows their taps; DetachArrows takes them back.
    void AttachArrows(std::function<void()> onPrevious, std::function<void()> onNext);
    void DetachArrows();

    // Every frame: follows the primary touch and returns the turn its release asks for (the page turn's
    // sound plays first). A press made while `blocked`, or one for which `pressIsNoSwipe` holds (a
    // control of an overlay), is no swipe; nothing is released while `blocked`.
    Swipe ReadSwipe(bool blocked, const std::function<bool(engine::Vec2)>& pressIsNoSwipe);

    // Stops the current page's scroll animation when the player drags it.
    void HandleScrollDrag();
    // Scrolls the current page so that the tile shows; `fallbackView` stands for a page without a
    // viewport.
    void JumpToItem(engine::RectTransform& item, std::optional<engine::Vec2> offset,
                    engine::RectTransform* fallbackView);
    void SetScrollTween(engine::ScrollRect& scroll, float predicted, float upperLimit, float lowerLimit,
                        engine::Vec2 targetPos);
    // The scroll view of a page; none without a page.
    static engine::ScrollRect* PageScroll(engine::GameObject* page);

    // Scene references ------------------------------------------------------------------------------

    // Where the page shown rests; its anchored position is the target of every page move.
    engine::Handle<engine::RectTransform> scrollPosTarget;
    engine::Handle<engine::Text> headerText;
    engine::Handle<engine::RectTransform> headerDots;
    // Template of one page dot (kept hidden), and the dot sprites: the current page's, then the others'.
    engine::Handle<engine::Image> dotTemplate;
    std::vector<std::shared_ptr<engine::Sprite>> dotsOnOff;
    // The header's arrows: previous page and next page.
    engine::Handle<engine::Button> headerLeft;
    engine::Handle<engine::Button> headerRight;

    // State -------------------------------------------------------------------------------------------

    // The page ids in turning order, fixed for the screen's life.
    std::vector<std::string> pageOrder;
    // Index of the page shown in pageOrder.
    int curPage = 0;
    // The page shown and the page being removed.
    engine::Handle<engine::GameObject> curPageObj;
    engine::Handle<engine::GameObject> lastPageObj;
    // The page dots, built at the first page turn.
    std::vector<engine::Handle<engine::Image>> headerDotObj;
    // The running scroll animation of the page shown, or none.
    engine::Tween scrollTween;
    // Where the primary touch went down, in pixels.
    engine::Vec2 startInput;
    // The touch that went down at startInput turns a page when it is released as a swipe.
    bool swipeCounts = false;

private:
    int headerLeftClick = 0;
    int headerRightClick = 0;
};

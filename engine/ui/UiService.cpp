/*
 * Keeps canvas layout current and answers what the UI asks about screen, touch and default font.
 * Changes reach it through the engine's layout watcher calls or are found by MarkUntoldChanges;
 * both only mark root canvases dirty. The pass in OnLateUpdate, or a draw that comes first, then
 * lays out the marked ones through LayoutCanvas and the recursive LayoutTree, which clears the
 * mark. Canvases, event systems and grids are held as raw pointers, so each must unregister before
 * it is destroyed.
 */
#include "engine/ui/UiService.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/FontFace.h"
#include "engine/render/RenderService.h"
#include "engine/scene/Engine.h"
#include "engine/toolkit/FontLibrary.h"
#include "engine/ui/BitmapUiFont.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr Vec2 FallbackScreen{1280, 720};
constexpr int DefaultFontPixels = 32;

} // namespace

// Without a current engine owner stays null, and no layout changes are reported to this service.
UiService::UiService()
{
    if (Engine::HasCurrent()) {
        owner = &Engine::Current();
        owner->SetLayoutWatcher(this);
    }
}

UiService::~UiService()
{
    // Clears the watcher only while it is still this service, so one installed later stays in
    // place.
    if (owner != nullptr && owner->LayoutWatcher() == this) {
        owner->SetLayoutWatcher(nullptr);
    }
}

Vec2 UiService::ScreenSize() const
{
    // Both sides must be positive for the set size to count; a zero size means unset. The render
    // target's size is held to the same test.
    if (screenOverride.x > 0 && screenOverride.y > 0) {
        return screenOverride;
    }
    if (Engine::HasCurrent()) {
        if (auto* render = Engine::Current().FindService<RenderService>()) {
            const int w = render->ScreenWidth();
            const int h = render->ScreenHeight();
            if (w > 0 && h > 0) {
                return {static_cast<float>(w), static_cast<float>(h)};
            }
        }
    }
    return FallbackScreen;
}

Rect UiService::safeArea() const
{
    if (safeSet) {
        return safe;
    }
    const Vec2 screen = ScreenSize();
    // Worked out at each call, so the default follows a change of screen size.
    return Rect{0, 0, screen.x, screen.y};
}

void UiService::SetSafeArea(Rect pixels)
{
    safe = pixels;
    safeSet = true;
}

const UiPointer& UiService::PollPointer()
{
    const int64_t frame = Time::frameCount();
    // Later calls in the same frame get the stored touch, so all callers see the same down and up
    // flags and the source is not asked twice.
    if (frame != pointerFrame) {
        pointerFrame = frame;
        if (pointerSource) {
            currentPointer = pointerSource();
        } else if (const InputSystem* input = Engine::Current().FindService<InputSystem>()) {
            currentPointer = UiPointer{input->TouchPosition(), input->GetTouchDown(), input->GetTouch(),
                                       input->GetTouchUp()};
        } else {
            // Keeps the last position but clears down, held and up.
            currentPointer = UiPointer{currentPointer.position};
        }
    }
    return currentPointer;
}

std::shared_ptr<const UiFont> UiService::DefaultFont()
{
    // The flag makes a failed load final: later calls return null at once instead of loading
    // again, until SetDefaultFont supplies a font.
    if (!defaultFont && !defaultFontTried) {
        defaultFontTried = true;
        // The same face at the same size as the scene text's default font: share its glyph atlas rather
        // than rasterise and hold a second one of the same name.
        if (owner != nullptr) {
            defaultFont =
                std::make_shared<BitmapUiFont>(owner->Service<FontLibrary>().Font(FontLibrary::DefaultFont));
        } else {
            defaultFont =
                BitmapUiFont::Load(FontLibrary::DefaultFont, FontFace::DefaultPath, DefaultFontPixels);
        }
    }
    return defaultFont;
}

std::vector<Canvas*> UiService::CanvasesTopFirst() const
{
    std::vector<Canvas*> sorted;
    for (Canvas* c : canvases) {
        if (c->isActiveAndEnabled()) {
            sorted.push_back(c);
        }
    }
    // Drawn in ascending order (registration order among equals), so the top is the reverse of that.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    // Canvases A, B, C with orders 0, 1, 0 sort to A, C, B and reverse to B, C, A.
    std::reverse(sorted.begin(), sorted.end());
    return sorted;
}

EventSystem* UiService::currentEventSystem() const
{
    for (EventSystem* system : eventSystems) {
        if (system->isActiveAndEnabled()) {
            return system;
        }
    }
    return nullptr;
}

void UiService::UpdateLayout()
{
    // Takes in the current structure stamp first; otherwise the next late pass would see it as new
    // and lay everything out again.
    MarkUntoldChanges();
    // Iterates over a copy, because a canvas enabled or disabled during layout changes the
    // registered list.
    const std::vector<Canvas*> snapshot = canvases;
    for (Canvas* canvas : snapshot) {
        if (canvas->isActiveAndEnabled()) {
            LayoutCanvas(*canvas);
        }
    }
}

// The canvas is fitted first because the rectangles below depend on its size. The mark is cleared
// last, which also drops marks set by the fitting or the pass itself.
void UiService::LayoutCanvas(Canvas& canvas)
{
    canvas.FitToScreen(ScreenSize());
    ++layingOut;
    LayoutTree(*canvas.gameObject());
    --layingOut;
    canvas.ClearLayoutDirty();
}

void UiService::LayoutCanvasForDraw(Canvas& canvas)
{
    // Between the layout pass and the drawing of the same frame only the renderer runs, and whatever it
    // (or a graphic's mesh builder) changes marks the canvas. A draw at another time first looks at
    // what changes without telling.
    const Engine& engine = Engine::Current();
    // The screen size is compared too, since a resize after the late pass leaves the canvas
    // rectangle stale without marking it.
    const bool afterPass = engine.CurrentPhase() == FramePhase::Render && !engine.InEndOfFramePhase() &&
                           Time::frameCount() == lateLayoutFrame && ScreenSize() == lateLayoutScreen;
    if (!afterPass) {
        MarkUntoldChanges();
        canvas.FitToScreen(ScreenSize());
    }
    if (canvas.layoutDirty()) {
        LayoutCanvas(canvas);
    }
}

void UiService::MarkUntoldChanges()
{
    const uint64_t structure = RectTransform::StructureStamp();
    // The stamp does not tell which canvas changed, so a new value marks them all.
    if (structure != structureSeen) {
        structureSeen = structure;
        for (Canvas* canvas : canvases) {
            canvas->MarkLayoutDirty();
        }
    }
    for (GridLayoutGroup* grid : grids) {
        if (grid->SettingsChangedSinceLayout()) {
            OnLayoutInputChanged(*grid->gameObject());
        }
    }
}

void UiService::OnLayoutInputChanged(GameObject& object)
{
    // Layout moves elements, and those moves are reported here as well; without this check a pass
    // would mark its own canvas again.
    if (layingOut > 0) {
        return;
    }
    // Walks all the way up and keeps the last canvas found, so a change inside a nested canvas
    // marks the outermost one, which is the one laid out.
    Canvas* root = nullptr;
    for (GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (Canvas* c = o->GetComponent<Canvas>()) {
            root = c;
        }
    }
    if (root != nullptr) {
        root->MarkLayoutDirty();
    }
}

void UiService::OnObjectActivated(GameObject& object)
{
    // Objects without a rectangle layout are skipped before the walk up the parents.
    if (object.hasRectLayout()) {
        OnLayoutInputChanged(object);
    }
}

void UiService::OnObjectDeactivated(GameObject& object)
{
    if (object.hasRectLayout()) {
        OnLayoutInputChanged(object);
    }
}

// Rectangles between the canvas and the given object are not refreshed, so they must already be
// current. This neither raises layingOut nor clears the canvas mark, so a later pass may still lay
// out the whole canvas.
void UiService::LayoutSubtree(GameObject& root)
{
    if (Canvas* canvas = root.GetComponentInParent<Canvas>(true)) {
        canvas->rootCanvas()->FitToScreen(ScreenSize());
    }
    LayoutTree(root);
    // Texts come after the whole tree because wrapping and auto-size depend on the final
    // rectangles.
    for (Text* text : root.GetComponentsInChildren<Text>(true)) {
        text->Rebuild();
    }
}

// The order is parent rectangle, then its grids, then the children, so each level works from
// finished values above it. Inactive objects still get their rectangle and are descended into;
// only their grids are skipped.
void UiService::LayoutTree(GameObject& object)
{
    if (RectTransform* rt = object.GetComponent<RectTransform>()) {
        rt->ApplyLayout();
    }
    // Most objects carry no layout group: the list is only made for those that do.
    if (object.activeInHierarchy() && object.GetComponent<GridLayoutGroup>() != nullptr) {
        for (GridLayoutGroup* grid : object.GetComponents<GridLayoutGroup>()) {
            if (grid->enabled()) {
                grid->SetLayout();
            }
        }
    }
    for (const auto& child : object.children()) {
        LayoutTree(*child);
    }
}

void UiService::OnPlatformPump()
{
    // Without a source, the last rectangle set by hand stays in force.
    if (safeAreaSource) {
        SetSafeArea(safeAreaSource());
    }
}

void UiService::OnShiftOrigin(Vec2 /*delta*/)
{
    for (Canvas* canvas : canvases) {
        if (canvas->isRootCanvas()) {
            canvas->FitToScreen(ScreenSize());
        }
    }
}

void UiService::OnLateUpdate(float /*dt*/)
{
    MarkUntoldChanges();
    const Vec2 screen = ScreenSize();
    // A copy again, as layout may change the list. Disabled canvases are passed over and keep
    // their mark until they are enabled.
    const std::vector<Canvas*> snapshot = canvases;
    for (Canvas* canvas : snapshot) {
        if (!canvas->isActiveAndEnabled()) {
            continue;
        }
        // The screen size and the canvas scale are read at every pass: a change of either changes the
        // canvas rectangle, which marks the canvas.
        canvas->FitToScreen(screen);
        if (canvas->layoutDirty()) {
            LayoutCanvas(*canvas);
        }
    }
    // Recorded after the pass, so LayoutCanvasForDraw can tell whether it may rely on the marks
    // alone.
    lateLayoutFrame = Time::frameCount();
    lateLayoutScreen = ScreenSize();
}

void UiService::Register(Canvas* canvas)
{
    // A repeated registration is ignored, so a canvas is not laid out twice per pass and keeps its
    // place among equal sorting orders.
    if (std::find(canvases.begin(), canvases.end(), canvas) == canvases.end()) {
        canvases.push_back(canvas);
    }
}

void UiService::Unregister(Canvas* canvas)
{
    std::erase(canvases, canvas);
}

void UiService::Register(EventSystem* system)
{
    // Order matters here: the earliest registered system that is enabled handles the touches.
    if (std::find(eventSystems.begin(), eventSystems.end(), system) == eventSystems.end()) {
        eventSystems.push_back(system);
    }
}

void UiService::Unregister(EventSystem* system)
{
    std::erase(eventSystems, system);
}

void UiService::Register(GridLayoutGroup* grid)
{
    // Only grids in this list have their directly written settings checked by MarkUntoldChanges.
    if (std::find(grids.begin(), grids.end(), grid) == grids.end()) {
        grids.push_back(grid);
    }
}

void UiService::Unregister(GridLayoutGroup* grid)
{
    std::erase(grids, grid);
}

} // namespace engine

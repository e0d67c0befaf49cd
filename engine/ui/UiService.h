#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/EngineService.h"
#include "engine/ui/UiPointer.h"

namespace engine {

class Engine;
class Canvas;
class EventSystem;
class GameObject;
class GridLayoutGroup;
class UiFont;

// The canvas UI's part of the frame: screen facts (size, safe area), the primary touch as the UI reads it,
// the canvases and the event systems, and the layout pass. Layout runs after LateUpdate each frame, before
// the event system handles a touch, before a canvas draws, and whenever code forces it. The pass after
// LateUpdate lays out only the canvases whose layout inputs changed since they were last laid out: a
// rectangle setting, an element's transform, parent or sibling place, its active state, a layout
// group's settings, an element made or removed anywhere, the screen size or the canvas scale.
class UiService : public EngineService {
public:
    UiService();
    ~UiService() override;

    // Screen size in pixels: the set value, else the render target's, else 1280x720.
    Vec2 ScreenSize() const;
    void SetScreenSize(Vec2 pixels) { screenOverride = pixels; }
    void ClearScreenSize() { screenOverride = {}; }

    // The screen's safe rectangle in pixels (origin bottom-left), refreshed every frame from the source;
    // the whole screen when nobody set one.
    Rect safeArea() const;
    // Sets the safe rectangle now (a source, when set, replaces it at the next frame).
    void SetSafeArea(Rect pixels);
    // Where the safe rectangle comes from each frame (the device layer).
    void SetSafeAreaSource(std::function<Rect()> source) { safeAreaSource = std::move(source); }

    // Where the primary touch comes from each frame; without one it is the input system's primary touch
    // (no touch when there is no input system).
    void SetPointerSource(std::function<UiPointer()> source) { pointerSource = std::move(source); }
    // The touch of this frame, read from the source once per frame.
    const UiPointer& PollPointer();
    // The touch as last read.
    const UiPointer& pointer() const { return currentPointer; }

    // The font texts use when none is set (DejaVu Sans at 32 pixels, built on first use).
    std::shared_ptr<const UiFont> DefaultFont();
    void SetDefaultFont(std::shared_ptr<const UiFont> font) { defaultFont = std::move(font); }

    // Root canvases, in registration order.
    const std::vector<Canvas*>& Canvases() const { return canvases; }
    // Root canvases from the top (highest sorting order) down; equal orders keep the later on top.
    std::vector<Canvas*> CanvasesTopFirst() const;

    // The event system that handles touches: the first one enabled, or nullptr.
    EventSystem* currentEventSystem() const;

    // Lays out every root canvas now, changed or not.
    void UpdateLayout();
    // Lays out one canvas now: its scale, then layout groups and rectangles top down.
    void LayoutCanvas(Canvas& canvas);
    // Brings a canvas up to date for drawing: in the frame's drawing, when nothing a rectangle depends on
    // changed since the layout pass after LateUpdate, that layout stands; otherwise it is laid out now.
    void LayoutCanvasForDraw(Canvas& canvas);
    // Lays out the subtree under an object now, then its texts.
    void LayoutSubtree(GameObject& root);

    void OnPlatformPump() override;
    void OnLateUpdate(float dt) override;
    // Marks the root canvas above `object` (if any) for the next layout pass.
    void OnLayoutInputChanged(GameObject& object) override;
    void OnObjectActivated(GameObject& object) override;
    void OnObjectDeactivated(GameObject& object) override;
    // Root canvases sit on the screen, not in the world: they are put back at once.
    void OnShiftOrigin(Vec2 delta) override;

    // Called by canvases and event systems as they are enabled and disabled.
    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    void Register(EventSystem* system);
    void Unregister(EventSystem* system);
    // Called by layout groups as they are enabled and disabled.
    void Register(GridLayoutGroup* grid);
    void Unregister(GridLayoutGroup* grid);

private:
    void LayoutTree(GameObject& object);
    // Marks the canvases whose layout inputs changed without telling: a layout group's fields written
    // directly, or an element made or removed anywhere (all canvases then).
    void MarkUntoldChanges();

    // The engine this service watches layout inputs for.
    Engine* owner = nullptr;
    std::vector<GridLayoutGroup*> grids;
    // RectTransform::StructureStamp() when the untold changes were last looked at.
    uint64_t structureSeen = 0;
    // Depth of layout passes under way: what a pass itself moves needs no further pass.
    int layingOut = 0;

    std::vector<Canvas*> canvases;
    std::vector<EventSystem*> eventSystems;
    std::function<UiPointer()> pointerSource;
    std::function<Rect()> safeAreaSource;
    UiPointer currentPointer;
    int64_t pointerFrame = -1;
    Vec2 screenOverride;
    Rect safe;
    bool safeSet = false;
    std::shared_ptr<const UiFont> defaultFont;
    bool defaultFontTried = false;
    // The frame and screen size right after the last layout pass after LateUpdate.
    int64_t lateLayoutFrame = -1;
    Vec2 lateLayoutScreen;
};

} // namespace engine

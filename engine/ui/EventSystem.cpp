#include "engine/ui/EventSystem.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiService.h"

namespace engine {

namespace {

// The nearest object from start up its parents with an enabled component implementing H.
template <class H> GameObject* FindHandlerObject(GameObject* start)
{
    for (GameObject* o = start; o != nullptr; o = o->parent()) {
        for (Component* c : o->AllComponents()) {
            if (dynamic_cast<H*>(c) != nullptr && c->isActiveAndEnabled()) {
                return o;
            }
        }
    }
    return nullptr;
}

// Calls fn on every enabled component of the object implementing H. What a handler throws is logged, and
// the touch goes on to the other handlers and the next events.
template <class H, class Fn> void Execute(GameObject* target, const char* hook, Fn&& fn)
{
    if (target == nullptr) {
        return;
    }
    for (Component* c : target->AllComponents()) {
        if (auto* handler = dynamic_cast<H*>(c); handler != nullptr && c->isActiveAndEnabled()) {
            try {
                fn(*handler);
            } catch (const std::exception& e) {
                Log::Error(c->ClassName() + "." + hook + " failed: " + e.what());
            } catch (...) {
                Log::Error(c->ClassName() + "." + hook + " failed");
            }
        }
    }
}

} // namespace

void EventSystem::OnEnable()
{
    UiService& ui = Engine::Current().Service<UiService>();
    ui.Register(this);
    if (ui.currentEventSystem() != this) {
        Log::Warning("More than one event system is enabled; only the first one handles touches");
    }
}

void EventSystem::OnDisable()
{
    pressed = false;
    data = PointerEventData{};
    if (UiService* ui = Engine::Current().FindService<UiService>()) {
        ui->Unregister(this);
    }
}

EventSystem* EventSystem::current()
{
    if (!Engine::HasCurrent()) {
        return nullptr;
    }
    UiService* ui = Engine::Current().FindService<UiService>();
    return ui ? ui->currentEventSystem() : nullptr;
}

void EventSystem::Update()
{
    UiService& ui = Engine::Current().Service<UiService>();
    if (ui.currentEventSystem() != this) {
        return;
    }
    const UiPointer& pointer = ui.PollPointer();
    if (pointer.down || pointer.held || pointer.up || pressed) {
        ui.UpdateLayout();
        Process(pointer);
    }
}

std::vector<UiRaycastResult> EventSystem::RaycastAll(Vec2 point) const
{
    std::vector<UiRaycastResult> hits;
    UiService* ui = Engine::Current().FindService<UiService>();
    if (ui == nullptr) {
        return hits;
    }
    for (Canvas* canvas : ui->CanvasesTopFirst()) {
        if (const auto* raycaster = canvas->GetComponent<GraphicRaycaster>()) {
            raycaster->Raycast(point, hits);
        }
    }
    return hits;
}

GameObject* EventSystem::TopmostHit(Vec2 position) const
{
    const auto hits = RaycastAll(position);
    return hits.empty() ? nullptr : hits.front().graphic->gameObject();
}

void EventSystem::Process(const UiPointer& pointer)
{
    if (pointer.down && !pressed) {
        Press(pointer.position);
    }
    if (!pressed) {
        return;
    }
    if (pointer.down || pointer.held || pointer.up) {
        Move(pointer.position);
    }
    if (pointer.up || (!pointer.down && !pointer.held)) {
        // Released, or the touch vanished without a release: end it where it was last seen.
        Release(pointer.up ? pointer.position : data.position);
    }
}

void EventSystem::Press(Vec2 position)
{
    data = PointerEventData{};
    data.position = position;
    data.pressPosition = position;
    GameObject* hit = TopmostHit(position);
    data.pointerCurrentRaycast = hit;
    data.rawPointerPress = hit;
    GameObject* press = FindHandlerObject<PointerDownHandler>(hit);
    if (press != nullptr) {
        Execute<PointerDownHandler>(press, "OnPointerDown",
                                    [&](PointerDownHandler& h) { h.OnPointerDown(data); });
    } else {
        press = FindHandlerObject<PointerClickHandler>(hit);
    }
    data.pointerPress = press;
    data.eligibleForClick = true;
    data.pointerDrag = FindHandlerObject<DragHandler>(hit);
    pressed = true;
}

void EventSystem::Move(Vec2 position)
{
    data.delta = position - data.position;
    data.position = position;
    GameObject* drag = data.pointerDrag.Get();
    if (drag != nullptr && !data.dragging && (position - data.pressPosition).Length() >= pixelDragThreshold) {
        Execute<BeginDragHandler>(drag, "OnBeginDrag", [&](BeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
        // A touch that dragged is no click, also when the same element takes both.
        data.eligibleForClick = false;
        GameObject* press = data.pointerPress.Get();
        if (press != nullptr && press != drag) {
            // The drag belongs to something else now: the pressed element is let go.
            Execute<PointerUpHandler>(press, "OnPointerUp",
                                      [&](PointerUpHandler& h) { h.OnPointerUp(data); });
            data.pointerPress = nullptr;
        }
    }
    drag = data.pointerDrag.Get();
    if (data.dragging && drag != nullptr && data.delta != Vec2()) {
        Execute<DragHandler>(drag, "OnDrag", [&](DragHandler& h) { h.OnDrag(data); });
    }
}

void EventSystem::Release(Vec2 position)
{
    data.position = position;
    GameObject* hit = TopmostHit(position);
    data.pointerCurrentRaycast = hit;
    GameObject* press = data.pointerPress.Get();
    if (press != nullptr) {
        Execute<PointerUpHandler>(press, "OnPointerUp", [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    }
    press = data.pointerPress.Get();
    if (press != nullptr && data.eligibleForClick && FindHandlerObject<PointerClickHandler>(hit) == press) {
        Execute<PointerClickHandler>(press, "OnPointerClick",
                                     [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging) {
        if (GameObject* drag = data.pointerDrag.Get()) {
            Execute<EndDragHandler>(drag, "OnEndDrag", [&](EndDragHandler& h) { h.OnEndDrag(data); });
        }
    }
    pressed = false;
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.pointerDrag = nullptr;
}

} // namespace engine

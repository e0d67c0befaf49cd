#pragma once

#include <string>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class ScrollRect;
}

// Reports the drags of the scroll view on its object: the store follows each page's drags to stop its own
// scroll animation when the player takes over.
class ScrollItem : public engine::Component, public engine::DragHandler, public engine::EndDragHandler {
public:
    // Takes the scroll view of the object.
    void Start() override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    engine::Event<engine::ScrollRect*> OnDragged;
    engine::Event<engine::ScrollRect*> OnEndDragged;
    engine::Handle<engine::ScrollRect> scroll;
};

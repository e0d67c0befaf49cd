#include "engine/ui/GraphicRaycaster.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

void GraphicRaycaster::Raycast(Vec2 point, std::vector<UiRaycastResult>& out) const
{
    if (!isActiveAndEnabled()) {
        return;
    }
    Canvas* canvas = GetComponent<Canvas>();
    if (canvas == nullptr || !canvas->isActiveAndEnabled()) {
        return;
    }
    std::vector<CanvasItem> items;
    canvas->CollectItems(items);
    for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
        const CanvasItem& item = items[static_cast<std::size_t>(i)];
        Graphic* g = item.graphic;
        if (!item.raycastable || !g->raycastTarget || !g->isActiveAndEnabled()) {
            continue;
        }
        if (item.clipped && !item.clip.Contains(point)) {
            continue;
        }
        if (g->Raycast(point)) {
            out.push_back({g, canvas, i, canvas->sortingOrder()});
        }
    }
}

} // namespace engine

#include "engine/toolkit/TappableItem.h"

#include "engine/scene/GameObject.h"

namespace engine {

void TappableItem::RemapReferences(const ObjectRemap& remap)
{
    // A copied hierarchy points at its own copy of a parent item inside it; one outside stays shared.
    if (TappableItem* parent = parentItem.Get()) {
        if (TappableItem* mapped = remap.MapAs(parent)) {
            parentItem = mapped;
        }
    }
}

} // namespace engine

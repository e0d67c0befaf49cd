#pragma once

#include "engine/base/Handle.h"
#include "engine/scene/GameObject.h"

// Points a copied component's reference at the copy of what it referred to, when that was copied too.
template <class T> void RemapStoreHandle(engine::Handle<T>& handle, const engine::ObjectRemap& remap)
{
    if (T* copy = remap.MapAs(handle.Get())) {
        handle = copy;
    }
}

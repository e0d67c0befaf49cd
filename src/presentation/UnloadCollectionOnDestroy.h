#pragma once

#include <string>

#include "engine/scene/Component.h"

// Frees the textures of the sprite collection that the toolkit sprite on its object uses, when the object
// is destroyed: always, or only when the scene being loaded is the named one. Pages that other live
// sprites still show stay loaded, and an unloaded page is rebuilt when next needed.
class UnloadCollectionOnDestroy : public engine::Cloneable<UnloadCollectionOnDestroy> {
public:
    void OnDestroy() override;

    // Unload only when this scene is being loaded; empty: always.
    std::string activateWhenLoadingThisScene;
};

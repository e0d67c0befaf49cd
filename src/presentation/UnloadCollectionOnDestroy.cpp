/*
 * Checks the optional scene condition when the object is destroyed, then asks the collection of
 * the sprite on the same object to unload its textures.
 */
#include "presentation/UnloadCollectionOnDestroy.h"

#include "core/LoadingController.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/toolkit/ToolkitSprite.h"

void UnloadCollectionOnDestroy::OnDestroy()
{
    if (!activateWhenLoadingThisScene.empty()) {
        const LoadingController* loader = LoadingController::instance.Get();
        // Without a loader the coming scene is unknown, so a named condition counts as unmet and
        // the textures stay.
        if (loader == nullptr || loader->sceneName != activateWhenLoadingThisScene) {
            return;
        }
    }
    const engine::ToolkitSprite* sprite = GetComponent<engine::ToolkitSprite>();
    if (sprite == nullptr) {
        engine::Log::Info("UnloadCollectionOnDestroy: sits on object " + gameObject()->name() +
                          " without a toolkit sprite");
        return;
    }
    // The collection counts references: pages still shown by other live sprites stay loaded.
    if (const auto& collection = sprite->collection()) {
        collection->UnloadTextures();
    }
}

/*
 * Holds the texture pages a scene is likely to need while the painter reports that the screen is
 * covered. Prepare adds the component only in that state; Start waits for the end of a frame, then
 * Take gathers pages from the sprites present and from the named collections. The holds last until
 * OnDestroy releases them.
 */
#include "engine/toolkit/PagesAhead.h"

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/render/TexturePainter.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "engine/toolkit/ToolkitSprite.h"

namespace engine {

PagesAhead* PagesAhead::Prepare(GameObject& object, std::vector<std::string> collections)
{
    const TexturePainter* painter = TexturePainter::Current();
    if (painter == nullptr || !painter->Covered()) {
        return nullptr;
    }
    auto* pages = object.AddComponent<PagesAhead>();
    // Take reads the names only after the end of a frame, so they can be set once the component
    // exists.
    pages->collections = std::move(collections);
    return pages;
}

void PagesAhead::Start()
{
    StartRoutine(TakeAfterFirstDraw());
}

Routine PagesAhead::TakeAfterFirstDraw()
{
    co_await EndOfFrame{};
    Take();
}

void PagesAhead::OnDestroy()
{
    // Gives back exactly one hold per texture, which relies on Take listing no texture twice.
    for (const std::shared_ptr<Texture>& texture : held) {
        texture->LetGoAhead();
    }
    held.clear();
}

void PagesAhead::Take()
{
    const TexturePainter* painter = TexturePainter::Current();
    if (painter == nullptr || !painter->Covered()) {
        // The overlay has lifted already: painting ahead would only compete with the frames shown.
        return;
    }
    const auto hold = [this](SpriteCollection& collection, int page) {
        std::shared_ptr<Texture> texture = collection.AcquireTexture(page);
        // Many sprites can share a page, so a texture already in the list is not held again.
        if (texture && std::find(held.begin(), held.end(), texture) == held.end()) {
            texture->HoldAhead();
            held.push_back(std::move(texture));
        }
    };
    Engine& eng = Engine::Current();
    for (ToolkitSprite* sprite : eng.FindObjectsOfType<ToolkitSprite>(true)) {
        if (sprite->collection() != nullptr && sprite->CurrentSprite() != nullptr) {
            hold(*sprite->collection(), sprite->CurrentSprite()->page);
        }
    }
    SpriteLibrary& library = eng.Service<SpriteLibrary>();
    // A sprite adds just the page it shows now, while a named collection adds all of its pages.
    for (const std::string& name : collections) {
        if (std::shared_ptr<SpriteCollection> collection = library.Collection(name)) {
            for (int page = 0; page < collection->PageCount(); ++page) {
                hold(*collection, page);
            }
        }
    }
}

} // namespace engine

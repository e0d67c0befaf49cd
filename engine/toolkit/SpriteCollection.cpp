#include "engine/toolkit/SpriteCollection.h"

#include "engine/render/Texture.h"
#include "engine/render/TexturePainter.h"

namespace engine {

SpriteCollection::SpriteCollection(std::string name, std::vector<SpriteDefinition> definitions, int pageCount,
                                   PageBuilder pageBuilder)
    : collectionName(std::move(name)), sprites(std::move(definitions)),
      pages(static_cast<std::size_t>(pageCount)), builder(std::move(pageBuilder))
{
    // The last sprite is the placeholder; it has no name lookup.
    for (int i = 0; i + 1 < static_cast<int>(sprites.size()); ++i) {
        byName.emplace(sprites[i].name, i);
    }
}

int SpriteCollection::GetSpriteIdByName(std::string_view spriteName) const
{
    auto found = byName.find(std::string(spriteName));
    return found == byName.end() ? -1 : found->second;
}

const SpriteDefinition* SpriteCollection::Definition(int id) const
{
    if (id < 0 || id >= Count()) {
        return nullptr;
    }
    return &sprites[static_cast<std::size_t>(id)];
}

std::shared_ptr<Texture> SpriteCollection::AcquireTexture(int index)
{
    if (index < 0 || index >= PageCount()) {
        return nullptr;
    }
    Page& page = pages[static_cast<std::size_t>(index)];
    if (auto alive = page.live.lock()) {
        page.held = alive;
        return alive;
    }
    if (page.built) {
        ++reloadCount;
    }
    page.held = builder ? builder(index) : nullptr;
    page.live = page.held;
    page.built = true;
    // A page built while the screen is covered (a scene being built behind the loader's overlay) is drawn
    // some frames later: a painter, where there is one, paints it meanwhile. Pages built in play are
    // painted when first drawn, as a page no sprite shows is never painted at all.
    if (TexturePainter* painter = TexturePainter::Current();
        painter != nullptr && painter->Covered() && page.held) {
        painter->Queue(page.held);
    }
    return page.held;
}

void SpriteCollection::UnloadTextures()
{
    for (Page& page : pages) {
        page.held.reset();
    }
}

bool SpriteCollection::IsTextureLoaded(int index) const
{
    if (index < 0 || index >= PageCount()) {
        return false;
    }
    return !pages[static_cast<std::size_t>(index)].live.expired();
}

} // namespace engine

/*
 * Switches a shared gift display between a star count and a hat picture. Callers pass only the
 * box's transform; the parts come from the component on it, and each is checked before use.
 */
#include "meta/GiftCollectBox.h"

#include "core/ResourceLoader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TextMesh.h"
#include "store/StoreFunctions.h"

namespace {

// Null for a missing box as well as for a box without the component, so callers need a single
// check.
const GiftCollectBox* PartsOf(const engine::Transform* collectBox)
{
    return collectBox != nullptr ? collectBox->gameObject()->GetComponent<GiftCollectBox>() : nullptr;
}

void SetActive(engine::GameObject* object, bool active)
{
    if (object != nullptr) {
        object->SetActive(active);
    }
}

engine::GameObject* ObjectOf(engine::SpriteRenderer* renderer)
{
    return renderer != nullptr ? renderer->gameObject() : nullptr;
}

} // namespace

void GiftCollectBox::ShowStars(engine::Transform* collectBox, int stars)
{
    const GiftCollectBox* box = PartsOf(collectBox);
    if (box == nullptr) {
        return;
    }
    SetActive(box->starIcon.Get(), true);
    SetActive(ObjectOf(box->hatIcon.Get()), false);
    if (engine::TextMesh* mesh = box->starText.Get()) {
        mesh->SetText(std::to_string(stars));
    }
}

void GiftCollectBox::ShowHat(engine::Transform* collectBox, const std::string& hat)
{
    const GiftCollectBox* box = PartsOf(collectBox);
    if (box == nullptr) {
        return;
    }
    SetActive(box->starIcon.Get(), false);
    engine::SpriteRenderer* renderer = box->hatIcon.Get();
    // The star icon is already hidden at this point, so a box without a hat renderer shows neither
    // icon.
    if (renderer == nullptr) {
        return;
    }
    renderer->gameObject()->SetActive(true);
    std::shared_ptr<engine::Sprite> sprite;
    if (std::shared_ptr<engine::Texture> texture =
            ResourceLoader::TextureFromBytes("Hats/" + hat + "/icon.png", true, TextureWrap::Clamp)) {
        // One world unit per pixel, as the title's own art.
        sprite = engine::Sprite::Create(texture, 1.0f);
    }
    // Without a texture the sprite is still null here, which clears a picture left from an earlier
    // hat. The placeholder follows the same test, so it is also switched off again when a picture
    // is found.
    renderer->SetSprite(sprite);
    SetActive(box->placeholder.Get(), sprite == nullptr);
}

std::vector<std::string> GiftCollectBox::ManifestHats()
{
    StoreFunctions store;
    return store.GetHats();
}

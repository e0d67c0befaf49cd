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

engine::GameObject* Part(engine::Transform* collectBox, const char* path)
{
    engine::Transform* part = collectBox != nullptr ? collectBox->Find(path) : nullptr;
    return part != nullptr ? part->gameObject() : nullptr;
}

void SetActive(engine::GameObject* object, bool active)
{
    if (object != nullptr) {
        object->SetActive(active);
    }
}

} // namespace

void GiftCollectBox::ShowStars(engine::Transform* collectBox, int stars)
{
    SetActive(Part(collectBox, "StarIcon"), true);
    SetActive(Part(collectBox, "Icon"), false);
    if (engine::GameObject* text = Part(collectBox, "StarIcon/Text")) {
        if (auto* mesh = text->GetComponent<engine::TextMesh>()) {
            mesh->SetText(std::to_string(stars));
        }
    }
}

void GiftCollectBox::ShowHat(engine::Transform* collectBox, const std::string& hat)
{
    SetActive(Part(collectBox, "StarIcon"), false);
    engine::GameObject* icon = Part(collectBox, "Icon");
    if (icon == nullptr) {
        return;
    }
    icon->SetActive(true);
    auto* renderer = icon->GetComponent<engine::SpriteRenderer>();
    if (renderer == nullptr) {
        return;
    }
    std::shared_ptr<engine::Sprite> sprite;
    if (std::shared_ptr<engine::Texture> texture =
            ResourceLoader::TextureFromBytes("Hats/" + hat + "/icon.png", true, TextureWrap::Clamp)) {
        // One world unit per pixel, as the title's own art.
        sprite = engine::Sprite::Create(texture, 1.0f);
    }
    renderer->SetSprite(sprite);
    SetActive(Part(collectBox, "Icon/Placeholder"), sprite == nullptr);
}

std::vector<std::string> GiftCollectBox::ManifestHats()
{
    StoreFunctions store;
    return store.GetHats();
}

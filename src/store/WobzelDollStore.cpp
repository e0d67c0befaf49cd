/*
 * Dresses the store figure by looking up sprites by name and putting them on its renderers. The
 * setters resolve a sprite before they touch a renderer, so a failed lookup only logs a warning
 * and the old look stays. Renderers that are not set are skipped.
 */
#include "store/WobzelDollStore.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "store/StoreItemSpriteReference.h"

namespace {

void Show(engine::SpriteRenderer* renderer, bool shown)
{
    if (renderer) {
        renderer->gameObject()->SetActive(shown);
    }
}

std::shared_ptr<engine::Sprite> BikePart(StoreItemSpriteReference* spriteRef, const std::string& name)
{
    return spriteRef ? spriteRef->GetBikeUpgrade(name) : nullptr;
}

} // namespace

void WobzelDollStore::SetHats(const std::string& which, StoreItemSpriteReference* spriteRef)
{
    if (which == "none") {
        Show(mainHat.Get(), false);
        Show(landHat.Get(), false);
        return;
    }
    // A null spriteRef ends in the same warning as an unknown hat name.
    std::shared_ptr<engine::Sprite> sprite = spriteRef ? spriteRef->GetHatWorn(which) : nullptr;
    if (!sprite) {
        engine::Log::Warning("worn hat sprite not found for \"" + which + "\"");
        return;
    }
    for (engine::SpriteRenderer* hat : {mainHat.Get(), landHat.Get()}) {
        if (hat) {
            // An earlier "none" may have switched the object off, so setting the sprite alone
            // would not bring the hat back.
            hat->gameObject()->SetActive(true);
            hat->SetSprite(sprite);
        }
    }
}

void WobzelDollStore::CopyHat(engine::SpriteRenderer* dest)
{
    engine::SpriteRenderer* hat = mainHat.Get();
    if (!dest || !hat) {
        return;
    }
    // activeSelf is the hat's own flag, so an inactive parent of the worn hat does not hide the
    // copy.
    dest->gameObject()->SetActive(hat->gameObject()->activeSelf());
    dest->SetSprite(hat->sprite());
}

void WobzelDollStore::SetWheels(long long which, StoreItemSpriteReference* spriteRef)
{
    // Unlike SetRocket, no value hides the wheels: 0 simply asks for "wheel-0".
    const std::string name = "wheel-" + std::to_string(which);
    std::shared_ptr<engine::Sprite> sprite = BikePart(spriteRef, name);
    if (!sprite) {
        engine::Log::Warning("wheel sprite not found for \"" + name + "\"");
        return;
    }
    for (engine::SpriteRenderer* wheel : {wheelFront.Get(), wheelBack.Get()}) {
        if (wheel) {
            wheel->SetSprite(sprite);
        }
    }
}

void WobzelDollStore::SetRocket(int which, StoreItemSpriteReference* spriteRef)
{
    // Tested before the lookup, so hiding works without a spriteRef and logs nothing.
    if (which <= 0) {
        Show(rocket.Get(), false);
        return;
    }
    const std::string name = "rocket-" + std::to_string(which);
    std::shared_ptr<engine::Sprite> sprite = BikePart(spriteRef, name);
    if (!sprite) {
        engine::Log::Warning("rocket sprite not found for \"" + name + "\"");
        return;
    }
    if (engine::SpriteRenderer* booster = rocket.Get()) {
        booster->gameObject()->SetActive(true);
        booster->SetSprite(sprite);
    }
}

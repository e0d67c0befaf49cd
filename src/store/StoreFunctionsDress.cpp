/*
 * Reads the saved booster, wheel and hat choices and puts the matching pictures on a store figure,
 * which is either a WobzelDollStore component that is handed the values or a plain object whose
 * named children are looked up here. Parts that are absent are skipped, so a figure lacking one of
 * them still gets the others. The last hat handled is remembered in lastDollHat to avoid repeated
 * work. Further functions copy a dressed figure's hat to another place, or hand an effect name and
 * an end callback to the demo.
 */
#include "store/StoreFunctions.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/ResourceLoader.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/ui/Image.h"
#include "store/StoreItemSpriteReference.h"
#include "store/WobzelDollStore.h"
#include "store/WobzelEffectDemo.h"

// Dressing the store's figures with the saved booster, wheels and hat, and starting the effect demo.

namespace {

// A null parent and a path that is not found both give null, so callers test the result once.
engine::GameObject* Child(engine::GameObject* parent, const std::string& path)
{
    engine::Transform* found = parent ? parent->transform()->Find(path) : nullptr;
    return found ? found->gameObject() : nullptr;
}

// The sprite-toolkit name of a wheel: upper case below 5, lower case from 5 on.
std::string ToolkitWheelName(long long n)
{
    return (n < 5 ? "Wheel-" : "wheel-") + std::to_string(n);
}

// Shows a bike part: `toolkitName` on a sprite-toolkit sprite, else bike part `name` of the reference.
void SetBikePart(engine::GameObject* part, StoreItemSpriteReference* spriteRef,
                 const std::string& toolkitName, const std::string& name, const std::string& kind)
{
    if (!part) {
        return;
    }
    // A toolkit sprite takes precedence and ends the work even when its picture is not found, so a
    // plain renderer on the same object is not tried as a fallback.
    if (auto* toolkit = part->GetComponent<engine::ToolkitSprite>()) {
        if (!toolkit->SetSprite(toolkitName)) {
            engine::Log::Warning(kind + " sprite not found for \"" + toolkitName + "\"");
        }
        return;
    }
    auto* renderer = part->GetComponent<engine::SpriteRenderer>();
    if (!spriteRef || !renderer) {
        return;
    }
    std::shared_ptr<engine::Sprite> sprite = spriteRef->GetBikeUpgrade(name);
    // Without a picture the part keeps the one it already shows.
    if (!sprite) {
        engine::Log::Warning(kind + " sprite not found for \"" + name + "\"");
        return;
    }
    renderer->SetSprite(sprite);
}

// `dest` shows exactly when the figure's hat holder does, and takes its picture while shown.
template <class Dest> void CopyHatPicture(engine::GameObject* wobzelDollSrc, Dest* dest)
{
    engine::GameObject* source = StoreFunctions::FindHatHolder(wobzelDollSrc);
    if (!source || !dest) {
        return;
    }
    // Visibility is copied first, and a hidden hat stops there: the destination is hidden too and
    // keeps its old picture.
    dest->gameObject()->SetActive(source->activeSelf());
    auto* from = source->GetComponent<engine::SpriteRenderer>();
    if (source->activeSelf() && from) {
        dest->SetSprite(from->sprite());
    }
}

} // namespace

// A figure may hold its hat directly or below WobzelSprite; the direct child wins when both exist.
engine::GameObject* StoreFunctions::FindHatHolder(engine::GameObject* wobzelDoll)
{
    if (engine::GameObject* hat = Child(wobzelDoll, "Hat")) {
        return hat;
    }
    return Child(wobzelDoll, "WobzelSprite/Hat");
}

void StoreFunctions::UpdateWobzel(WobzelDollStore* wobzelDoll, StoreItemSpriteReference* spriteRef)
{
    if (!wobzelDoll) {
        return;
    }
    wobzelDoll->SetRocket(SaveManager::rocket.Value(), spriteRef);
    // Widened first: a saved value at the top of the range must not wrap around.
    wobzelDoll->SetWheels(static_cast<long long>(SaveManager::wheel.Value()) + 1, spriteRef);
    wobzelDoll->SetHats(SaveManager::hat.Value(), spriteRef);
}

void StoreFunctions::UpdateWobzel(engine::GameObject* wobzelDoll, StoreItemSpriteReference* spriteRef)
{
    if (!wobzelDoll) {
        return;
    }
    const int r = SaveManager::rocket.Value();
    // The picture number is the saved wheel plus one: a saved 3 gives "Wheel-4" for the toolkit
    // but "wheel-4" for the reference, and a saved 4 gives "wheel-5" for both. Widening comes
    // before the addition, so the sum cannot overflow.
    const long long n = static_cast<long long>(SaveManager::wheel.Value()) + 1;
    if (engine::GameObject* booster = Child(wobzelDoll, "Rocket")) {
        // A booster of 0 or below means none: the part is hidden and its picture left alone.
        booster->SetActive(r > 0);
        if (r > 0) {
            SetBikePart(booster, spriteRef, "Rocket-" + std::to_string(r), "rocket-" + std::to_string(r),
                        "rocket");
        }
    }
    for (const char* wheel : {"Wheel-Front", "Wheel-Back"}) {
        SetBikePart(Child(wobzelDoll, wheel), spriteRef, ToolkitWheelName(n), "wheel-" + std::to_string(n),
                    "wheel");
    }
    UpdateWobzelHat(SaveManager::hat.Value(), wobzelDoll, spriteRef);
}

// Does nothing when the name equals the last one recorded. The exits for no holder, an unknown hat
// or no renderer come before lastDollHat is set, so a later call with the same name tries again.
void StoreFunctions::UpdateWobzelHat(const std::string& which, engine::GameObject* wobzelDoll,
                                     StoreItemSpriteReference* spriteRef)
{
    if (!wobzelDoll || which == lastDollHat) {
        return;
    }
    engine::GameObject* holder = FindHatHolder(wobzelDoll);
    if (!holder) {
        return;
    }
    if (which == "none") {
        holder->SetActive(false);
        lastDollHat = which;
        return;
    }
    // Only a hat of the manifest names a picture: a saved text from elsewhere builds no path.
    const std::vector<std::string> hats = GetHats();
    if (std::find(hats.begin(), hats.end(), which) == hats.end()) {
        engine::Log::Warning("worn hat sprite not found for \"" + which + "\"");
        return;
    }
    auto* renderer = holder->GetComponent<engine::SpriteRenderer>();
    if (!renderer) {
        return;
    }
    std::shared_ptr<engine::Sprite> sprite;
    // A reference, when given, is the only source asked; without one the picture is loaded from a
    // path built on the name, so "crown" reads "Hats/crown/Shop.png".
    if (spriteRef) {
        sprite = spriteRef->GetHatWorn(which);
    } else if (std::shared_ptr<engine::Texture> texture = ResourceLoader::TextureFromBytes(
                   "Hats/" + which + "/Shop.png", true, TextureWrap::Clamp)) {
        sprite = engine::Sprite::Create(texture);
    }
    // A hat without a picture leaves the figure as it was, and is not looked for again.
    lastDollHat = which;
    if (!sprite) {
        engine::Log::Warning("worn hat sprite not found for \"" + which + "\"");
        return;
    }
    holder->SetActive(true);
    // The picture it replaces is freed with its last user.
    renderer->SetSprite(sprite);
}

void StoreFunctions::CopyWobzelHat(engine::GameObject* wobzelDollSrc, engine::GameObject* wobzelDollDest)
{
    engine::GameObject* source = FindHatHolder(wobzelDollSrc);
    engine::GameObject* dest = FindHatHolder(wobzelDollDest);
    if (!source || !dest) {
        return;
    }
    dest->SetActive(source->activeSelf());
    auto* from = source->GetComponent<engine::SpriteRenderer>();
    auto* to = dest->GetComponent<engine::SpriteRenderer>();
    // Nothing is set when both renderers already share the same sprite object.
    if (source->activeSelf() && from && to && to->sprite() != from->sprite()) {
        to->SetSprite(from->sprite());
    }
}

void StoreFunctions::CopyWobzelHat(engine::GameObject* wobzelDollSrc, engine::SpriteRenderer* dest)
{
    CopyHatPicture(wobzelDollSrc, dest);
}

void StoreFunctions::CopyWobzelHat(engine::GameObject* wobzelDollSrc, engine::Image* dest)
{
    CopyHatPicture(wobzelDollSrc, dest);
}

void StoreFunctions::ShowWobzelBoostDemo(const std::string& which, WobzelEffectDemo* wobzelDemo,
                                         std::function<void()> doOnEnd)
{
    if (!wobzelDemo) {
        return;
    }
    // The callback goes in before the demo starts, replacing any earlier one, so a demo that ends
    // at once already finds it.
    wobzelDemo->doAfterDemo = std::move(doOnEnd);
    wobzelDemo->StartDemo(which);
}

void StoreFunctions::ShowWobzelBoostDemo(const std::string& which, engine::GameObject* wobzelDoll,
                                         std::function<void()> doOnEnd)
{
    if (!wobzelDoll) {
        return;
    }
    // A figure without a demo passes null to the overload above, which returns without storing or
    // calling doOnEnd.
    ShowWobzelBoostDemo(which, wobzelDoll->GetComponentInChildren<WobzelEffectDemo>(true),
                        std::move(doOnEnd));
}

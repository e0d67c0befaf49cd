// The worn hat: its pictures and its place on every frame of the character's clips.

#include <climits>
#include <string>

#include <nlohmann/json.hpp>

#include "core/ResourceLoader.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "gameplay/character/Wobzel.h"

namespace {

constexpr const char* HatManifest = "Hats/manifest";
// The frame pictures of a hat, "1.png" to "13.png".
constexpr int HatFrameCount = 13;
// Depth of the hat in front of the body when the manifest gives none.
constexpr float DefaultHatDepth = -0.01f;
// The flip clip always wears this frame picture.
constexpr int FlipHatFrame = 2;

// The manifest lists `hat` among its hats. The saved hat comes from the cloud and from push messages
// and becomes part of resource paths, so nothing else is worn.
bool ListedHat(const engine::JsonValue& manifest, const std::string& hat)
{
    engine::JsonReader data = engine::JsonReader(manifest)["Data"];
    for (std::size_t i = 0; i < data.Size(); ++i) {
        if (data[i]["name"].IsString() && data[i]["name"].AsString() == hat) {
            return true;
        }
    }
    return false;
}

// A number of a placement that may be absent or empty text.
float PlacementValue(engine::JsonReader value, float fallback)
{
    if (!value.Exists() || value.IsNull() || (value.IsString() && value.AsString().empty())) {
        return fallback;
    }
    return value.AsFloat();
}

} // namespace

void Wobzel::LoadHat()
{
    engine::SpriteRenderer* display = HatSprite.Get();
    auto wearNone = [display] {
        if (display != nullptr) {
            display->SetSprite(nullptr);
            display->SetEnabled(false);
        }
    };
    const std::string hat = SaveManager::hat.Value();
    if (hat == "none") {
        wearNone();
        return;
    }
    std::optional<engine::JsonValue> manifest = engine::Resources::LoadJson(HatManifest);
    if (!manifest || !manifest->is_object()) {
        engine::Log::Warning(std::string("hat manifest \"") + HatManifest +
                             "\" is missing or unreadable; no hat");
        wearNone();
        return;
    }
    if (!ListedHat(*manifest, hat)) {
        engine::Log::Warning("saved hat \"" + hat + "\" is not in the hat manifest; no hat worn");
        wearNone();
        return;
    }
    hatJSON = std::move(manifest);
    const std::string folder = "Hats/" + hat + "/";
    DefaultHatFrame = ResourceLoader::TextureFromBytes(folder + "default.png", true, TextureWrap::Clamp);
    DefaultHatSprite = DefaultHatFrame ? engine::Sprite::Create(DefaultHatFrame) : nullptr;
    HatFrames.clear();
    HatFrameSprites.clear();
    for (int n = 1; n <= HatFrameCount; ++n) {
        std::shared_ptr<engine::Texture> frame =
            ResourceLoader::TextureFromBytes(folder + std::to_string(n) + ".png", true, TextureWrap::Clamp);
        HatFrameSprites.push_back(frame ? engine::Sprite::Create(frame) : nullptr);
        HatFrames.push_back(std::move(frame));
    }
    if (display != nullptr) {
        // A display switched off while no hat was worn shows again.
        display->SetEnabled(true);
        display->SetSprite(DefaultHatSprite);
        engine::JsonReader start = engine::JsonReader(*hatJSON)["Animations"]["Wobzel_Bike"]["1"];
        if (start.IsObject()) {
            display->transform()->SetLocalPosition(
                {start["x"].AsFloat(), start["y"].AsFloat(), DefaultHatDepth});
        }
    }
    lastHatFrame = INT_MIN;
    engine::Engine::Current().ReleaseUnusedAssets();
}

void Wobzel::UpdateHat(bool updateTexture)
{
    engine::SpriteAnimator* animator = anim.Get();
    const engine::SpriteAnimationClip* clip = animator != nullptr ? animator->CurrentClip() : nullptr;
    engine::SpriteRenderer* display = HatSprite.Get();
    if (clip == nullptr || !animator->Playing() || !hatJSON || display == nullptr) {
        return;
    }
    const int frame = animator->CurrentFrame();
    engine::JsonReader placement =
        engine::JsonReader(*hatJSON)["Animations"][clip->name][std::to_string(frame + 1)];
    if (placement.IsObject()) {
        engine::Transform* t = display->transform();
        t->SetLocalPosition({placement["x"].AsFloat(), placement["y"].AsFloat(),
                             PlacementValue(placement["z"], DefaultHatDepth)});
        t->SetLocalRotation(engine::Quat::Euler(0.0f, 0.0f, PlacementValue(placement["rot"], 0.0f)));
    }
    if (!updateTexture) {
        return;
    }
    auto frameSprite = [this](int index) -> std::shared_ptr<engine::Sprite> {
        return index >= 0 && index < static_cast<int>(HatFrameSprites.size())
                   ? HatFrameSprites[static_cast<std::size_t>(index)]
                   : nullptr;
    };
    if (clip->name == "Wobzel_4" || clip->name == "Wobzel_5") {
        if (frame != lastHatFrame) {
            display->SetSprite(frameSprite(frame));
            lastHatFrame = frame;
        }
    } else if (clip->name == "Wobzel_Flip") {
        display->SetSprite(frameSprite(FlipHatFrame));
        lastHatFrame = FlipHatFrame;
    } else {
        display->SetSprite(DefaultHatSprite);
        lastHatFrame = -1;
    }
    if (engine::SpriteRenderer* upright = uprightHat.Get()) {
        upright->SetSprite(lastHatFrame < 0 ? DefaultHatSprite : frameSprite(lastHatFrame));
    }
}

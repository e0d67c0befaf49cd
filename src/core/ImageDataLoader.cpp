/*
 * Decodes a picture from raw resource bytes and puts it on the sprite renderer at the entry's
 * scale. Awake fixes the resolution mode and shows the start image; later changes go through
 * SetImage, which replaces the old sprite only once the new texture has loaded.
 */
#include "core/ImageDataLoader.h"

#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"

namespace {

// Screens below both sizes (longer side, shorter side in pixels) get the lighter pictures.
constexpr int LowResMaxWidth = 2000;
constexpr int LowResMaxHeight = 1000;

} // namespace

void ImageDataLoader::Awake()
{
    spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (setByCurrentWorld) {
        startImage = SaveManager::currentWorld;
    }
    // Both sizes must be below their limits: 1920x900 counts as low resolution, 1920x1080 does
    // not. This has to be decided before SetImage, which reads lowRes.
    lowRes = SaveManager::lowResMode ||
             (SaveManager::res_width < LowResMaxWidth && SaveManager::res_height < LowResMaxHeight);
    SetImage(startImage);
}

void ImageDataLoader::OnDestroy()
{
    DestroySprite();
}

void ImageDataLoader::SetImage(int index)
{
    if (imageEntries.empty()) {
        engine::Log::Error("no image entries available in imageEntries");
        return;
    }
    if (index < 0 || index >= static_cast<int>(imageEntries.size()) || index == curImage) {
        return;
    }
    const ImageDataEntry& entry = imageEntries[static_cast<std::size_t>(index)];
    // An entry without a lighter variant shows the full picture even in low-resolution mode, and
    // then without the upscale factor.
    bool useLowRes = lowRes && !entry.imageBytesLowRes.empty();
    std::shared_ptr<engine::Texture> texture =
        LoadFromBytes(useLowRes ? entry.imageBytesLowRes : entry.imageBytes);
    // Leaving here keeps the old sprite, scale and curImage, so the same index can be tried again
    // later.
    if (!texture) {
        engine::Log::Error("could not load image " + std::to_string(index) + " (" +
                           (lowRes ? entry.name_lowres() : entry.name()) + ") from imageEntries");
        return;
    }
    DestroySprite();
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) {
        renderer->SetSprite(engine::Sprite::Create(texture, 100.0f));
    }
    float factor = useLowRes ? entry.lowResUpscale : 1.0f;
    engine::Vec3 scale = transform()->localScale();
    // A negative x scale mirrors the picture: imageScale 2 with factor 1.5 and flipX gives -3. The
    // z scale is kept.
    scale.x = entry.imageScale.x * factor * (flipX ? -1.0f : 1.0f);
    scale.y = entry.imageScale.y * factor;
    transform()->SetLocalScale(scale);
    curImage = index;
}

std::shared_ptr<engine::Texture> ImageDataLoader::LoadFromBytes(const std::string& path)
{
    if (path.empty()) {
        return nullptr;
    }
    std::optional<std::vector<std::uint8_t>> bytes = engine::Resources::LoadBytes(path);
    if (!bytes || bytes->empty()) {
        return nullptr;
    }
    std::shared_ptr<engine::Texture> texture = engine::Texture::FromImageBytes(path, *bytes);
    if (texture) {
        texture->mipmaps = false;
        texture->wrapRepeat = false;
    }
    return texture;
}

void ImageDataLoader::DestroySprite()
{
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) {
        renderer->SetSprite(nullptr);
    }
}

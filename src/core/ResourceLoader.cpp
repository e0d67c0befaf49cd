/*
 * Loads the resource's bytes, decodes them and sets the two sampling options on the result. Each
 * stage that fails logs its own message and returns nullptr, so the log tells a missing file from
 * an empty or undecodable one.
 */
#include "core/ResourceLoader.h"

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"

std::shared_ptr<engine::Texture> ResourceLoader::TextureFromBytes(const std::string& path, bool useMipmaps,
                                                                  TextureWrap wrapMode)
{
    std::optional<std::vector<std::uint8_t>> bytes = engine::Resources::LoadBytes(path);
    if (!bytes) {
        engine::Log::Error("could not load file Resources/" + path);
        return nullptr;
    }
    // Tested before decoding, so an empty file is reported as empty and not as a bad image.
    if (bytes->empty()) {
        engine::Log::Error("file Resources/" + path + " was read as an empty file");
        return nullptr;
    }
    std::shared_ptr<engine::Texture> texture = engine::Texture::FromImageBytes(path, *bytes);
    if (!texture) {
        engine::Log::Error("file Resources/" + path + " could not be read as image");
        return nullptr;
    }
    texture->mipmaps = useMipmaps;
    texture->wrapRepeat = wrapMode == TextureWrap::Repeat;
    return texture;
}

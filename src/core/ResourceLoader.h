#pragma once

#include <memory>
#include <string>

namespace engine {
class Texture;
}

// How a texture repeats outside its edges.
enum class TextureWrap {
    Clamp,
    Repeat
};

// Turns a picture stored as a raw-bytes app resource (PNG or JPEG, such as the hat pictures
// "Hats/<hat>/Shop.png") into a texture.
class ResourceLoader {
public:
    // The decoded texture, owned by the caller; none (with an error line) when the resource is missing,
    // empty or not a picture.
    static std::shared_ptr<engine::Texture> TextureFromBytes(const std::string& path, bool useMipmaps = true,
                                                             TextureWrap wrapMode = TextureWrap::Clamp);
};

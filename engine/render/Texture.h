#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An image held as 8-bit RGBA pixels (row 0 at the top), shared by reference count.
// Renderers upload it on first use and re-upload it when its version changes; the device copy goes
// when the last reference goes. SDL has no mipmaps or wrap modes, so those flags are only stored.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    // Makes a texture from width*height*4 bytes; a size mismatch yields a 1x1 magenta texture and an error
    // line.
    static std::shared_ptr<Texture> FromPixels(std::string name, int width, int height,
                                               std::vector<std::uint8_t> rgba);

    // Decodes a PNG or JPEG image; null with a warning when the bytes are not an image.
    static std::shared_ptr<Texture> FromImageBytes(std::string name, const std::vector<std::uint8_t>& bytes);

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return textureName; }
    int width() const { return pixelWidth; }
    int height() const { return pixelHeight; }
    // Pixel bytes, RGBA, width*height*4.
    const std::vector<std::uint8_t>& pixels() const { return data; }
    // RGBA of one pixel, 0 when outside.
    std::uint32_t PixelAt(int x, int y) const;
    // Replaces the pixels (same rules as FromPixels); renderers re-upload on their next draw.
    bool SetPixels(int width, int height, std::vector<std::uint8_t> rgba);

    // Unique per process, never reused.
    std::uint64_t id() const { return textureId; }
    // Bumped by every SetPixels.
    std::uint32_t version() const { return pixelVersion; }

    // Stored flags; SDL's renderer cannot honour them.
    bool mipmaps = false;
    bool wrapRepeat = false;
    // Linear filtering when true, nearest otherwise.
    bool smooth = true;

private:
    Texture() = default;

    std::string textureName;
    int pixelWidth = 0;
    int pixelHeight = 0;
    std::vector<std::uint8_t> data;
    std::uint64_t textureId = 0;
    std::uint32_t pixelVersion = 0;
};

} // namespace engine

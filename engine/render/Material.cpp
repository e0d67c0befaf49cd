/*
 * Looks up float parameters and picks the texture a material is drawn with. When the offset
 * amounts to at least one whole texel, DrawTexture builds a shifted copy of the pixels and keeps
 * it in mutable members, so later const calls with the same source and shift reuse it. The
 * returned pointer is owned by the material and can be replaced by the next rebuild.
 */
#include "engine/render/Material.h"

#include <cmath>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

float Material::GetFloat(const std::string& name, float fallback) const
{
    auto found = params.find(name);
    return found == params.end() ? fallback : found->second;
}

const Texture* Material::DrawTexture() const
{
    if (!texture) {
        return nullptr;
    }
    const int w = texture->width();
    const int h = texture->height();
    // An offset of +u shows texels further right, so the picture moves left; v is up.
    const int shiftX = static_cast<int>(std::lround(Repeat(offset.x, 1.0f) * static_cast<float>(w))) % w;
    // The last % h matters after rounding: 0.999 of 64 rows is 63.9, which rounds to 64 and must
    // wrap to 0.
    const int shiftY = static_cast<int>(std::lround(Repeat(offset.y, 1.0f) * static_cast<float>(h))) % h;
    if (shiftX == 0 && shiftY == 0) {
        return texture.get();
    }
    if (tiled && tiledSource == texture->id() && tiledVersion == texture->version() &&
        tiledShiftX == shiftX && tiledShiftY == shiftY) {
        return tiled.get();
    }
    const auto& src = texture->pixels();
    std::vector<std::uint8_t> out(src.size());
    // With h = 64 and shiftY = 16, output row 0 reads source row 48.
    for (int y = 0; y < h; ++y) {
        // Rows are stored top first while v grows upwards.
        const int sy = ((y - shiftY) % h + h) % h;
        for (int x = 0; x < w; ++x) {
            const int sx = (x + shiftX) % w;
            const std::size_t from = (static_cast<std::size_t>(sy) * w + sx) * 4;
            const std::size_t to = (static_cast<std::size_t>(y) * w + x) * 4;
            for (int k = 0; k < 4; ++k) {
                out[to + k] = src[from + k];
            }
        }
    }
    tiled = Texture::FromPixels(texture->name() + ":offset", w, h, std::move(out));
    tiled->smooth = texture->smooth;
    tiledSource = texture->id();
    tiledVersion = texture->version();
    tiledShiftX = shiftX;
    tiledShiftY = shiftY;
    return tiled.get();
}

} // namespace engine

#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/base/Math.h"

namespace engine {

class Texture;

// Per-object drawing settings: texture, colour, main-texture offset and named float parameters. The
// parameters drive CPU effects registered with the render service ("_Alpha" scales alpha). SDL cannot
// wrap textures, so an offset is drawn from a re-tiled copy of the texture, rebuilt when the offset moves
// by a pixel or the texture changes.
class Material {
public:
    Material() = default;
    explicit Material(std::shared_ptr<Texture> mainTexture) : texture(std::move(mainTexture)) {}

    std::shared_ptr<Texture> texture;
    Color color;

    Vec2 mainTextureOffset() const { return offset; }
    void SetMainTextureOffset(Vec2 value) { offset = value; }

    void SetFloat(const std::string& name, float value) { params[name] = value; }
    // The parameter's value, or `fallback` when unset.
    float GetFloat(const std::string& name, float fallback = 0) const;
    bool HasFloat(const std::string& name) const { return params.count(name) != 0; }
    const std::map<std::string, float>& floats() const { return params; }

    // The texture to draw with: `texture` itself, or its re-tiled copy when an offset is set.
    const Texture* DrawTexture() const;

private:
    Vec2 offset;
    std::map<std::string, float> params;
    mutable std::shared_ptr<Texture> tiled;
    mutable std::uint64_t tiledSource = 0;
    mutable std::uint32_t tiledVersion = 0;
    mutable int tiledShiftX = 0;
    mutable int tiledShiftY = 0;
};

} // namespace engine

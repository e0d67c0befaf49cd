#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/EngineService.h"

namespace engine {

class FontFace;
class SpriteCollection;
class Texture;
struct SpriteDescription;

// Sprite collections by name, generated at load time from the placeholder descriptions in
// Sprites/<name>.json ({"ppu": 100, "sprites": {"name": {shape, size, fill, outline, label, parts, ...}}}).
// A description's unknown keys and unusable parts are logged as warnings naming the sprite.
// A collection nobody described is an empty one (every sprite of it shows the magenta placeholder),
// reported once. Releasing unused assets unloads every collection's textures that no sprite uses.
class SpriteLibrary : public EngineService {
public:
    SpriteLibrary();
    ~SpriteLibrary() override;

    // The collection of that exact name, loaded on first use; never null.
    std::shared_ptr<SpriteCollection> Collection(const std::string& name);
    // True when Sprites/<name>.json exists.
    bool HasCollection(const std::string& name) const;
    // Unloads the textures of one collection (those still in use stay).
    void UnloadTextures(const std::string& name);
    void OnReleaseUnusedAssets() override;

    // Builds a collection from a description document; bad entries are logged and drawn as the placeholder.
    static std::shared_ptr<SpriteCollection> Build(const std::string& name, const nlohmann::json& document,
                                                   std::shared_ptr<const FontFace> labelFace);

    // A placeholder picture without a label, painted when first drawn. Asking again for the same
    // description (its name included) while the first picture is still held gives that same texture.
    std::shared_ptr<Texture> SharedPicture(const SpriteDescription& description);

    // Logs "sprite X missing from collection Y" once per pair; the toolkit calls it when a name misses.
    void ReportMissing(const std::string& collection, const std::string& sprite);

private:
    std::map<std::string, std::shared_ptr<SpriteCollection>> collections;
    std::set<std::string> reported;
    // Shared pictures by everything their description says; entries of released pictures are pruned.
    std::map<std::string, std::weak_ptr<Texture>> pictures;
    std::shared_ptr<const FontFace> labelFace;
};

} // namespace engine

#pragma once

#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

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
    // Starts laying out, on a thread of its own, the described collections of these names that are not
    // loaded or being laid out yet, for a scene about to be built with them (their files are read here).
    // Their first Collection() then takes them ready or waits for the rest: the same collection, with
    // the same log lines at the same point, as when loaded there.
    void ReadAhead(const std::vector<std::string>& names);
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
    struct Prepared;

    std::map<std::string, std::shared_ptr<SpriteCollection>> collections;
    // Collections being laid out ahead, by name.
    std::map<std::string, std::shared_future<std::shared_ptr<const Prepared>>> reading;
    // The threads laying them out; waited for when the library goes.
    std::vector<std::future<void>> readers;
    std::set<std::string> reported;
    // Shared pictures by everything their description says; entries of released pictures are pruned.
    std::map<std::string, std::weak_ptr<Texture>> pictures;
    std::shared_ptr<const FontFace> labelFace;
};

} // namespace engine

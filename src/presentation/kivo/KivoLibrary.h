#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/EngineService.h"
#include "presentation/kivo/KivoData.h"

namespace engine {
class GameObject;
class SpriteCollection;
} // namespace engine

class KivoAnimator;
class KivoCanvasAnimator;

// The game's layered animations: the JSON of Kivo/<name> and its frame images. There is no exported art,
// so each library item's frame images ("<item>-0001" ...) are drawn at load time from the item's
// "placeholder" description (a placeholder-art sprite description; "frameFills" gives each frame its own
// fill colour), registered at their top-left corner as exported frames are. Built once per name.
class KivoLibrary : public engine::EngineService {
public:
    // The JSON text of Kivo/<name>; none (with a warning) when absent.
    std::optional<std::string> AnimationText(const std::string& name) const;
    // The frame images of Kivo/<name> as a sprite collection named "Kivo/<name>"; empty when absent.
    std::shared_ptr<engine::SpriteCollection> Collection(const std::string& name);
    // The same frame images as a canvas sprite list.
    std::shared_ptr<const KivoLibrarySprites> LibrarySprites(const std::string& name);

    // Adds a world animator for Kivo/<name> to `object` and imports it; authored settings are applied
    // after this. Null when the animation does not exist.
    KivoAnimator* AddAnimator(engine::GameObject& object, const std::string& name);
    // Adds a canvas animator for Kivo/<name> to `object` (under a canvas) and imports it.
    KivoCanvasAnimator* AddCanvasAnimator(engine::GameObject& object, const std::string& name);

    // Builds the frame-image collection of one animation document.
    static std::shared_ptr<engine::SpriteCollection> BuildCollection(const std::string& collectionName,
                                                                     const nlohmann::ordered_json& document);
    // Cuts every named frame image of a collection into a canvas sprite.
    static std::shared_ptr<const KivoLibrarySprites> BuildLibrarySprites(
        engine::SpriteCollection& collection);

private:
    std::map<std::string, std::shared_ptr<engine::SpriteCollection>> collections;
    std::map<std::string, std::shared_ptr<const KivoLibrarySprites>> spriteLists;
};

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class SpriteCollection;
class ToolkitSprite;
} // namespace engine

// One localised picture: the sprite to show in the listed languages.
struct ImageEntry {
    std::shared_ptr<engine::SpriteCollection> collectionData;
    std::string spriteName;
    // Comma list of language codes; spaces are ignored.
    std::string languages;
    std::optional<std::vector<std::string>> languageArray;

    // Splits languages; warns when there are none.
    void SetUpEntry();
    // True when the list holds the code (exact comparison).
    bool CheckIfReplacement(const std::string& code) const;
};

// Swaps a toolkit sprite for the picture of the current language when the scene provides one.
class SpriteLocalizer : public engine::Component {
public:
    void Awake() override;
    // Shows the first entry that lists the current language; otherwise the sprite stays.
    void LocalizeSprite();

    std::vector<ImageEntry> entries;
    bool autoLocalize = true;

private:
    engine::ToolkitSprite* sprite = nullptr;
};

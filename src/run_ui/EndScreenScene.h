#pragma once

namespace engine {
class GameObject;
} // namespace engine

struct HudBuilder;
class GameUIManager;

// The run scene's end-of-run content: the "EndScreen", "VideoScreen" and "HighscoreScreen" templates
// that the HUD controller copies (inactive, held by it) and the end screen's sound tray. Placeholder art
// from the "EndScreen" sprites.
class EndScreenScene {
public:
    // The end screens' placeholder art.
    static constexpr const char* ArtCollection = "EndScreen";

    // Builds the templates under the HUD's containers and the tray under the HUD's upper left corner
    // `upperLeft` (none: no tray), and hands them to `manager`.
    static void BuildEndScreens(HudBuilder& hud, GameUIManager& manager, engine::GameObject* upperLeft);
};

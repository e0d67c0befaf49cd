#pragma once

struct HudBuilder;
class GameUIManager;

// The run scene's end-of-run content: the "EndScreen", "VideoScreen" and "HighscoreScreen" templates
// that the HUD controller copies (inactive, held by it) and the end screen's sound tray. Placeholder art
// from the "EndScreen" sprites.
class EndScreenScene {
public:
    // Builds the templates and the tray under the HUD's containers and hands them to `hud`.
    static void BuildEndScreens(HudBuilder& hud, GameUIManager& manager);
};

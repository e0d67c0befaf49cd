#pragma once

namespace engine {
class Camera;
}

class GameUIManager;

// Builds the run scene's HUD: its own camera over the run, the anchored containers, the pause and
// help buttons, the distance and star counters, the ticket, the bean can, the pedal buttons, the pause
// and help overlays and the tutorial popup with its hand. Placeholder art from the "RunHud" sprites.
class RunHudScene {
public:
    RunHudScene() = delete;

    // Builds the HUD and its controller; `runCamera` (may be none) stops drawing the HUD's layer.
    static GameUIManager* BuildRunHud(engine::Camera* runCamera);
};

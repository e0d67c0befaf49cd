#pragma once

namespace engine {
class Camera;
class Engine;
} // namespace engine

class GameUIManager;

// Builds the run scene's HUD: its own camera over the run, the anchored containers, the pause and
// help buttons, the distance and star counters, the ticket, the bean can, the pedal buttons, the pause
// and help overlays and the tutorial popup with its hand. Placeholder art from the "RunHud" sprites.
class RunHudScene {
public:
    RunHudScene() = delete;

    // Registers the run's offer templates and installs the HUD builder the run scene calls. The app
    // calls it right after GameplayScenes::Register.
    static void Register(engine::Engine& eng);

    // Builds the HUD and its controller; `runCamera` (may be none) stops drawing the HUD's layer.
    static GameUIManager* BuildRunHud(engine::Camera* runCamera);
};

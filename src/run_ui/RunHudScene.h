#pragma once

namespace engine {
class Camera;
class Engine;
class Transform;
} // namespace engine

class GameUIManager;

// Builds the run scene's HUD: its own camera over the run, the anchored containers, the pause and
// help buttons, the distance and star counters, the ticket, the bean can, the pedal buttons, the pause
// and help overlays and the tutorial popup with its hand. Placeholder art from the "RunHud" sprites.
class RunHudScene {
public:
    RunHudScene() = delete;

    // Registers the run's offer templates and installs the HUD builder the run scene calls. The app's
    // registration calls it right after GameplayScenes::Register; the achievements hang their banners
    // from the HUD (`BannerCorner`).
    static void Register(engine::Engine& eng);

    // The sprite collection of the HUD's placeholder art (its panels, the end screen's and the rescue's).
    static constexpr const char* ArtCollection = "RunHud";
    // Half the HUD's height in HUD units, on 16:9 and wider screens (narrower ones see more of it).
    static constexpr float HudHalfHeight = 768.0f;
    // One pixel of a 720-pixel-high screen, in HUD units: the size of a reference pixel of the banners.
    static constexpr float UnitsPerReferencePixel = 2.0f * HudHalfHeight / 720.0f;
    // Where the achievement banners hang from: HUD units right of the upper left corner, clear of the
    // pause and help buttons.
    static constexpr float BannerLeft = 560.0f;

    // Builds the HUD and its controller; `runCamera` (may be none) stops drawing the HUD's layer.
    static GameUIManager* BuildRunHud(engine::Camera* runCamera);

    // What the achievement banners of the run hang from: the corner of the HUD the run scene built last
    // that holds its pause and help buttons (banners hang from it right of them, at `BannerLeft`, in the
    // HUD's units, so neither the run camera's zoom nor the screen's shape slides one over a button);
    // nullptr when that HUD is gone or has no pause button.
    static engine::Transform* BannerCorner();
};

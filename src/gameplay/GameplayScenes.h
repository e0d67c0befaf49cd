#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Camera;
class Engine;
class GameObject;
} // namespace engine

class CloudManager;
class ItemSwitches;
class ProceduralTerrain;
class RecordFlag;
class Wobzel;

// The drop's scene "Game" and what the run needs of the app: the run's gravity and physics layers,
// and the pause and character queries of shared components. The app's registration calls Register
// once, after the core's, the store's and the achievements' (whose templates the run scene places).
class GameplayScenes {
public:
    GameplayScenes() = delete;

    // Registers the "Game" scene, sets the run's physics and wires the shared components' queries.
    static void Register(engine::Engine& eng);
    // Builds the run's HUD looking through the run camera; the HUD's folder installs it when the app
    // registers it (RunHudScene::Register, after this Register).
    static inline void (*buildRunHud)(engine::Camera* runCamera) = nullptr;
    // Places the achievement banners once the run scene is built (the achievements install it).
    static inline void (*placeRunBanners)(engine::Camera* runCamera) = nullptr;
    // Builds the run's starter bike under `parent` with its wheels on the ground at `x`; the hill objects
    // install it when they register.
    static inline engine::GameObject* (*buildStarterBike)(engine::GameObject* parent, float x) = nullptr;
    // Without a HUD: places the achievement banners following the run camera (installed by the app's
    // registration).
    static inline void (*placeCameraBanners)(engine::Camera* runCamera) = nullptr;
    // Places the store's sweepstakes bar in the run scene (installed by the app's registration).
    static inline std::function<void()> placeGameBar;
    // Sprite collections of the folders above whose pictures the run shows only in play (hill objects, the
    // achievement banner): in a window their pages are painted while the run scene is built behind the
    // loader's overlay, with the run's own (installed by the app's registration).
    static inline std::vector<std::string> artShownInPlay;
    // Sprite collections of the folders above that building the run scene lays out (the rides' and the
    // hill objects'): read ahead on a thread, with the run's own, once the run scene is asked for
    // (installed by the app's registration).
    static inline std::vector<std::string> artBuiltWithRun;
    // Placeholder art of the hill and the sky, and of the character's cloud puffs.
    static constexpr const char* HillArt = "Hill";
    static constexpr const char* RideArt = "Ride";
    // Placeholder art of the character.
    static constexpr const char* WobzelArt = "Wobzel";
    // The sprite collections laid out ahead when the run scene is asked for: the run's own, those shown
    // in play and those built with it.
    static std::vector<std::string> RunSceneArt();

    // Builders, also used by tests.
    // The whole run scene: run object with the character (on the starter bike unless `starterBike` is
    // off), hill, HUD, achievement service, spawn-switch panel and camera.
    static void BuildGameScene(bool starterBike = true);
    // The character under `parent` at the run's start spot (absolute x `gameStart`), free to fall.
    static Wobzel* BuildWobzel(engine::GameObject* parent, float gameStart);
    // The run camera looking at the start spot, with its upper corner anchors.
    static engine::Camera* BuildGameCamera(float gameStart);
    // The spawn-switch debug panel with its templates, list and menu toggle.
    static ItemSwitches* BuildItemSwitches();
    // The starter bike under `parent` at the run's start spot: a frame with a "Seat" on two sprung wheels.
    static engine::GameObject* BuildStarterBike(engine::GameObject* parent, float gameStart);
    // The cloud puff "FartTemplate" the character bursts at boosts and rides.
    static void RegisterRideTemplates(engine::Engine& eng);
    // The character's own templates: its falling smoke puff and the portal trick's exit portal.
    static void RegisterWobzelTemplates(engine::Engine& eng);
    static constexpr const char* SmokeTemplateName = "BlackSmoke";
    static constexpr const char* ExitPortalTemplateName = "PortalExit";
    static constexpr const char* FartTemplateName = "FartTemplate";
    // The hill's surface line and the sky band's cloud, star decoration, star and sky meteorite.
    static void RegisterHillTemplates(engine::Engine& eng);
    // The hill with its materials, ground surface, line template and template names, looking through
    // `camera` (none: set later).
    static ProceduralTerrain* BuildHill(engine::Camera* camera);
    // The sky band over the slope, its bounds riding under `camera`.
    static CloudManager* BuildSkyBand(engine::Camera* camera);
    // The record flag with its pole and pennant, hidden until the run nears the record.
    static RecordFlag* BuildRecordFlag();
    // Every template name the hill creates through its factory.
    static const std::vector<std::string>& HillTemplateNames();
};

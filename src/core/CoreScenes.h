#pragma once

#include <functional>
#include <string>

class EventSystemCheck;
class LoadingController;
class SaveManager;

namespace engine {
class Engine;
class GameObject;
class Scene;
} // namespace engine

// The core's scenes: the first scene with the persistent managers and the splash, and the small
// "Loading" scene of plain loads. The app's registration (app/Registration.cpp) calls Register with every
// other folder's, installs the managers of the folders above the core, runs the start-up hooks and then
// calls LoadFirstScene.
class CoreScenes {
public:
    CoreScenes() = delete;

    // Name of the first scene (code never asks for it).
    static constexpr const char* FirstSceneName = "Splash";

    // Registers the first scene and "Loading".
    static void Register(engine::Engine& eng);
    // Loads the first scene at the end of the next frame.
    static void LoadFirstScene(engine::Engine& eng);

    // Builders, also used by tests.
    // The persistent managers in their creation order, then the splash camera and the logo.
    static void BuildFirstScene(engine::Scene& scene);
    // The persistent managers in their creation order: save manager, economy table, loader, sound
    // service, event system, social-network wrapper.
    static void BuildManagers();
    // Single managers with their overlays, for scenes made by tests.
    static SaveManager* BuildSaveManager();
    static LoadingController* BuildLoader();
    static EventSystemCheck* BuildEventSystem();
    // The sound service and the social-network wrapper, through the builders below (nothing when
    // none is installed).
    static void BuildSoundService();
    static void BuildSocialWrapper();

    // Builders of the managers of folders above the core, installed by the app's registration.
    static inline std::function<void()> soundServiceBuilder;
    static inline std::function<void()> socialWrapperBuilder;
    // The splash camera and the maker logo.
    static void BuildSplash();
    // A scene with only a camera.
    static void BuildEmptyScene(const std::string& name);

private:
    static engine::GameObject* BuildOverlay(const std::string& name, engine::GameObject* parent,
                                            int sortingOrder);
};

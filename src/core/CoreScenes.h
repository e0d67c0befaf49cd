#pragma once

#include <string>

class EventSystemCheck;
class LoadingController;
class QuarvelFacebook;
class SaveManager;

namespace engine {
class Engine;
class GameObject;
class Scene;
} // namespace engine

// The app's scenes and start-up order: the first scene with the persistent managers and the splash, the
// small "Loading" scene of plain loads, and the other scenes by name ("Title", "Game", "Store",
// "Theatre", "Achievements", "Airstrike"; the store scene is empty until its screens
// exist). The app calls Register once, runs the start-up hooks and then calls LoadFirstScene.
class CoreScenes {
public:
    CoreScenes() = delete;

    // Name of the first scene (code never asks for it).
    static constexpr const char* FirstSceneName = "Splash";

    // Registers every scene, the templates and the start-up hooks (before the splash, before the first
    // scene).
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
    static QuarvelFacebook* BuildSocialWrapper();
    // The splash camera and the maker logo.
    static void BuildSplash();
    // A scene with only a camera.
    static void BuildEmptyScene(const std::string& name);

private:
    static engine::GameObject* BuildOverlay(const std::string& name, engine::GameObject* parent,
                                            int sortingOrder);
};

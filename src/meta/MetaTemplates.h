#pragma once

namespace engine {
class Camera;
class Engine;
class GameObject;
} // namespace engine

class AchievementManager;

// The object templates of the title and meta-game: the achievement service with its banner (and, through
// AchievementsScene, the achievements screen). Registered once by the app and the test harness.
class MetaTemplates {
public:
    MetaTemplates() = delete;

    // The achievement service: the manager on an object kept at the top-left corner of a camera's view,
    // laid out in reference pixels (a 720-pixel-high view shows them one to one).
    static constexpr const char* AchievementManagerTemplate = "AchievementManager";
    // One achievement banner: a panel with a star, texts "Title", "Body" and "Earnings".
    static constexpr const char* AchievementBannerTemplate = "Achievement";
    // Sprite collection of the banner's placeholder art.
    static constexpr const char* AchievementArt = "Achievement";

    // Registers every template of this folder, and the "Achievements", "Theatre" and "Airstrike" scenes.
    static void Register(engine::Engine& eng);
    // Places the achievement service in the active scene, anchored to `camera` (the main camera when
    // null): a scene where gameplay reports achievements calls this once.
    static AchievementManager* PlaceAchievementManager(engine::Camera* camera = nullptr);

    // Builders of the templates.
    static void BuildAchievementManager(engine::GameObject& root);
    static void BuildAchievementBanner(engine::GameObject& root);
};

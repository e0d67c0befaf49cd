#pragma once

#include "engine/base/Math.h"

namespace engine {
class Camera;
class Engine;
class GameObject;
class Transform;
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
    // Places the achievement service under `corner` (an object anchored by an interface camera) instead,
    // at `at` in the corner's units, one reference pixel being `unitsPerPixel` of them. The service and
    // its banners take the corner's layer, so the camera that shows the corner shows them.
    static AchievementManager* PlaceAchievementManagerUnder(engine::Transform& corner, engine::Vec2 at,
                                                            float unitsPerPixel);

    // Builders of the templates.
    static void BuildAchievementManager(engine::GameObject& root);
    static void BuildAchievementBanner(engine::GameObject& root);
};

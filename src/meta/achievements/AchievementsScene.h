#pragma once

namespace engine {
class Engine;
class GameObject;
} // namespace engine

class AchievementsUIManager;

// The "Achievements" scene: its camera, the screen laid out in reference pixels (a 720-pixel-high view
// shows them one to one) and the two row templates. On the left the achievement list; on the right the
// top list with its title, hill name and scroll arrows, the player's own entry and personal best; round
// them the back button, the hill cycle buttons, the sign-in toggle and the platform overlay button.
// Lists scroll under opaque bands of the background colour, so rows never show outside their window.
// All art is placeholder (the sprite collection "AchievementsScreen").
class AchievementsScene {
public:
    AchievementsScene() = delete;

    // Template of one achievement row (see AchievementsUIManager::AchievementItemPrefab).
    static constexpr const char* AchievementItemTemplate = "AchievementItem";
    // Template of one top-list row (see AchievementsUIManager::LeaderboardItemPrefab).
    static constexpr const char* LeaderboardItemTemplate = "LeaderboardItem";
    // Sprite collection of the screen's placeholder art.
    static constexpr const char* Art = "AchievementsScreen";

    // Registers the scene and its templates.
    static void Register(engine::Engine& eng);
    // Builds the scene's objects in the active scene and returns its controller.
    static AchievementsUIManager* Build();

    // Builders of the templates.
    static void BuildAchievementItem(engine::GameObject& root);
    static void BuildLeaderboardItem(engine::GameObject& root);
};

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Event.h"

namespace platform {

// The platform game service: achievements, the two best-distance leaderboards (one per hill) and the
// player's sign-in. Achievements and boards are addressed by their platform ids, which are deployment
// settings (AchievementId, LeaderboardId). Unlocks and score posts are fire and forget; states are read
// at once; a sign-in completes on a later frame (Pump). One service is installed for the app; main
// thread only; nothing here throws.
class GameService {
public:
    // The two leaderboards of best distances.
    enum class Leaderboard {
        Hill1,
        Hill2
    };

    virtual ~GameService() = default;

    // Asks the platform to unlock an achievement; the outcome is not reported.
    virtual void UnlockAchievement(const std::string& platformId) = 0;
    // Whether the platform knows the achievement as unlocked, as it stands now.
    virtual bool IsAchievementUnlocked(const std::string& platformId) const = 0;
    // Shows the platform's own achievements overlay.
    virtual void ShowAchievementsOverlay() = 0;

    // Posts a score (feet) to a board; the board keeps the player's best. The outcome is not reported.
    virtual void SubmitScore(Leaderboard board, std::int64_t score) = 0;

    // Whether the player is signed in, as it stands now.
    virtual bool IsSignedIn() const = 0;
    // Starts a sign-in; the signed-in state changes on a later frame, and signInEnded reports the end.
    // With `autoCloudLoad` a successful sign-in is followed by a cloud-save load.
    virtual void SignIn(bool autoCloudLoad) = 0;
    // Signs the player out at once.
    virtual void SignOut() = 0;

    // Per-frame step (the platform pump): completes the work started on earlier frames.
    virtual void Pump() = 0;

    // Raised in the Pump() that ends a sign-in, with whether the player is signed in afterwards (false
    // when it failed or was refused). A sign-in that never gets an answer raises nothing.
    engine::Event<bool> signInEnded;

    // The platform id of a game achievement id: the deployment setting "platform_" + id, or the game's
    // own id when the setting is missing.
    static std::string AchievementId(const std::string& gameId);
    // The platform id of a board: the setting "leaderboard_hill1" or "leaderboard_hill2", or that
    // setting's name when it is missing.
    static std::string LeaderboardId(Leaderboard board);
    // Prefix of the settings that name the platform achievements.
    static constexpr const char* AchievementSettingPrefix = "platform_";

    // The installed service (a local service in memory when none was installed).
    static GameService& Get();
    // Installs a service (nullptr restores the in-memory default). Returns the previous one.
    static std::unique_ptr<GameService> Install(std::unique_ptr<GameService> service);
};

} // namespace platform

#pragma once

#include <deque>
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "meta/achievements/AchievementData.h"
#include "platform/cloud_save/CloudSaveVariable.h"

namespace engine {
class GameObject;
}

// The one entry through which gameplay reports a feat, by achievement id, as often as its condition
// holds. Only the first report of an id acts: it latches the id's saved flag, unlocks the bound platform
// achievement, credits the star award and logs the "achievement" event; then the id's banner is queued
// and banners drop in one at a time, in earning order. It sits in every scene where achievements are
// earned (the "AchievementManager" template) and is reached through `instance`.
class AchievementManager : public engine::Component {
public:
    // Becomes the instance and has the localiser write the achievement texts into the tables.
    void Awake() override;
    // Stops the banner sequence; ids still queued are dropped unseen.
    void OnDestroy() override;

    // The manager of the current scene; none once that scene is gone.
    static engine::Handle<AchievementManager> instance;

    // Template name of the banner: an object with texts "Title", "Body" and "Earnings".
    std::string AchievementPrefab = "Achievement";
    // Ids waiting for their banner, oldest first.
    std::deque<std::string> AchievementQueue;
    // The banner on screen, or none.
    engine::Handle<engine::GameObject> obj;
    // The current banner's sequence (finished or empty when no banner shows).
    engine::Sequence seq;
    // Seconds of each banner move.
    float animTime = 0.5f;
    // Seconds a banner holds still.
    float viewTime = 3.0f;

    // Reports a feat by its id (exact, case-sensitive). The first report of one of the game's ids sets
    // its flag, unlocks the platform achievement when bound, queues the banner, credits the stars and logs
    // the event; repeats and other ids change nothing. Either way the next banner starts when none shows.
    void EarnedAchievement(const std::string& id);
    // False when the flag is already set; otherwise sets it and returns true.
    static bool CanAndWillUnlock(platform::CloudBool& cloudBoolToCheck);
    // Adds the id's star award to the balance (local copy; it goes out with the next cloud save).
    static void EarnStars(const std::string& type);
    // Sets the record's award to the first-drop award: the bean's first tier price while the bean is at
    // tier 0 and has tier prices, else 200.
    static void HandleFirstDropStarCount(AchievementData& data);
    // Replaces the banner on screen with the next queued one, or removes it when the queue is empty.
    // Each banner drops in, holds and rises in animTime + viewTime + animTime seconds, then calls this again.
    void CallAchievement();
    // The social and tracked analytics of a banner that is shown.
    static void LogAchievement(const std::string& type);
    // Asks the platform to unlock every bound achievement whose flag is set and which it reports locked.
    // No banners, stars or analytics.
    static void SyncUnlockedAchievementsWithSystem();

    // The saved flag of one of the game's ids; nullptr for any other text.
    static platform::CloudBool* FlagOf(const std::string& id);
    // The record of an id with the award that is credited and shown; false for an unknown id.
    static bool AwardedRecord(const std::string& id, AchievementData& data);

    // Where a banner starts, relative to the manager (reference pixels; it is a child of the manager).
    static constexpr float BannerStartX = 100.0f;
    static constexpr float BannerStartY = 150.0f;
    // How far down a banner drops and where it rises to: -150 and back to 150, or, while the player is
    // signed in to the game service, -300 and up past its start to 300.
    static constexpr float BannerDropY = -150.0f;
    static constexpr float BannerRiseY = 150.0f;
    static constexpr float BannerDropSignedInY = -300.0f;
    static constexpr float BannerRiseSignedInY = 300.0f;
    // Sound of a banner.
    static constexpr const char* BannerSound = "achievement";
};

#pragma once

#include "platform/GameService.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tz {

// A scriptable game service for tests: it records every call, reports the unlocked achievements and the
// signed-in state it is given, and answers a sign-in at the next Pump() (or never, or with a failure),
// reporting the end of the sign-in as the real service does.
class FakeGameService final : public platform::GameService {
public:
    void UnlockAchievement(const std::string& platformId) override;
    bool IsAchievementUnlocked(const std::string& platformId) const override;
    void ShowAchievementsOverlay() override { ++overlayCalls; }
    void SubmitScore(Leaderboard board, std::int64_t score) override { scores.emplace_back(board, score); }
    bool IsSignedIn() const override { return signedIn; }
    void SignIn(bool autoCloudLoad) override;
    void SignOut() override;
    void Pump() override;

    // Script: the signed-in state; whether unlock requests make the achievement unlocked; how a sign-in
    // is answered.
    bool signedIn = false;
    bool unlocksTakeEffect = true;
    bool answerSignIn = true;
    bool signInSucceeds = true;
    // What the platform reports as unlocked.
    std::set<std::string> unlocked;

    // Recorded calls, in order.
    std::vector<std::string> unlockRequests;
    std::vector<std::pair<Leaderboard, std::int64_t>> scores;
    std::vector<bool> signInCalls;
    int signOutCalls = 0;
    int overlayCalls = 0;

private:
    bool signInPending = false;
};

} // namespace tz

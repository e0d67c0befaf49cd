/*
 * Records requests and plays a scripted platform; SignIn only marks a request, which Pump answers
 * once answerSignIn allows it.
 */
#include "support/FakeGameService.h"

namespace tz {

void FakeGameService::UnlockAchievement(const std::string& platformId)
{
    unlockRequests.push_back(platformId);
    if (unlocksTakeEffect) {
        unlocked.insert(platformId);
    }
}

bool FakeGameService::IsAchievementUnlocked(const std::string& platformId) const
{
    return unlocked.count(platformId) > 0;
}

void FakeGameService::SignIn(bool autoCloudLoad)
{
    signInCalls.push_back(autoCloudLoad);
    signInPending = true;
}

void FakeGameService::SignOut()
{
    ++signOutCalls;
    signedIn = false;
}

void FakeGameService::Pump()
{
    if (signInPending && answerSignIn) {
        // Cleared before the event, so a handler that calls SignIn again leaves a new request for
        // a later Pump.
        signInPending = false;
        signedIn = signInSucceeds;
        signInEnded.Raise(signedIn);
    }
}

} // namespace tz

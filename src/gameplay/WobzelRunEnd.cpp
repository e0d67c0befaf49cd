#include "gameplay/Wobzel.h"

// The end-of-run rule, its death clock and the run's achievement checks come with the end-of-run work;
// until then a run does not end by itself.

void Wobzel::RunEndRule() {}

void Wobzel::UpdateDeathClock() {}

void Wobzel::CheckAchievements() {}

void Wobzel::ExitDeathClock()
{
    if (!isDying && !isDeathClock) {
        return;
    }
    isDying = false;
    isDeathClock = false;
    deathTimer = deathTime;
    UpdateDeathClock();
}

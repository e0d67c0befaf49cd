#include "hill_objects/BirdCannon.h"

#include "gameplay/GameManager.h"

// The shot itself arrives with the cannon; arming is kept.
void BirdCannon::LaunchWobzel()
{
    if (!GameManager::IsRecentlyPaused()) {
        shotArmed = true;
    }
}

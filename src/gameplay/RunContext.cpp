/*
 * Looks up the run manager, character and hill afresh through their static instances on each call
 * and keeps no pointer to them; the only state held here is the rider and the pause set from
 * outside.
 */
#include "gameplay/RunContext.h"

#include "engine/scene/Engine.h"
#include "gameplay/GameManager.h"
#include "gameplay/character/Wobzel.h"
#include "gameplay/terrain/ProceduralTerrain.h"

RunContext& RunContext::Current()
{
    return engine::Engine::Current().Service<RunContext>();
}

bool RunContext::IsPaused() const
{
    return heldPause || GameManager::IsPaused();
}

bool RunContext::IsRecentlyPaused() const
{
    return heldPause || GameManager::IsRecentlyPaused();
}

RunCharacter* RunContext::Character() const
{
    return Wobzel::instance.Get();
}

Rider* RunContext::CurrentRider() const
{
    // A set rider wins even when the run has a character; `Character` never returns it.
    if (testRider != nullptr) {
        return testRider;
    }
    return Character();
}

RunHill* RunContext::Hill() const
{
    return ProceduralTerrain::instance.Get();
}

void RunContext::PlayGameMusic() const
{
    if (GameManager* run = GameManager::instance.Get()) {
        run->PlayGameMusic();
    }
}

float RunContext::FrameRateAverage() const
{
    GameManager* run = GameManager::instance.Get();
    return run != nullptr ? run->GetFPSAverage() : 0.0f;
}

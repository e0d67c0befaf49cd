#include "gameplay/RunContext.h"

#include "engine/scene/Engine.h"
#include "gameplay/GameManager.h"
#include "gameplay/Wobzel.h"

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

Wobzel* RunContext::Character() const
{
    return Wobzel::instance.Get();
}

Rider* RunContext::CurrentRider() const
{
    if (testRider != nullptr) {
        return testRider;
    }
    return Character();
}

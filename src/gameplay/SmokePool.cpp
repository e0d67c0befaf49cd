/*
 * Keeps finished puffs in a queue: StoreSmoke adds at the back, GetSmoke takes from the front, and
 * Update trims the front when too many stay idle. Other code reaches the pool through the static
 * handle and the function that Awake installs.
 */
#include "gameplay/SmokePool.h"

#include "engine/base/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "gameplay/EffectObjects.h"
#include "gameplay/Smoke.h"

engine::Handle<SmokePool> SmokePool::instance;

void SmokePool::Awake()
{
    instance = this;
    // The function captures nothing and looks the pool up at each call, so it yields nullptr once
    // the handle is empty.
    EffectObjects::smokeFromPool = [] {
        SmokePool* pool = instance.Get();
        return pool != nullptr ? pool->GetSmoke() : nullptr;
    };
}

void SmokePool::OnDestroy()
{
    // The handle may already read none while this pool goes; another pool may have taken over.
    if (instance.Get() == this || instance.Get() == nullptr) {
        instance = nullptr;
        EffectObjects::smokeFromPool = nullptr;
    }
}

engine::GameObject* SmokePool::GetSmoke()
{
    while (!smokeQueue.empty()) {
        Smoke* idle = smokeQueue.front().Get();
        smokeQueue.pop_front();
        // Entries whose puff is gone or going are dropped and the search continues.
        if (idle != nullptr && !idle->IsDestroying()) {
            idle->gameObject()->SetActive(true);
            return idle->gameObject();
        }
    }
    return engine::Engine::Current().Instantiate(smokeTemplate);
}

void SmokePool::StoreSmoke(Smoke& smoke)
{
    // The inactive state is also what makes a second Smoke::Kill return early, so a puff is not
    // queued twice.
    smoke.gameObject()->SetActive(false);
    smokeQueue.push_back(&smoke);
}

void SmokePool::Update()
{
    if (static_cast<int>(smokeQueue.size()) <= maxInactive) {
        // Only an unbroken stretch over the limit counts. With 30 idle puffs and the defaults, the
        // oldest 5 go after 5 s.
        timeSincePurge = 0.0f;
        return;
    }
    timeSincePurge += engine::Time::deltaTime();
    if (timeSincePurge < purgeInactiveTime) {
        return;
    }
    engine::Engine& eng = engine::Engine::Current();
    while (static_cast<int>(smokeQueue.size()) > maxInactive) {
        if (Smoke* oldest = smokeQueue.front().Get()) {
            eng.Destroy(oldest->gameObject());
        }
        smokeQueue.pop_front();
    }
    timeSincePurge = 0.0f;
}

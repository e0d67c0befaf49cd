#pragma once

#include <deque>
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}
class Smoke;

// The run scene's pool of black-smoke puffs that the shared smoke spawner draws from: a finished puff
// is parked inactive, and when more than `maxInactive` have been idle for `purgeInactiveTime` seconds
// the oldest go. While it exists the spawner takes every puff from it.
class SmokePool : public engine::Cloneable<SmokePool> {
public:
    // Registers itself as the pool and wires the smoke spawner to it.
    void Awake() override;
    // Trims the idle puffs (also while the world is paused).
    void Update() override;
    void OnDestroy() override;

    // The pool of the run scene, or none.
    static engine::Handle<SmokePool> instance;

    // The oldest idle puff, active again, or a new copy of `smokeTemplate`; nullptr when that fails.
    engine::GameObject* GetSmoke();
    // Parks the puff inactive at the back of the queue.
    void StoreSmoke(Smoke& smoke);

    // Template of new puffs.
    std::string smokeTemplate;
    // The most idle puffs kept, and the seconds the pool may hold more before the excess goes.
    int maxInactive = 25;
    float purgeInactiveTime = 5.0f;
    // Seconds the pool has been over the limit.
    float timeSincePurge = 0.0f;
    // The idle puffs, oldest first.
    std::deque<engine::Handle<Smoke>> smokeQueue;
};

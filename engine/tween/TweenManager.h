#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/EngineService.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenKeyIndex.h"
#include "engine/tween/TweenRecordPool.h"

namespace engine {

// Runs every live tween once per frame in the tween phase, on the game or the unscaled clock, and
// drops finished ones. Tweens created during the phase first advance on the next frame. Obtained with
// Engine::Service<TweenManager>() (or TweenManager::Current()); main thread only.
class TweenManager final : public EngineService {
public:
    // The running engine's manager.
    static TweenManager& Current();

    // Where this manager's tweens are made (Tweens::Make).
    const std::shared_ptr<TweenRecordPool>& RecordPool() const { return recordPool; }
    // Takes a tween into the running set (sequences take their tweens over later).
    void Add(std::shared_ptr<TweenCore> tween);
    // Advances every running tween by the frame time of its clock.
    void Advance(float dt, float unscaledDt);

    // Kills the tweens whose target or owning object is `target`; with complete they first jump to
    // their end and call their completion. Returns how many were killed.
    int KillTweensOf(const void* target, bool complete = false);
    // Pauses or resumes the tweens of a target; returns how many were touched.
    int PauseTweensOf(const void* target);
    int PlayTweensOf(const void* target);
    // Kills the tweens with this id.
    int KillById(int64_t id, bool complete = false);
    int KillAll(bool complete = false);
    // Number of active tweens (sequences count once), or of those of one target.
    int ActiveCount() const;
    int CountTweensOf(const void* target) const;

    void OnTweens(float dt, float unscaledDt) override { Advance(dt, unscaledDt); }
    // A destroyed object's tweens go with it, silently.
    void OnObjectDestroyed(GameObject& object) override;
    // Tweens of an object that is deactivated run on (a fade that ends by deactivating its object
    // still reaches its end on the children), but those still running when it is activated again are
    // killed silently: an object taken out of a pool never resumes a tween of its earlier life.
    // Tweens started while it was inactive are kept.
    void OnObjectDeactivated(GameObject& object) override;
    void OnObjectActivated(GameObject& object) override;
    void OnComponentDestroyed(Component& component) override;

private:
    template <class Fn> int ForMatching(const void* target, Fn&& fn);
    void CloseGaps();
    // The active tweens whose target or owner is `key`, in the order they were added.
    void TweensOf(const void* key, std::vector<std::shared_ptr<TweenCore>>& out);

    // Held by every record made from it, so it outlives the manager while handles remain.
    std::shared_ptr<TweenRecordPool> recordPool = std::make_shared<TweenRecordPool>();
    // The tweens in the order they were added; a finished one leaves a gap (nullptr) that the passes
    // skip, closed in one batch once the gaps are many.
    std::vector<std::shared_ptr<TweenCore>> tweens;
    // Tweens by target and by owner, so the tweens of one object are found without a pass over all.
    TweenKeyIndex byKey;
    // Tweens that were running when their object was deactivated, by object.
    std::unordered_map<const void*, std::vector<std::weak_ptr<TweenCore>>> heldOver;
    // Depth of passes over the list under way (callbacks may start another).
    int iterating = 0;
    // The snapshots of ForMatching, one per nesting level: a deque, so a deeper level added meanwhile
    // leaves the outer ones where they are.
    std::deque<std::vector<std::shared_ptr<TweenCore>>> matchScratch;
    size_t matchDepth = 0;
    size_t gaps = 0;
};

} // namespace engine

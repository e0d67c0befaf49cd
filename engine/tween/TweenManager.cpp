#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {

bool Matches(const TweenCore& tween, const void* target)
{
    return target != nullptr && (tween.TargetKey() == target || tween.OwnerKey() == target);
}

} // namespace

TweenManager& TweenManager::Current()
{
    return Engine::Current().Service<TweenManager>();
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween)
{
    if (tween) {
        // The two keys' slots may lie apart in the index (a component far from its object): both loads
        // go out together.
        byKey.Prefetch(tween->OwnerKey());
        byKey.Add(tween->TargetKey(), tween);
        if (tween->OwnerKey() != tween->TargetKey()) {
            byKey.Add(tween->OwnerKey(), tween);
        }
        tweens.push_back(std::move(tween));
    }
}

void TweenManager::TweensOf(const void* key, std::vector<std::shared_ptr<TweenCore>>& out)
{
    out.clear();
    if (!byKey.Collect(key, out)) {
        return;
    }
    // The index holds every live tween filed under the key; a sequence's own tweens are its business.
    std::erase_if(out,
                  [key](const std::shared_ptr<TweenCore>& t) { return t->IsNested() || !Matches(*t, key); });
}

void TweenManager::Advance(float dt, float unscaledDt)
{
    ++iterating;
    // Tweens added by callbacks during this pass wait for the next frame. Nothing is released while
    // a pass further out runs (a kill only flags), so every tween it holds stays owned and valid.
    const bool outermost = iterating == 1;
    size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* tween = tweens[i].get();
        if (tween == nullptr) {
            continue; // a gap, closed in a batch
        }
        if (!tween->IsNested() && tween->IsActive()) {
            tween->Advance(tween->clock == TweenClock::Unscaled ? unscaledDt : dt);
            if (!tween->IsNested() && tween->IsActive()) {
                continue;
            }
        }
        if (outermost) {
            // Finished, killed or taken over by a sequence: its place becomes a gap. Whatever was
            // killed behind the index is released at the next pass.
            tweens[i].reset();
            ++gaps;
        }
    }
    --iterating;
    CloseGaps();
}

void TweenManager::CloseGaps()
{
    // Once the gaps are as many as the tweens, one pass moves the rest together in their order,
    // without looking at any tween: a frame costs what it finished, not what runs.
    if (iterating > 0 || gaps == 0 || gaps * 2 < tweens.size()) {
        return;
    }
    std::erase_if(tweens, [](const std::shared_ptr<TweenCore>& t) { return t == nullptr; });
    gaps = 0;
}

template <class Fn> int TweenManager::ForMatching(const void* target, Fn&& fn)
{
    int touched = 0;
    // One snapshot list per nesting level (fn may reach the manager again), kept between calls.
    if (matchDepth == matchScratch.size()) {
        matchScratch.emplace_back();
    }
    std::vector<std::shared_ptr<TweenCore>>& snapshot = matchScratch[matchDepth++];
    TweensOf(target, snapshot);
    ++iterating;
    // Those added by fn (a callback) are not in the snapshot.
    for (const std::shared_ptr<TweenCore>& tween : snapshot) {
        if (!tween->IsNested() && tween->IsActive()) {
            fn(*tween);
            ++touched;
        }
    }
    --iterating;
    snapshot.clear();
    --matchDepth;
    return touched;
}

int TweenManager::KillTweensOf(const void* target, bool complete)
{
    return ForMatching(target, [complete](TweenCore& t) { t.Kill(complete); });
}

int TweenManager::PauseTweensOf(const void* target)
{
    return ForMatching(target, [](TweenCore& t) { t.Pause(); });
}

int TweenManager::PlayTweensOf(const void* target)
{
    return ForMatching(target, [](TweenCore& t) { t.Play(); });
}

int TweenManager::KillById(int64_t id, bool complete)
{
    int touched = 0;
    ++iterating;
    size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> tween = tweens[i];
        if (tween && !tween->IsNested() && tween->IsActive() && tween->id == id) {
            tween->Kill(complete);
            ++touched;
        }
    }
    --iterating;
    return touched;
}

int TweenManager::KillAll(bool complete)
{
    int touched = 0;
    ++iterating;
    size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> tween = tweens[i];
        if (tween && !tween->IsNested() && tween->IsActive()) {
            tween->Kill(complete);
            ++touched;
        }
    }
    --iterating;
    return touched;
}

int TweenManager::ActiveCount() const
{
    return static_cast<int>(
        std::count_if(tweens.begin(), tweens.end(), [](const std::shared_ptr<TweenCore>& t) {
            return t && !t->IsNested() && t->IsActive();
        }));
}

int TweenManager::CountTweensOf(const void* target) const
{
    int count = 0;
    byKey.Visit(target, [&count, target](const std::weak_ptr<TweenCore>& w) {
        if (std::shared_ptr<TweenCore> t = w.lock();
            t && !t->IsNested() && t->IsActive() && Matches(*t, target)) {
            ++count;
        }
    });
    return count;
}

void TweenManager::OnObjectDestroyed(GameObject& object)
{
    heldOver.erase(&object);
    ForMatching(&object, [](TweenCore& t) { t.Kill(false); });
    byKey.Remove(&object);
}

void TweenManager::OnObjectDeactivated(GameObject& object)
{
    if (tweens.empty()) {
        return;
    }
    std::vector<std::shared_ptr<TweenCore>> live;
    TweensOf(&object, live);
    std::vector<std::weak_ptr<TweenCore>> running(live.begin(), live.end());
    if (!running.empty()) {
        auto& held = heldOver[&object];
        held.insert(held.end(), running.begin(), running.end());
    }
}

void TweenManager::OnObjectActivated(GameObject& object)
{
    auto it = heldOver.find(&object);
    if (it == heldOver.end()) {
        return;
    }
    std::vector<std::weak_ptr<TweenCore>> held = std::move(it->second);
    heldOver.erase(it);
    for (const std::weak_ptr<TweenCore>& w : held) {
        if (std::shared_ptr<TweenCore> t = w.lock(); t && t->IsActive()) {
            t->Kill(false);
        }
    }
}

void TweenManager::OnComponentDestroyed(Component& component)
{
    // Its object's entry is read next, once the object's components are done.
    byKey.Prefetch(component.gameObject());
    ForMatching(&component, [](TweenCore& t) { t.Kill(false); });
    byKey.Remove(&component);
}

} // namespace engine
